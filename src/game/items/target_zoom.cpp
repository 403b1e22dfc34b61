// The target with its own zoom (the telescope): its small view zooms in on a
// tap on rc, and its own Down_btn returns to the small view.
#include "game/items/target_steps.h"
#include "game/scenes/clip_state.h"
#include "game/state/progress.h"

namespace items {

namespace {

// The Down_btn of the close-up that holds the target shows or hides.
void showCloseupBack(rt::Clip& target, bool shown) {
  if (rt::Clip* closeup = scenes::closeupOf(target))
    if (rt::Clip* back = closeup->child("Down_btn")) back->visible = shown;
}

}  // namespace

void smallView(const TargetRow& row, rt::Clip& target, const Env& env) {
  target.stop();
  // The used state shows in the small view too.
  if (rt::Clip* d1 = target.child("d1"))
    d1->alpha = state::isDone(env.ctx.myVar, state::used(row.item)) ? 1 : 0;
  rt::Clip* rc = target.child("rc");
  if (!rc) return;
  rc->buttonMode = true;
  const rt::ClipRef ref = target.ref();
  rc->onTap(kZoomInHandler, [ref](rt::Clip&) {
    const auto t = ref.lock();
    if (!t || t->destroyed()) return;
    showCloseupBack(*t, false);
    scenes::raiseInView(*t);
    t->gotoAndStop(2);
  });
}

void armZoomOut(rt::Clip& target) {
  rt::Clip* back = target.child("Down_btn");
  if (!back) return;
  back->buttonMode = true;
  const rt::ClipRef ref = target.ref();
  back->onTap(kZoomOutHandler, [ref](rt::Clip&) {
    const auto t = ref.lock();
    if (!t || t->destroyed()) return;
    showCloseupBack(*t, true);
    t->gotoAndStop(1);
  });
}

}  // namespace items
