// The one behaviour of every item-use target, driven by its row of the target
// table: wait for the item, use it, play on, and arm what the finished frame holds.
#include <memory>
#include <string>

#include "game/inventory/bar.h"
#include "game/items/target_state.h"
#include "game/items/target_steps.h"
#include "game/items/targets.h"
#include "game/scenes/clip_state.h"
#include "game/scenes/closeups.h"
#include "game/scenes/scene_controller.h"
#include "game/state/progress.h"

namespace items {

namespace {

bool used(const Env& env, int item) {
  return state::isDone(env.ctx.myVar, state::used(item));
}

// A target that is itself a close-up runs the close-up's script of the frame
// first; false when that moved it on to another frame.
bool closeupFirst(const TargetRow& row, int frame, rt::Clip& target, const Env& env) {
  if (!row.isCloseup) return true;
  const scenes::CloseupRow* own = scenes::closeupRow(row.cls);
  return !own || scenes::runCloseupFrame(*own, frame, target, env.scenes);
}

// The fade has ended (fadeFun2): the use animation plays on, or the fade was
// the whole use.
void fadeFun2(const TargetRow& row, rt::Clip& target, const Env& env) {
  if (row.playFrom > 0) {
    target.gotoAndPlay(row.playFrom);
    return;
  }
  env.ctx.input.EnabledFunc();
  target.gotoAndStop(row.last);
}

// Tap on mc1 (mc1_fun1): only with the required item selected.
void use(const TargetRow& row, rt::Clip& target, rt::Clip& mc1, const Env& env) {
  const TargetFields* fields = targetFields(target);
  const int id = fields ? fields->Hcount1 : row.item;
  rt::Clip* icon = env.bar.icon(id);
  if (!icon || icon->currentFrame() != 2) return;
  mc1.removeTap(row.useHandler);
  state::setDone(env.ctx.myVar, state::used(id));
  icon->gotoAndStop(1);
  env.bar.coomonremo();
  env.ctx.input.DisabledFunc();
  const rt::ClipRef ref = target.ref();
  if (row.addsHotspot > 0)
    if (scenes::SceneController* c = scenes::controllerOf(target)) c->addObjFun(row.addsHotspot);
  const auto self = ref.lock();
  if (!self || self->destroyed()) return;
  auto done = [&row, &env, ref] {
    if (const auto t = ref.lock(); t && !t->destroyed()) fadeFun2(row, *t, env);
  };
  rt::Clip* d2 = self->child("d2");
  if (!d2) {
    done();
    return;
  }
  env.ctx.runtime.tween(*d2, rt::TweenProp::Alpha, 1, kFadeMs, done);
}

// The frame that arms mc1: the finished frame once the item has been used,
// otherwise the item's picture hidden and mc1 armed. False when it moved on.
bool waitOrFinish(const TargetRow& row, rt::Clip& target, const Env& env) {
  target.stop();
  if (TargetFields* f = targetFields(target)) f->Hcount1 = row.item;
  if (used(env, row.item)) {
    target.gotoAndStop(row.last);
    return false;
  }
  if (rt::Clip* d2 = target.child("d2")) d2->alpha = 0;
  rt::Clip* mc1 = target.child(row.useChild);
  if (!mc1) return true;
  mc1->buttonMode = true;
  const rt::ClipRef ref = target.ref();
  mc1->onTap(row.useHandler, [&row, &env, ref](rt::Clip& self) {
    if (const auto t = ref.lock(); t && !t->destroyed()) use(row, *t, self, env);
  });
  return true;
}

// The close-up closes (endFun1) and, left on its frame, plays on from frame 3.
void closeAndPlayOn(rt::Clip& target) {
  rt::Clip* closeup = scenes::closeupOf(target);
  if (!closeup) return;
  const rt::ClipRef ref = closeup->ref();
  if (scenes::SceneController* c = scenes::controllerOf(target)) c->endFun1();
  if (const auto m = ref.lock(); m && !m->destroyed()) m->gotoAndPlay(kPlayOnFrame);
}

// The finished frame: what is left to take, and where the target sends its close-up.
void finish(const TargetRow& row, rt::Clip& target, const Env& env) {
  target.stop();
  if (row.unlockAt == row.last) env.ctx.input.EnabledFunc();
  rt::Clip* closeup = scenes::closeupOf(target);
  if (row.showsBack && closeup)
    if (rt::Clip* back = closeup->child("Down_btn")) back->visible = true;
  if (row.pickup) armPickup(env, target, *row.pickup);
  if (row.ownZoom) armZoomOut(target);
  // Either of these may end the target itself: nothing may follow them.
  if (row.closeupFrame > 0 && closeup) {
    closeup->gotoAndStop(row.closeupFrame);
    return;
  }
  if (row.closesAt == row.last) closeAndPlayOn(target);
}

}  // namespace

void targetFrame(const TargetRow& row, int frame, rt::Clip& target, const Env& env) {
  if (!closeupFirst(row, frame, target, env)) return;
  if (row.ownZoom && frame == 1) {
    smallView(row, target, env);
    return;
  }
  if (frame == armFrame(row)) {
    // The zoomed view's way out is armed whether the target waits or is finished.
    if (waitOrFinish(row, target, env) && row.ownZoom) armZoomOut(target);
    return;
  }
  if (frame == row.last) {
    finish(row, target, env);
    return;
  }
  if (frame == row.unlockAt) env.ctx.input.EnabledFunc();
  if (frame == row.closesAt) closeAndPlayOn(target);
}

void registerTargets(rt::ScriptRegistry& scripts, const Env& env) {
  for (const TargetRow& row : targetTable()) {
    const std::string cls(row.cls);
    if (row.isCloseup) {
      scripts.behavior(cls, [](rt::Clip&) { return std::make_unique<CloseupTargetState>(); });
    } else {
      scripts.behavior(cls, [](rt::Clip&) { return std::make_unique<TargetState>(); });
    }
    for (int f : targetFrames(row))
      scripts.on(cls, f, [&row, f, &env](rt::Clip& c) { targetFrame(row, f, c, env); });
  }
}

}  // namespace items
