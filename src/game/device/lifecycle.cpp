// The app's lifecycle: holding and saving when the app is left, resuming when
// it comes back, saving on keys and before the app closes.
#include "game/device/lifecycle.h"

#include "game/state/rooms.h"
#include "game/state/saved_game.h"

namespace device {

namespace {

bool inLoaderSection(const rt::Clip& c) {
  const std::string& l = c.currentLabel();
  return l == "a2" || l == "a3";
}

}  // namespace

void Lifecycle::registerScripts(rt::ScriptRegistry& scripts) {
  // The exit dialog is part of the art; a build without it has no such dialog.
  if (!ctx_.runtime.art().find("Symbol1copy96_34")) return;
  scripts.on("Symbol1copy96_34", 1, [this](rt::Clip& c) {
    if (rt::Clip* ok = c.child("okBtn")) {
      ok->buttonMode = true;
      ok->onTap("okBtnFun", [this](rt::Clip&) { okBtnFun(); });
    }
  });
}

void Lifecycle::isConnectionOn() {
  // The online verdict, the offline pop-up and the banner's return come with connectivity.
}

void Lifecycle::saveFun() {
  if (!ctx_.myVar.so || !ctx_.fields.once) return;
  if (!state::saveFun(*ctx_.myVar.so, ctx_.myVar, ctx_.fields))
    ctx_.runtime.log("saveFun: the game was not saved");
}

void Lifecycle::handleDeactivate() {
  state::AdsFields& f = ctx_.fields;
  sound_.stopAll();
  ctx_.myVar.gamedeactive = true;
  rt::Clip* root = ctx_.runtime.root();
  if (rt::Clip* loader = ctx_.named("LoadMC"); loader && root && root->currentFrame() == state::kBootFrame &&
                                               inLoaderSection(*loader) && loader->currentFrame() >= 2 &&
                                               loader->currentFrame() <= 250) {
    f.LoderComplete = true;
    loader->stop();
  }
  if (rt::Clip* n = ctx_.named("nMc"); n && n->currentLabel() == "adv") {
    if (rt::Clip* ins = n->child("ins"); ins && ins->currentFrame() >= 2 && ins->currentFrame() <= 88) {
      f.adStatus = true;
      ins->stop();
    }
  }
  if (f.gametimeStart) f.timedeactive = true;
  // The screen may sleep again while the game is away.
  if (platform::Device* d = ctx_.platform.device) d->setKeepAwake(false);
  saveFun();
}

void Lifecycle::onResume() {
  state::AdsFields& f = ctx_.fields;
  ctx_.myVar.gamedeactive = false;
  if (rt::Clip* loader = ctx_.named("LoadMC"); f.LoderComplete && loader && inLoaderSection(*loader)) {
    f.LoderComplete = false;
    loader->play();
  }
  if (rt::Clip* n = ctx_.named("nMc"); n && n->currentLabel() == "adv" && f.adStatus) {
    f.adStatus = false;
    if (rt::Clip* ins = n->child("ins")) ins->play();
  }
  f.timedeactive = false;
  sound_.soundFun_new();
}

void Lifecycle::handleActivate() {
  if (platform::Device* d = ctx_.platform.device) d->setKeepAwake(true);
}

void Lifecycle::handleKeys(const std::string& key) {
  ctx_.runtime.log("key " + key);
  saveFun();
}

void Lifecycle::okBtnFun() {
  saveFun();
  if (platform::Device* d = ctx_.platform.device) d->exitApp();
}

}  // namespace device
