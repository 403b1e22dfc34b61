// The root controller's shared operations and its handlers.
#include "game/shell/ads.h"

#include "game/state/list_removal.h"
#include "game/state/rooms.h"

namespace shell {

Ads::Ads(const AdsParts& parts)
    : fields(parts.ctx.fields),
      ctx_(parts.ctx),
      sound_(parts.sound),
      lifecycle_(parts.lifecycle),
      menu_(parts.menu),
      bar_(parts.bar),
      adPlacements_(parts.adPlacements),
      ratePrompt_(parts.ratePrompt),
      walkthrough_(parts.walkthrough),
      nudge_(parts.nudge),
      clock_(parts.clock) {}

void Ads::MarrSpliceFun40(int k, state::List& list) {
  state::spliceValue(k, list);
}

// Stops the play clock, and with it the score, then makes the inventory icons inert. The
// countdown's timer is not cancelled here.
void Ads::allremovedfuns() {
  ctx_.runtime.cancelTimer(fields.gid);
  // Timer numbers are used again by later timers: a stale one must not cancel them.
  fields.gid = 0;
  // A true gameStatus holds the countdown through PlayClock::paused and makes initAds cancel it
  // instead of starting it.
  fields.gameStatus = true;
  // Icon numbers run from 1 up to and including total; a number without an icon is skipped.
  for (int id = 1; id <= ctx_.myVar.total; ++id) {
    if (rt::Clip* c = bar_.icon(id)) {
      c->buttonMode = false;
      c->removePress(inventory::kIconHandler);
    }
  }
}

void Ads::endOfGame() {
  // A continued save taken at the end reaches it before the room's frame
  // script has run: the first-entry set-up runs here then, as in any room, so
  // the game is under way (a key or a leave saves it).
  coomonfunscalls();
  allremovedfuns();
  if (rt::Clip* r = root()) r->gotoAndStop(state::kEndLabel);
}

void Ads::armRate(rt::Clip* button) {
  if (!button) return;
  button->buttonMode = true;
  button->onPress("rateBtnFun", [this](rt::Clip&) { ratePrompt_.rateBtnFun(); });
}

// Runs again each time the first room is shown, so the dialog is hidden anew on entry.
void Ads::armWalkthrough() {
  if (rt::Clip* w = named("watch_vid")) w->visible = false;
  if (rt::Clip* w = named("walk_btn")) {
    w->buttonMode = true;
    w->onTap("walk_fun", [this](rt::Clip&) { walkthrough_.walk_fun(); });
  }
}

// ---- handlers ----

void Ads::playNow1() {
  if (ctx_.myVar.so) ctx_.myVar.so->clear();  // the saved game is gone at once
  nudge_.newGame();
  if (rt::Clip* b = named("play_btn")) {
    b->removePress("playNow1");
    b->buttonMode = false;
  }
  DisabledFunc();
  root()->gotoAndStop(state::kInstructionsLabel);
}

void Ads::nxtpage() {
  DisabledFunc();
  fields.gametimeStart = true;
  // Must be false before initAds, which otherwise cancels the countdown. The zero in timeCnt does
  // not last either: initAds replaces it with kCountdownStart.
  fields.gameStatus = false;
  fields.timeCnt = 0;
  ctx_.myVar.monopen = true;
  clock_.initAds();
  root()->gotoAndStop(state::rooms().front().label);
}

void Ads::Right_btnFun() {
  // No item stays selected in the next room.
  bar_.panMdFun();
  playSound("Button");
  root()->gotoAndStop(fields.Rstr);
}

void Ads::Left_btnFun() {
  // sceneFrame does not set Tstr for the first room, so it can still hold the left neighbour of a
  // room visited earlier. Without this return the press would jump there.
  playSound("Button");
  // The first room has no left neighbour (the arrow can show there after a close-up closes).
  if (root()->currentFrame() == state::rooms().front().frame) return;
  root()->gotoAndStop(fields.Tstr);
}

void Ads::Down_btnFun() {
  playSound("Button");
}

void Ads::playNow() {
  fields.resetvaribl();
  ctx_.runtime.cancelTimer(fields.tInt);
  // The number is cleared with the timer, for the same reason as gid in allremovedfuns: a later
  // timer may be given it.
  fields.tInt = 0;
  ctx_.myVar.reset_fun();
  if (ctx_.myVar.so) ctx_.myVar.so->clear();
  fields.gametimeStart = false;
  adPlacements_.destroyAd();
  root()->gotoAndStop(state::kTitleLabel);
}

// ---- the first-entry set-up of a game ----

void Ads::coomonfunscalls() {
  // sceneFrame calls this in every room, because a continued game may start in a room other than
  // the first. Whichever room comes first does the set-up, and later calls end here.
  if (fields.once) return;
  // Lifts the input lock that nxtpage took before jumping to the first room.
  EnabledFunc();
  if (rt::Clip* c = named("BlackTween")) c->visible = false;
  if (rt::Clip* c = named("BlackTween1")) c->visible = false;
  fields.once = true;

  sound_.startMusic();
  // Replaces a play clock that may still be running, so seconds and score are not counted twice.
  clock_.startPlayClock();

  context::Hud& hud = ctx_.hud;
  for (rt::Clip* c : {hud.right(), hud.left(), hud.down(), named("pannals"), hud.menuButton()})
    if (c) c->buttonMode = true;
  if (rt::Clip* m = hud.menuButton()) m->onPress("menubtnFun", [this](rt::Clip&) { menu_.menubtnFun(); });
  if (rt::Clip* c = hud.right()) c->onPress("Right_btnFun", [this](rt::Clip&) { Right_btnFun(); });
  if (rt::Clip* c = hud.left()) c->onPress("Left_btnFun", [this](rt::Clip&) { Left_btnFun(); });
  if (rt::Clip* c = hud.down()) c->onPress("Down_btnFun", [this](rt::Clip&) { Down_btnFun(); });
  if (rt::Clip* menu = named("menubg")) armRate(menu->child("rateBtn"));

  if (rt::Clip* n = named("ntxt")) n->gotoAndStop("end");
  bar_.inventrys();
  bar_.layoutFromArray();
  adPlacements_.showSmartBanner();
  bar_.BtextFun();
  bar_.inventrys();
  armWalkthrough();
}

}  // namespace shell
