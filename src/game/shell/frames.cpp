// The scripts of the root's eleven frames, in the order each frame runs them,
// and of the clips that only switch input.
#include "game/items/catalogue.h"
#include "game/shell/ads.h"
#include "game/state/rooms.h"
#include "game/state/saved_game.h"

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
      // On every processor, not only on phones: elsewhere a game left or
      // closed would never be saved.
      d->onActivate([this] { lifecycle_.handleActivate(); });
      d->onDeactivate([this] { lifecycle_.handleDeactivate(); });
      d->onKey([this](const std::string& k) { lifecycle_.handleKeys(k); });
      // The game starts in front.
      lifecycle_.handleActivate();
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
  // Only a complete save is continued; anything else is kept aside for a
  // look and the title offers a new game.
  if (const auto problem = state::saveProblem(*so, items::heldItems())) {
    ctx_.runtime.log("saved game cannot be continued: " + *problem + "; it is set aside");
    so->setAside("the saved game cannot be continued: " + *problem);
    load->gotoAndStop(1);
    return;
  }
  load->gotoAndStop(2);
  load->buttonMode = true;
  load->onTap("loadbtn_fun", [this](rt::Clip&) { loadbtn_fun(); });
}

void Ads::loadbtn_fun() {
  if (!ctx_.myVar.so) return;
  if (rt::Clip* load = named("loadbtn")) {
    load->removeTap("loadbtn_fun");
    load->buttonMode = false;
  }
  fields.gametimeStart = true;
  clock_.startCountdown();
  if (const auto problem = state::loadFun(*ctx_.myVar.so, ctx_.myVar, fields, items::heldItems())) {
    // The title checked the save; this is only reached if it changed since.
    ctx_.runtime.log("saved game cannot be continued: " + *problem);
    fields.gametimeStart = false;
    ctx_.runtime.cancelTimer(fields.tInt);
    fields.tInt = 0;
    return;
  }
  ctx_.myVar.monopen = true;
  root()->gotoAndStop(ctx_.myVar.lastFrame);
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

namespace {
constexpr double kEndArrowAlpha = 0.35;
}  // namespace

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
  // The arrows at the two ends of the house lead nowhere: drawn dimmed (their
  // presses and sounds stay as they are).
  const bool last = frame == state::rooms().back().frame;
  if (right) right->alpha = last ? kEndArrowAlpha : 1;
  if (left) left->alpha = first ? kEndArrowAlpha : 1;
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
  if (rt::Clip* t = named("nudges_txt")) {
    const int n = nudge_.used();
    t->setText(n > 0 ? "finished with " + std::to_string(n) + (n == 1 ? " nudge" : " nudges") : "");
  }
  if (rt::Clip* b = named("again_btn")) {
    b->buttonMode = true;
    b->onPress("playNow", [this](rt::Clip&) { playNow(); });
  }
}

}  // namespace shell
