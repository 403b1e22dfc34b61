// The scripts of the root's eleven frames, in the order each frame runs them,
// and of the clips that only switch input.
#include "game/shell/ads.h"
#include "game/state/rooms.h"

namespace shell {

void Ads::registerScripts(rt::ScriptRegistry& scripts) {
  scripts.on("Ads", state::kBootFrame, [this](rt::Clip&) { frame1(); });
  scripts.on("Ads", state::kTitleFrame, [this](rt::Clip&) { titleFrame(); });
  scripts.on("Ads", state::kInstructionsFrame, [this](rt::Clip&) { instructionsFrame(); });
  for (const auto& r : state::rooms())
    scripts.on("Ads", r.frame, [this, f = r.frame](rt::Clip&) { sceneFrame(f); });
  scripts.on("Ads", state::kEndFrame, [this](rt::Clip&) { endFrame(); });

  // Clips that only switch input.
  scripts.on("Symbol32_707", 1, [](rt::Clip& c) {
    c.mouseEnabled = false;  // taps go to what lies beneath
    c.mouseChildren = false;
  });
  scripts.on("darf_440_477", 1, [](rt::Clip& c) {
    c.mouseEnabled = true;
    c.mouseChildren = true;
  });
  scripts.on("darf_449_474", 1, [](rt::Clip& c) {
    c.mouseEnabled = false;
    c.mouseChildren = false;
    c.stop();
  });
  // Played from frame 2 it is a short animation during which the whole game is locked.
  scripts.on("darf_449_474", 2, [this](rt::Clip&) { DisabledFunc(); });
  scripts.on("darf_449_474", 9, [this](rt::Clip&) { EnabledFunc(); });
  scripts.on("darf_449_474", 10, [](rt::Clip& c) { c.stop(); });
}

void Ads::frame1() {
  // Network: the check runs now and on every change.
  fields.hasWifi = false;
  if (rt::Clip* p = named("popUp")) p->visible = false;
  lifecycle_.isConnectionOn();
  root()->stop();
  // The backends always stretch the stage to fill the screen, top-left aligned,
  // with touch as single-point pointer input: nothing to set here.
  fields.bootValues();
  if (platform::Device* d = ctx_.platform.device) {
    if (!lifecycleRegistered_) {
      lifecycleRegistered_ = true;
      d->onNetworkChange([this] { lifecycle_.isConnectionOn(); });
      d->onStageActivate([this] { lifecycle_.onResume(); });
      if (d->cpuArchitecture() == "ARM") {
        d->onActivate([this] { lifecycle_.handleActivate(); });
        d->onDeactivate([this] { lifecycle_.handleDeactivate(); });
        d->onKey([this](const std::string& k) { lifecycle_.handleKeys(k); });
      }
    }
  }
}

void Ads::titleFrame() {
  root()->stop();
  armRate(named("rateBtn"));
  if (rt::Clip* b = named("play_btn")) {
    b->buttonMode = true;
    b->onPress("playNow1", [this](rt::Clip&) { playNow1(); });
  }
  rt::Clip* load = named("loadbtn");
  if (!load) return;
  const auto& so = ctx_.myVar.so;
  if (!so || so->size() == 0) {
    load->gotoAndStop(1);
    return;
  }
  const auto last = so->get("lastFrame");
  if (last && last->is_number() && last->get<double>() >= 1) {
    load->gotoAndStop(2);
    load->buttonMode = true;
    load->onTap("loadbtn_fun", [this](rt::Clip&) { loadbtn_fun(); });
  }
  // A store that holds no lastFrame of 1 or more leaves the button inactive.
}

void Ads::loadbtn_fun() {
  // Continuing the saved game comes with the saved game.
  ctx_.runtime.log("loadbtn_fun");
}

void Ads::instructionsFrame() {
  root()->stop();
  armRate(named("rateBtn"));
  EnabledFunc();
  if (rt::Clip* b = named("next_btn")) {
    b->buttonMode = true;
    b->onPress("nxtpage", [this](rt::Clip&) { nxtpage(); });
  }
}

void Ads::sceneFrame(int frame) {
  root()->stop();
  const state::Room* scene = state::roomByFrame(frame);
  const bool first = frame == state::rooms().front().frame;
  if (first) {
    armWalkthrough();
    armRate(named("rateBtn"));
    coomonfunscalls();
  }
  // Arrows: hidden while a close-up is open; the scene controller reopens it.
  ctx_.hud.roomShown(first, ctx_.myVar.TopCount);
  rt::Clip* right = ctx_.hud.right();
  rt::Clip* left = ctx_.hud.left();
  if (right) {
    right->buttonMode = true;
    right->onPress("Right_btnFun", [this](rt::Clip&) { Right_btnFun(); });
  }
  if (left && !first) {
    left->buttonMode = true;
    left->onPress("Left_btnFun", [this](rt::Clip&) { Left_btnFun(); });
  }
  fields.Rstr = std::string(scene->right);
  if (!first) fields.Tstr = std::string(scene->left);
  ctx_.myVar.ZoomCount = std::string(scene->label);
  ctx_.myVar.lastFrame = frame;
  // Kept in the store's data without writing it to disk.
  if (ctx_.myVar.so) ctx_.myVar.so->set("lastFrame", frame);
  coomonfunscalls();
}

void Ads::endFrame() {
  root()->stop();
  armRate(named("rateBtn"));
  fields.gametimeStart = false;
  sound_.stopAll();
  adPlacements_.destroyAd();
  ctx_.runtime.cancelTimer(fields.tInt);
  if (rt::Clip* t = named("total_txt")) t->setText(std::to_string(fields.score));
  if (rt::Clip* b = named("again_btn")) {
    b->buttonMode = true;
    b->onPress("playNow", [this](rt::Clip&) { playNow(); });
  }
}

}  // namespace shell
