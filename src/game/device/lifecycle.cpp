// The app's lifecycle: holding and saving when the app is left, resuming when
// it comes back, saving on keys and before the app closes.
#include "game/device/lifecycle.h"

#include "game/state/rooms.h"
#include "game/state/saved_game.h"

namespace device {

namespace {

constexpr int kOfflinePopupDelayMs = 2000;

bool inLoaderSection(const rt::Clip& c) {
  const std::string& l = c.currentLabel();
  return l == "a2" || l == "a3";
}

}  // namespace

void Lifecycle::registerScripts(rt::ScriptRegistry& scripts) {
  // The exit dialog: OK closes the app; a tap on the dimmed screen around the
  // card closes the dialog.
  scripts.on("Symbol1copy96_34", 1, [this](rt::Clip& c) {
    if (rt::Clip* ok = c.child("okBtn")) {
      ok->buttonMode = true;
      ok->onTap("okBtnFun", [this](rt::Clip&) { okBtnFun(); });
    }
    if (rt::Clip* veil = c.child("veil"))
      veil->onTap("closeExitDialog", [](rt::Clip& v) {
        if (rt::Clip* dialog = v.parent()) dialog->visible = false;
      });
  });
  // The offline pop-up's "Check again": frame 1 checks and stops; a tap plays
  // the clip's short "Checking…" frames, whose loop back to frame 1 checks again.
  scripts.on("Symbol6copy7_500", 1, [this](rt::Clip& c) {
    isConnectionOn();
    c.stop();
    c.buttonMode = true;
    c.onTap("checkAgain", [](rt::Clip& self) { self.gotoAndPlay(2); });
  });
}

void Lifecycle::isConnectionOn() {
  state::AdsFields& f = ctx_.fields;
  state::MyVar& v = ctx_.myVar;
  platform::Device* d = ctx_.platform.device;
  const auto interfaces = d ? d->networkInterfaces() : std::nullopt;
  // An empty list keeps the last verdict.
  if (interfaces) {
    for (const auto& i : *interfaces) {
      f.hasWifi = i.active;
      if (i.active) break;
    }
  }
  const bool underWay = f.once || v.monopen;
  if (f.hasWifi) {
    // A pop-up still due from an earlier check would show although the
    // network is back: it is called off.
    for (rt::TimerId t : popupTimers_) ctx_.runtime.cancelTimer(t);
    popupTimers_.clear();
    if (rt::Clip* p = ctx_.named("popUp")) p->visible = false;
    // The clocks and the music come back for every player; only the banner
    // depends on the ad-free flag (an ad-free game would otherwise stay
    // stopped for good after its first loss of the network).
    if (underWay && v.monVal) {
      v.monVal = false;
      if (f.gametimeStart) {
        const bool adFree = hooks_.adFree && hooks_.adFree();
        if (!adFree && hooks_.renewBanner) hooks_.renewBanner();
        sound_.soundFun_new();
      }
    }
    return;
  }
  if (!underWay) return;
  v.monVal = true;
  // Each offline check brings its own pop-up (the step does not look at the network again).
  popupTimers_.push_back(ctx_.runtime.setTimeout(kOfflinePopupDelayMs, [this] { showOfflinePopup(); }));
}

void Lifecycle::showOfflinePopup() {
  std::erase_if(popupTimers_, [this](rt::TimerId t) { return !ctx_.runtime.timerActive(t); });
  sound_.stopAll();
  if (rt::Clip* p = ctx_.named("popUp")) p->visible = true;
}

void Lifecycle::saveFun() {
  if (!ctx_.myVar.so || !ctx_.fields.once || writing_) return;
  writing_ = true;
  // A failed write is not retried until the game moves on again.
  savedMark_ = state::progressMark(ctx_.myVar, ctx_.fields);
  due_ = false;
  ++saves_;
  if (!state::saveFun(*ctx_.myVar.so, ctx_.myVar, ctx_.fields))
    ctx_.runtime.log("saveFun: the game was not saved");
  writing_ = false;
}

void Lifecycle::tickDone() {
  if (!ctx_.fields.once) {
    // No game under way (the title, or after the again button): the next game saves anew.
    savedMark_.reset();
    due_ = false;
    return;
  }
  if (!due_) due_ = savedMark_ != state::progressMark(ctx_.myVar, ctx_.fields);
  if (due_ && !deferred_) saveProgress();
}

void Lifecycle::saveProgress() {
  if (due_) saveFun();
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
  if (key == kBackKey) toggleExitDialog();
}

void Lifecycle::toggleExitDialog() {
  // Where the back key leaves the app it stays the system's.
  platform::Device* d = ctx_.platform.device;
  if (!d || d->backKeyLeavesApp()) return;
  rt::Clip* root = ctx_.runtime.root();
  if (!root ||
      (root->currentFrame() != state::kTitleFrame && root->currentFrame() != state::kInstructionsFrame))
    return;
  rt::Clip* dialog = ctx_.named(kExitDialog);
  if (!dialog) return;
  // While input is locked (the title's play on its way to the instructions)
  // the dialog could not be answered: it stays closed.
  if (!dialog->visible && ctx_.input.locked()) return;
  dialog->visible = !dialog->visible;
}

void Lifecycle::okBtnFun() {
  saveFun();
  if (platform::Device* d = ctx_.platform.device) d->exitApp();
}

}  // namespace device
