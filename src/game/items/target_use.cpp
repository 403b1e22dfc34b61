// The one behaviour of every item-use target, driven by its row of the target
// table: each step waits for its item (or a plain tap), is used, plays on, and
// the finished frame arms what it holds. A target made afresh resumes at the
// first step whose flag is still pending.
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

bool done(const Env& env, state::Flag f) {
  return state::isDone(env.ctx.myVar, f);
}

// Shows frame `frame`, by its label when the art names it so.
void showFrame(rt::Clip& target, int frame, std::string_view label) {
  if (label.empty()) {
    target.gotoAndStop(frame);
  } else {
    target.gotoAndStop(label);
  }
}

// A target that is itself a close-up runs the close-up's script of the frame
// first; false when that moved it on to another frame.
bool closeupFirst(const TargetRow& row, int frame, rt::Clip& target, const Env& env) {
  if (!row.isCloseup) return true;
  const scenes::CloseupRow* own = scenes::closeupRow(row.cls);
  return !own || scenes::runCloseupFrame(*own, frame, target, env.scenes);
}

// The frame after step k, shown at once (a finished step, or one that plays nothing).
void showNext(const TargetRow& row, std::size_t k, rt::Clip& target) {
  const std::size_t next = k + 1;
  if (next < row.steps.size()) {
    showFrame(target, row.steps[next].frame, row.steps[next].label);
  } else {
    target.gotoAndStop(row.last);
  }
}

// Step k has been used (its fade, if any, has ended): it plays on, or shows the
// next step's frame with input unlocked.
void afterStep(const TargetRow& row, std::size_t k, rt::Clip& target, const Env& env) {
  const Step& step = row.steps[k];
  if (step.playFrom > 0) {
    if (step.playLabel.empty()) {
      target.gotoAndPlay(step.playFrom);
    } else {
      target.gotoAndPlay(step.playLabel);
    }
    return;
  }
  if (step.locks) env.ctx.input.EnabledFunc();
  showNext(row, k, target);
}

// The item of a use leaves the bar, or, used more than once, stays selected and
// hides while the use animates.
void consume(const TargetRow& row, rt::Clip& icon, const Env& env) {
  if (!row.shared) {
    icon.gotoAndStop(1);
    env.bar.coomonremo();
    return;
  }
  icon.alpha = 0;
  if (row.shared->barDecides) {
    env.bar.TFun();
  } else if (state::holds(env.ctx.myVar, row.shared->uses)) {
    env.bar.coomonremo();
  }
}

// Tap on the step's child: an item's use only with that item selected; a plain
// tap always (it keeps its handler).
void use(const TargetRow& row, std::size_t k, rt::Clip& target, rt::Clip& mc, const Env& env) {
  const Step& step = row.steps[k];
  const rt::ClipRef ref = target.ref();
  if (step.item == 0) {
    state::setDone(env.ctx.myVar, step.flag);
    afterStep(row, k, target, env);
    return;
  }
  TargetFields* fields = targetFields(target);
  const int id = fields ? fields->hcount(step.hcount) : step.item;
  rt::Clip* icon = env.bar.icon(id);
  if (!icon || icon->currentFrame() != 2) return;
  mc.removeTap(std::string(step.handler));
  state::setDone(env.ctx.myVar, step.flag);
  consume(row, *icon, env);
  if (step.locks) env.ctx.input.DisabledFunc();
  if (row.addsHotspot > 0)
    if (scenes::SceneController* c = scenes::controllerOf(target)) c->addObjFun(row.addsHotspot);
  const auto self = ref.lock();
  if (!self || self->destroyed()) return;
  auto faded = [&row, k, &env, ref] {
    if (const auto t = ref.lock(); t && !t->destroyed()) afterStep(row, k, *t, env);
  };
  rt::Clip* pic = step.pic.empty() ? nullptr : self->child(step.pic);
  if (!pic) {
    faded();
    return;
  }
  env.ctx.runtime.tween(*pic, rt::TweenProp::Alpha, 1, kFadeMs, faded);
}

// The frame of step k: on to the next step's frame once it is done, otherwise
// its picture hidden and its child armed. False when it moved on.
bool armStep(const TargetRow& row, std::size_t k, rt::Clip& target, const Env& env) {
  const Step& step = row.steps[k];
  target.stop();
  if (step.item > 0)
    if (TargetFields* f = targetFields(target)) f->hcount(step.hcount) = step.item;
  if (done(env, step.flag)) {
    showNext(row, k, target);
    return false;
  }
  if (step.hintAfter)
    if (rt::Clip* hint = target.child(kHintChild)) hint->visible = done(env, *step.hintAfter);
  if (!step.pic.empty())
    if (rt::Clip* pic = target.child(step.pic)) pic->alpha = 0;
  rt::Clip* mc = target.child(step.mc);
  if (!mc) return true;
  mc->buttonMode = true;
  const rt::ClipRef ref = target.ref();
  mc->onTap(std::string(step.handler), [&row, k, &env, ref](rt::Clip& self) {
    if (const auto t = ref.lock(); t && !t->destroyed()) use(row, k, *t, self, env);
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

// The finished frame's tap that sends the close-up on (the fuse box's lever).
void armCloseupTap(const CloseupTap& tap, rt::Clip& target) {
  rt::Clip* child = target.child(tap.child);
  if (!child) return;
  child->buttonMode = true;
  const rt::ClipRef ref = target.ref();
  const int frame = tap.frame;
  child->onTap(kLeverHandler, [ref, frame](rt::Clip&) {
    const auto t = ref.lock();
    if (!t || t->destroyed()) return;
    if (rt::Clip* closeup = scenes::closeupOf(*t)) closeup->gotoAndStop(frame);
  });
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
  if (row.closeupTap) armCloseupTap(*row.closeupTap, target);
  // Either of these may end the target itself: nothing may follow them.
  if (row.closeupFrame > 0 && closeup) {
    closeup->gotoAndStop(row.closeupFrame);
    return;
  }
  if (row.closesAt == row.last) closeAndPlayOn(target);
}

// The icon of a shared item shows again once its use has played.
void restoreIcon(const TargetRow& row, rt::Clip& target, const Env& env) {
  const TargetFields* f = targetFields(target);
  if (rt::Clip* icon = env.bar.icon(f ? f->Hcount1 : row.item)) icon->alpha = 1;
}

}  // namespace

void targetFrame(const TargetRow& row, int frame, rt::Clip& target, const Env& env) {
  if (!closeupFirst(row, frame, target, env)) return;
  if (row.ownZoom && frame == 1) {
    smallView(row, target, env);
    return;
  }
  if (row.slots && frame == 1) {
    slotsFrame(row, target, env);
    return;
  }
  for (std::size_t k = 0; k < row.steps.size(); ++k) {
    if (frame != row.steps[k].frame) continue;
    // The zoomed view's way out is armed whether the target waits or is finished.
    if (armStep(row, k, target, env) && row.ownZoom) armZoomOut(target);
    return;
  }
  if (frame == row.last) {
    finish(row, target, env);
    return;
  }
  if (frame == restoreFrame(row)) restoreIcon(row, target, env);
  for (const Step& s : row.steps) {
    if (frame == s.lockAt) env.ctx.input.DisabledFunc();
    if (frame == s.unlockAt) env.ctx.input.EnabledFunc();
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
    if (row.slots) registerSlots(scripts, row, env);
  }
}

}  // namespace items
