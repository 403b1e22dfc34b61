// The one behaviour of every item-use target, driven by its row of the target
// table: wait for the item, use it, play on, and arm what the finished frame holds.
#include <memory>
#include <string>

#include "game/inventory/bar.h"
#include "game/items/item_flags.h"
#include "game/items/target_state.h"
#include "game/items/target_steps.h"
#include "game/items/targets.h"
#include "game/scenes/clip_state.h"
#include "game/scenes/closeups.h"
#include "game/scenes/scene_controller.h"
#include "game/shell/ads.h"

namespace items {

namespace {

bool used(shell::Ads& ads, int item) {
  return flagDone(ads.myVar().HitArr, item);
}

// A target that is itself a close-up runs the close-up's script of the frame
// first; false when that moved it on to another frame.
bool closeupFirst(const TargetRow& row, int frame, rt::Clip& target, shell::Ads& ads) {
  if (!row.isCloseup) return true;
  const scenes::CloseupRow* own = scenes::closeupRow(row.cls);
  return !own || scenes::runCloseupFrame(*own, frame, target, ads);
}

// The fade has ended (fadeFun2): the use animation plays on, or the fade was
// the whole use.
void fadeFun2(const TargetRow& row, rt::Clip& target, shell::Ads& ads) {
  if (row.playFrom > 0) {
    target.gotoAndPlay(row.playFrom);
    return;
  }
  ads.EnabledFunc();
  target.gotoAndStop(row.last);
}

// Tap on mc1 (mc1_fun1): only with the required item selected.
void use(const TargetRow& row, rt::Clip& target, rt::Clip& mc1, shell::Ads& ads) {
  const TargetFields* fields = targetFields(target);
  const int id = fields ? fields->Hcount1 : row.item;
  rt::Clip* icon = ads.icon(id);
  if (!icon || icon->currentFrame() != 2) return;
  mc1.removeTap(kUseHandler);
  setFlagDone(ads.myVar().HitArr, id);
  icon->gotoAndStop(1);
  ads.bar().coomonremo();
  ads.DisabledFunc();
  const rt::ClipRef ref = target.ref();
  if (row.addsHotspot > 0)
    if (scenes::SceneController* c = scenes::controllerOf(target)) c->addObjFun(row.addsHotspot);
  const auto self = ref.lock();
  if (!self || self->destroyed()) return;
  auto done = [&row, &ads, ref] {
    if (const auto t = ref.lock(); t && !t->destroyed()) fadeFun2(row, *t, ads);
  };
  rt::Clip* d2 = self->child("d2");
  if (!d2) {
    done();
    return;
  }
  ads.runtime().tween(*d2, rt::TweenProp::Alpha, 1, kFadeMs, done);
}

// The frame that arms mc1: the finished frame once the item has been used,
// otherwise the item's picture hidden and mc1 armed. False when it moved on.
bool waitOrFinish(const TargetRow& row, rt::Clip& target, shell::Ads& ads) {
  target.stop();
  if (TargetFields* f = targetFields(target)) f->Hcount1 = row.item;
  if (used(ads, row.item)) {
    target.gotoAndStop(row.last);
    return false;
  }
  if (rt::Clip* d2 = target.child("d2")) d2->alpha = 0;
  rt::Clip* mc1 = target.child("mc1");
  if (!mc1) return true;
  mc1->buttonMode = true;
  const rt::ClipRef ref = target.ref();
  mc1->onTap(kUseHandler, [&row, &ads, ref](rt::Clip& self) {
    if (const auto t = ref.lock(); t && !t->destroyed()) use(row, *t, self, ads);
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
void finish(const TargetRow& row, rt::Clip& target, shell::Ads& ads) {
  target.stop();
  if (row.unlockAt == row.last) ads.EnabledFunc();
  rt::Clip* closeup = scenes::closeupOf(target);
  if (row.showsBack && closeup)
    if (rt::Clip* back = closeup->child("Down_btn")) back->visible = true;
  if (row.pickup) armPickup(ads, target, *row.pickup);
  if (row.ownZoom) armZoomOut(target);
  // Either of these may end the target itself: nothing may follow them.
  if (row.closeupFrame > 0 && closeup) {
    closeup->gotoAndStop(row.closeupFrame);
    return;
  }
  if (row.closesAt == row.last) closeAndPlayOn(target);
}

}  // namespace

void targetFrame(const TargetRow& row, int frame, rt::Clip& target, shell::Ads& ads) {
  if (!closeupFirst(row, frame, target, ads)) return;
  if (row.ownZoom && frame == 1) {
    smallView(row, target, ads);
    return;
  }
  if (frame == armFrame(row)) {
    // The zoomed view's way out is armed whether the target waits or is finished.
    if (waitOrFinish(row, target, ads) && row.ownZoom) armZoomOut(target);
    return;
  }
  if (frame == row.last) {
    finish(row, target, ads);
    return;
  }
  if (frame == row.unlockAt) ads.EnabledFunc();
  if (frame == row.closesAt) closeAndPlayOn(target);
}

void registerTargets(rt::ScriptRegistry& scripts, shell::Ads& ads) {
  for (const TargetRow& row : targetTable()) {
    const std::string cls(row.cls);
    if (row.isCloseup) {
      scripts.behavior(cls, [](rt::Clip&) { return std::make_unique<CloseupTargetState>(); });
    } else {
      scripts.behavior(cls, [](rt::Clip&) { return std::make_unique<TargetState>(); });
    }
    for (int f : targetFrames(row))
      scripts.on(cls, f, [&row, f, &ads](rt::Clip& c) { targetFrame(row, f, c, ads); });
  }
}

}  // namespace items
