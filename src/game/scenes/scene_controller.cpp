// The scene controller's operations, the same in all seven scenes.
#include "game/scenes/scene_controller.h"

#include <string>

#include "game/scenes/clip_state.h"
#include "game/state/list_removal.h"
#include "game/state/progress.h"

namespace scenes {

namespace {

HotspotState* hotspotState(rt::Clip* c) {
  return c ? c->as<HotspotState>() : nullptr;
}
CloseupState* closeupState(rt::Clip* c) {
  return c ? c->as<CloseupState>() : nullptr;
}

void setNum(rt::Clip* d, int k) {
  if (HotspotState* s = hotspotState(d)) s->num = k;
}

void setSelect(rt::Clip* m, bool on) {
  if (CloseupState* s = closeupState(m)) s->select = on;
}

// The number at list position `at`, or 0 for anything that is not one.
int numberAt(const state::List& l, int at) {
  // Position 0 is not a hotspot entry, which is why the walks over the list start at 1.
  if (at < 1 || at >= static_cast<int>(l.size())) return 0;
  const auto n = state::numberOf(l[static_cast<std::size_t>(at)]);
  return n ? static_cast<int>(*n) : 0;
}

void onHotspotTap(rt::Clip& d) {
  if (SceneController* c = controllerOf(d)) c->m_fun1(d);
}

}  // namespace

// The search starts at the clip itself and climbs, so it works for the controller's own clip as
// well as for anything inside it; null when no ancestor is a controller.
SceneController* controllerOf(rt::Clip& clip) {
  for (rt::Clip* c = &clip; c; c = c->parent())
    if (auto* s = c->as<SceneController>()) return s;
  return nullptr;
}

rt::Clip* closeupOf(rt::Clip& clip) {
  for (rt::Clip* c = &clip; c; c = c->parent())
    if (c->as<CloseupState>()) return c;
  return nullptr;
}

// Child order is set among siblings, so the code climbs from the deeper clip to its ancestor
// directly under the close-up and raises that one. Nothing happens when the clip is outside a
// close-up or is the close-up itself.
void raiseInView(rt::Clip& deeper) {
  rt::Clip* closeup = closeupOf(deeper);
  if (!closeup || closeup == &deeper) return;
  rt::Clip* top = &deeper;
  while (top->parent() && top->parent() != closeup) top = top->parent();
  if (top->parent() != closeup) return;
  closeup->setChildIndex(top, closeup->numChildren() - 1);
  // The close-up's own way back stays above all (hidden while the deeper view shows).
  if (rt::Clip* back = closeup->child("Down_btn")) closeup->setChildIndex(back, closeup->numChildren() - 1);
}

SceneController::SceneController(rt::Clip& self, const Env& env, const state::Room& room)
    : self_(self), env_(env), room_(room) {}

SceneController::~SceneController() = default;

state::List& SceneController::list() const {
  return *env_.ctx.myVar.hotspots(room_.scene);
}

rt::Clip* SceneController::hotspot(int k) const {
  return self_.child("d" + std::to_string(k));
}

rt::Clip* SceneController::closeup(int k) const {
  return self_.child("m" + std::to_string(k));
}

bool SceneController::show(rt::Clip* c, int frame) {
  if (!c) return true;
  // The frame script run by gotoAndStop may destroy this controller, so the check uses a local
  // weak pointer; reading alive_ afterwards would touch a dead object. A missing clip counts as
  // success.
  const std::weak_ptr<int> alive = alive_;
  c->gotoAndStop(frame);
  return !alive.expired();
}

void SceneController::frame1() {
  self_.stop();
  MoveFun1();
}

// Works in two passes: all hotspots go to the inactive frame 2, then those in the list go to frame
// 1 and get their tap handler. With the list holding 2 and 5 after its first slot, d2 and d5 end
// up live.
void SceneController::MoveFun1() {
  state::MyVar& v = env_.ctx.myVar;
  for (int k = 1; k <= room_.hotspots; ++k) {
    rt::Clip* d = hotspot(k);
    setNum(d, k);
    if (!show(d, 2)) return;
  }
  const state::List& l = list();
  for (int at = 1; at < static_cast<int>(l.size()); ++at) {
    i = at;
    const int k = numberAt(l, at);
    rt::Clip* d = hotspot(k);
    rt::Clip* m = closeup(k);
    if (!show(d, 1)) return;
    setSelect(m, false);
    if (d) {
      d->buttonMode = true;
      setNum(d, k);
    }
    // Remembers the close-up's place in the stacking order before setFun raises it; close() puts
    // it back there.
    if (CloseupState* s = closeupState(m)) s->ind = self_.childIndex(m);
    if (d) d->onTap(kHotspotHandler, onHotspotTap);
  }
  // A changed look of d4, whether or not it is live; its handler stays.
  if (room_.d4Item > 0 && state::isDone(v, state::used(room_.d4Item)))
    if (!show(hotspot(4), 3)) return;
  TopcountFun();
}

void SceneController::TopcountFun() {
  state::MyVar& v = env_.ctx.myVar;
  // setFun drops the result of show, so this walk needs its own check that the controller survived
  // before it goes on.
  const std::weak_ptr<int> alive = alive_;
  const state::List& l = list();
  for (int at = 1; at < static_cast<int>(l.size()); ++at) {
    i = at;
    // numberAt gives 0 for an entry that is not a number, so without the first test a TopCount of
    // 0, meaning none open, would match such an entry.
    if (v.TopCount < 1 || numberAt(l, at) != v.TopCount) continue;
    const int k = v.TopCount;
    rt::Clip* m = closeup(k);
    rt::Clip* d = hotspot(k);
    mclip_ = m ? m->ref() : rt::ClipRef{};
    dclip_ = d ? d->ref() : rt::ClipRef{};
    if (!show(d, 2)) return;
    setSelect(m, true);
    v.HitClip = true;
    env_.ctx.hud.closeupOpened();
    setFun();
    if (alive.expired()) return;
  }
}

void SceneController::m_fun1(rt::Clip& hotspot) {
  state::MyVar& v = env_.ctx.myVar;
  // HitClip is set while a close-up is open, so a tap on another hotspot is ignored until close()
  // clears it.
  if (v.HitClip) return;
  const HotspotState* s = hotspotState(&hotspot);
  const int k = s ? s->num : 0;
  if (k < 1) return;  // not one of this controller's hotspots
  dclip_ = hotspot.ref();
  if (!show(&hotspot, 2)) return;
  rt::Clip* m = closeup(k);
  mclip_ = m ? m->ref() : rt::ClipRef{};
  v.TopCount = k;
  setSelect(m, true);
  v.HitClip = true;
  env_.ctx.hud.closeupOpened();
  setFun();
}

void SceneController::setFun() {
  rt::Clip* m = mclip();
  if (!m) return;
  self_.setChildIndex(m, self_.numChildren() - 1);
  show(m, 2);
}

// The order matters: TopCount is cleared first so that MoveFun1 at the end does not reopen the
// close-up, and the stacking order is restored before MoveFun1 records the positions again.
void SceneController::close(bool reset) {
  state::MyVar& v = env_.ctx.myVar;
  v.TopCount = 0;
  v.down_num = 0;
  env_.ctx.hud.closeupClosed();
  for (int k = 1; k <= room_.hotspots; ++k) {
    rt::Clip* m = closeup(k);
    setSelect(m, false);
    // Each close-up's frame-1 script runs again and may move it to its finished frame.
    if (reset && !show(m, 1)) return;
  }
  if (rt::Clip* m = mclip())
    if (const CloseupState* s = closeupState(m)) self_.setChildIndex(m, s->ind);
  v.HitClip = false;
  MoveFun1();
}

void SceneController::endFun() {
  close(true);
}

void SceneController::endFun1() {
  close(false);
}

// Also clears the open close-up's state, so that TopcountFun will not reopen it. The hotspot's
// frame is not changed here; the next MoveFun1 leaves it inactive because k is no longer listed.
void SceneController::arrSpliceFun(int k) {
  state::MyVar& v = env_.ctx.myVar;
  state::List& l = list();
  state::removeWhere(
      l, 1, [k](const state::Elem& e) { return state::isNumber(e, k); },
      [this](std::size_t at) { i = static_cast<int>(at); },
      [this, &v, k](std::size_t) {
        if (rt::Clip* d = hotspot(k)) {
          d->buttonMode = false;
          d->removeTap(kHotspotHandler);
        }
        v.TopCount = 0;
        v.down_num = 0;
        v.HitClip = false;
      });
}

void SceneController::addObjFun(int k) {
  // Stored as a double, the form in which the list holds its numbers; MoveFun1 then makes the
  // hotspot live at once.
  list().push_back(static_cast<double>(k));
  MoveFun1();
}

}  // namespace scenes
