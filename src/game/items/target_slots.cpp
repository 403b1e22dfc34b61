// The target whose item goes into slot clips (the fuse box, item 4 into four
// slots): each empty slot takes the item once and plays its own animation under
// the input lock; the item stays selected between slots and leaves the bar at
// the last. Once all are filled the target plays on from frame 2 with input
// enabled (the last slot has already unlocked it) to its step on frame 19.
#include <memory>
#include <string>

#include "game/inventory/bar.h"
#include "game/items/target_state.h"
#include "game/items/target_steps.h"
#include "game/state/progress.h"

namespace items {

namespace {

// Name of a slot's tap handler.
constexpr const char* kSlotHandler = "mc1_fun1";

state::Condition allSlots(const Slots& s) {
  state::Condition c;
  for (int n = s.first; n < s.first + s.count; ++n) c.push_back(state::part(n));
  return c;
}

bool allFilled(const Slots& s, const Env& env) {
  return state::holds(env.ctx.myVar, allSlots(s));
}

// Tap on a slot (mc1_fun1): a filled slot does nothing; an empty one takes the
// item when its icon is selected.
void fill(const Slots& s, rt::Clip& target, rt::Clip& slot, const Env& env) {
  if (TargetFields* f = targetFields(target)) f->dclip = slot.ref();
  const SlotState* st = slot.as<SlotState>();
  if (!st || state::isDone(env.ctx.myVar, state::part(st->num))) return;
  rt::Clip* icon = env.bar.icon(s.item);
  if (!icon || icon->currentFrame() != 2) return;
  state::setDone(env.ctx.myVar, state::part(st->num));
  icon->alpha = 0;
  if (allFilled(s, env)) env.bar.coomonremo();
  env.bar.funloop();
  env.ctx.input.DisabledFunc();
  slot.gotoAndPlay(2);
}

// ftFun: a slot's animation has ended; after the last the target plays on.
void ftFun(const Slots& s, rt::Clip& target, const Env& env) {
  if (allFilled(s, env)) target.gotoAndPlay(2);
}

}  // namespace

void slotsFrame(const TargetRow& row, rt::Clip& target, const Env& env) {
  const Slots& s = *row.slots;
  target.stop();
  if (TargetFields* f = targetFields(target)) {
    f->Hcount1 = s.item;
    f->dclip.reset();
  }
  if (allFilled(s, env)) {
    const Step& first = row.steps.front();
    if (first.label.empty()) {
      target.gotoAndStop(first.frame);
    } else {
      target.gotoAndStop(first.label);
    }
    return;
  }
  const rt::ClipRef ref = target.ref();
  for (int n = s.first; n < s.first + s.count; ++n) {
    rt::Clip* slot = target.child("s" + std::to_string(n));
    if (!slot) continue;
    if (state::isDone(env.ctx.myVar, state::part(n))) slot->visible = false;
    slot->buttonMode = true;
    if (SlotState* st = slot->as<SlotState>()) st->num = n;
    slot->onTap(kSlotHandler, [&s, &env, ref](rt::Clip& self) {
      if (const auto t = ref.lock(); t && !t->destroyed()) fill(s, *t, self, env);
    });
  }
}

void registerSlots(rt::ScriptRegistry& scripts, const TargetRow& row, const Env& env) {
  const Slots& s = *row.slots;
  const std::string cls(s.cls);
  scripts.behavior(cls, [](rt::Clip&) { return std::make_unique<SlotState>(); });
  scripts.on(cls, 1, [](rt::Clip& c) { c.stop(); });
  scripts.on(cls, s.lockAt, [&env](rt::Clip&) { env.ctx.input.DisabledFunc(); });
  scripts.on(cls, s.doneAt, [&s, &env](rt::Clip& c) {
    if (rt::Clip* icon = env.bar.icon(s.item)) icon->alpha = 1;
    env.ctx.input.EnabledFunc();
    if (rt::Clip* target = c.parent(); target && targetFields(*target)) ftFun(s, *target, env);
  });
  scripts.on(cls, s.last, [](rt::Clip& c) { c.stop(); });
}

}  // namespace items
