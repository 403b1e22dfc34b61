// The ordinary pick-up: arming it on its frame and taking its item on a press.
#include "game/items/pickup.h"

#include <string>

#include "game/inventory/bar.h"
#include "game/scenes/clip_state.h"
#include "game/scenes/scene_controller.h"
#include "game/state/progress.h"

namespace items {

namespace {

// Writes the item id into the holder's Bcount1 (pt1) or Bcount2 (pt2).
void setBcount(rt::Clip& holder, const std::string& pt, int id) {
  auto* f = holder.as<HolderFields>();
  if (!f) return;
  (pt == "pt1" ? f->Bcount1 : f->Bcount2) = id;
}

// The holder's follow-up once the item is in the bar.
void followUp(const Env& env, rt::Clip& pick, const PickupSpec& what) {
  if (what.follow == FollowUp::None) return;
  const state::MyVar& v = env.ctx.myVar;
  if (what.follow == FollowUp::PairRule &&
      !(state::isDone(v, state::taken(what.item)) && state::isDone(v, state::taken(what.pairItem))))
    return;  // the other item of the pair still lies there
  if (scenes::SceneController* c = scenes::controllerOf(pick)) c->arrSpliceFun(what.hotspot);
}

// A finished piece of work on the inspection panel waits to be taken: it
// glints, as the things to pick up in the rooms do, until it is taken.
constexpr const char* kGlintClass = "CueGlint";
constexpr double kGlintScale = 1.6;

std::string glintName(const std::string& pt) {
  return "glint_" + pt;
}

void addGlint(rt::Clip& holder, rt::Clip& pick, const std::string& pt) {
  const rt::Rect r = pick.stageBounds();
  if (r.empty() || holder.child(glintName(pt))) return;
  rt::Clip* glint = holder.addChild(kGlintClass, glintName(pt));
  if (!glint) return;
  glint->mouseEnabled = false;
  glint->mouseChildren = false;
  const rt::Vec2 at = holder.globalToLocal({r.x1 - 6, r.y0 + 6});
  glint->x = at.x;
  glint->y = at.y;
  glint->scaleX = glint->scaleY = kGlintScale;
}

void removeGlint(rt::Clip& pick, const std::string& pt) {
  if (rt::Clip* holder = pick.parent())
    if (rt::Clip* glint = holder->child(glintName(pt))) holder->removeChild(glint);
}

void press(const Env& env, rt::Clip& pick, const PickupSpec& what, const std::string& handler) {
  state::MyVar& v = env.ctx.myVar;
  if (static_cast<int>(v.array.size()) > v.INVCount) return;  // the bar is full: stays armed
  if (what.panelItem > 0) removeGlint(pick, what.pt);
  state::setDone(v, state::taken(what.item));
  if (what.panelItem > 0) env.bar.PanelSpliceFun(what.panelItem);
  env.bar.subtakeInv(&pick, what.item);
  followUp(env, pick, what);
  pick.removePress(handler);
  if (what.panelItem > 0)
    if (rt::Clip* panel = env.ctx.named("panel")) panel->gotoAndStop(1);  // may end this clip: the last step
}

}  // namespace

void armPickup(const Env& env, rt::Clip& holder, const PickupSpec& what) {
  holder.stop();
  setBcount(holder, what.pt, what.item);
  rt::Clip* pick = holder.child(what.pt);
  if (!pick) {
    env.ctx.runtime.log("pick-up: " + holder.className() + " has no " + what.pt);
    return;
  }
  if (state::isDone(env.ctx.myVar, state::taken(what.item))) {
    pick->visible = false;
    return;
  }
  pick->buttonMode = true;
  if (what.panelItem > 0 && pick->visible) addGlint(holder, *pick, what.pt);
  const std::string handler = pressHandler(what.pt);
  pick->onPress(handler, [&env, what, handler](rt::Clip& self) { press(env, self, what, handler); });
}

}  // namespace items
