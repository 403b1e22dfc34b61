// The close-ups' common frame scripts, driven by the close-up table.
#include "game/scenes/closeups.h"

#include <algorithm>
#include <memory>

#include "game/scenes/clip_state.h"
#include "game/scenes/room_looks.h"
#include "game/scenes/scene_controller.h"

namespace scenes {

namespace {

// Whether the frame's script stops the clip: every frame but those that only
// run a hook of their own (the frames of an animation that plays on).
bool stopsOn(const CloseupRow& row, int frame) {
  if (frame <= 2) return true;
  // Hooks are left out of this test on purpose: frame 25 of the grandfather clock has only a hook,
  // so the clip plays on to 26, which is listed in `stops`.
  auto on = [frame](const auto& items) {
    return std::any_of(items.begin(), items.end(), [frame](const auto& x) { return x.frame == frame; });
  };
  return on(row.stages) || on(row.sets) || on(row.pictures) ||
         std::find(row.stops.begin(), row.stops.end(), frame) != row.stops.end();
}

}  // namespace

void dfun(rt::Clip& downButton, const Env& env) {
  env.sound.playSound("Button");
  env.ctx.myVar.down_num = 0;
  if (SceneController* c = controllerOf(downButton)) c->endFun();
}

// Returns false when a stage has sent the clip to another frame, true when the close-up stays on
// this one.
bool runCloseupFrame(const CloseupRow& row, int frame, rt::Clip& closeup, const Env& env) {
  state::MyVar& v = env.ctx.myVar;
  if (stopsOn(row, frame)) closeup.stop();
  if (frame == 2) {
    if (rt::Clip* down = closeup.child("Down_btn")) {
      down->buttonMode = true;
      down->onTap(kDownHandler, [&env](rt::Clip& b) { dfun(b, env); });
    }
  }
  // Flags are set before the stages are tested, so a stage on the same frame already sees them.
  for (const auto& s : row.sets)
    if (s.frame == frame) state::setDone(v, state::opened(s.flag));
  for (const auto& p : row.pictures) {
    if (p.frame != frame || !state::isDone(v, p.gone)) continue;
    if (rt::Clip* pic = closeup.child(p.child)) pic->visible = false;
  }
  applyRoomLooks(row.cls, frame, closeup, v);
  for (const auto& s : row.stages) {
    // The first stage that holds wins, and returning here skips this frame's hooks. With item 20
    // used, the front door goes from frame 1 straight to 79.
    if (s.frame != frame || !state::holds(v, s.when)) continue;
    closeup.gotoAndStop(s.target == kLast ? closeup.totalFrames() : s.target);
    return false;
  }
  for (const auto& h : row.hooks)
    if (h.frame == frame) h.run(closeup, env);
  return true;
}

void registerCloseups(rt::ScriptRegistry& scripts, const Env& env) {
  // The handlers keep references to `row` and `env`. The table is a function-local static, so its
  // rows stay put; `env` must outlive the registry's scripts.
  for (const CloseupRow& row : closeupTable()) {
    const std::string cls(row.cls);
    // A behaviour already registered for the class is kept, so a close-up with extra fields must
    // register its own before this runs.
    if (!scripts.findBehavior(cls))
      scripts.behavior(cls, [](rt::Clip&) { return std::make_unique<CloseupState>(); });
    for (int f : scriptedFrames(row))
      scripts.on(cls, f, [&row, f, &env](rt::Clip& c) { runCloseupFrame(row, f, c, env); });
  }
}

}  // namespace scenes
