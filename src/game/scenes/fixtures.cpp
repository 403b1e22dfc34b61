// The openable fixtures' frame scripts and the tap on their mc1.
#include "game/scenes/fixtures.h"

#include "game/scenes/closeup_table.h"
#include "game/state/progress.h"

namespace scenes {

// Registered scripts keep references to these rows, which the static table keeps valid. Each shape
// reads only its own fields and the others stay 0, so a new row must fill in what its shape needs:
// openFrame for the two tap shapes, item for FollowsUse, flagFrame for SetOnFrame.
const std::vector<FixtureRow>& fixtureTable() {
  static const std::vector<FixtureRow> table = {
      {.cls = "Symbol38_181",
       .what = "brake latch of the astronomical clock",
       .flag = 12,
       .shape = FixtureShape::TapOpen,
       .openFrame = kLast},
      {.cls = "Symbol93_188",
       .what = "roller blind of the kitchen window",
       .flag = 14,
       .shape = FixtureShape::TapOpen,
       .openFrame = 2},
      // The spice-cabinet door swings open over frames 2..15.
      {.cls = "Symbol40_737",
       .what = "lower door of the spice cabinet",
       .flag = 9,
       .shape = FixtureShape::TapAnimated,
       .openFrame = kLast},
      // The gem plate behind the clock's top door, there once the pendulum hangs (item 9).
      {.cls = "Symbol117copy_561",
       .what = "gem plate behind the grandfather clock's top door",
       .flag = 5,
       .shape = FixtureShape::FollowsUse,
       .item = 9},
      {.cls = "Symbol47copy_508",
       .what = "star chart inside the wardrobe door",
       .flag = 17,
       .shape = FixtureShape::SetOnShow},
      {.cls = "Symbol51copy2_202",
       .what = "song-card holder of the music box",
       .flag = 13,
       .shape = FixtureShape::SetOnShow},
      // The wall clock's swinging pendulum: watched until frame 7.
      {.cls = "Symbol72_505",
       .what = "swinging pendulum of the wall clock",
       .flag = 4,
       .shape = FixtureShape::SetOnFrame,
       .flagFrame = 7},
  };
  return table;
}

namespace {

// Frame 1 of a tappable fixture: the opened frame once open, else mc1 armed.
void armOrShowOpen(const FixtureRow& row, rt::Clip& fixture, const Env& env) {
  fixture.stop();
  // The flag outlives the clip, so a fixture opened earlier goes straight to its opened frame when
  // shown again, with no animation and no tap handler.
  if (state::isDone(env.ctx.myVar, state::opened(row.flag))) {
    fixture.gotoAndStop(row.openFrame == kLast ? fixture.totalFrames() : row.openFrame);
    return;
  }
  rt::Clip* mc1 = fixture.child("mc1");
  if (!mc1) return;
  mc1->buttonMode = true;
  // The handler holds a ClipRef instead of a plain reference, so it can tell at the tap whether
  // the fixture still exists and do nothing if it is gone.
  const rt::ClipRef ref = fixture.ref();
  const bool animated = row.shape == FixtureShape::TapAnimated;
  mc1->onTap(kFixtureHandler, [ref, flag = row.flag, animated, &env](rt::Clip&) {
    const auto f = ref.lock();
    if (!f || f->destroyed()) return;
    // The flag is set before the clip moves, so scripts run by the new frame already find the
    // fixture open.
    state::setDone(env.ctx.myVar, state::opened(flag));
    if (animated) {
      // Playing from frame 2 runs the script that locks input; the one on frame 15 stops the clip
      // and unlocks it.
      f->gotoAndPlay(kOpeningFirstFrame);
    } else {
      f->gotoAndStop(2);
    }
  });
}

void registerRow(rt::ScriptRegistry& scripts, const FixtureRow& row, const Env& env) {
  const std::string cls(row.cls);
  switch (row.shape) {
    case FixtureShape::TapOpen:
      scripts.on(cls, 1, [&row, &env](rt::Clip& c) { armOrShowOpen(row, c, env); });
      break;
    case FixtureShape::TapAnimated:
      scripts.on(cls, 1, [&row, &env](rt::Clip& c) { armOrShowOpen(row, c, env); });
      // The lock taken here is released only by the script on kOpeningLastFrame. Anything that
      // halts the opening between frames 2 and 15 would leave input disabled.
      scripts.on(cls, kOpeningFirstFrame, [&env](rt::Clip&) { env.ctx.input.DisabledFunc(); });
      scripts.on(cls, kOpeningLastFrame, [&env](rt::Clip& c) {
        c.stop();
        env.ctx.input.EnabledFunc();
      });
      break;
    case FixtureShape::FollowsUse:
      scripts.on(cls, 1, [&row, &env](rt::Clip& c) {
        c.stop();
        // Frame 1 only looks at the use of the item and does not touch the flag, which is written
        // by the script on frame 2.
        if (state::isDone(env.ctx.myVar, state::used(row.item))) c.gotoAndStop(c.totalFrames());
      });
      scripts.on(cls, 2, [&row, &env](rt::Clip& c) {
        c.stop();
        state::setDone(env.ctx.myVar, state::opened(row.flag));
      });
      break;
    case FixtureShape::SetOnShow:
      scripts.on(cls, 1, [&row, &env](rt::Clip& c) {
        c.stop();
        state::setDone(env.ctx.myVar, state::opened(row.flag));
      });
      break;
    case FixtureShape::SetOnFrame:
      // There is no stop here, so the clip plays on past flagFrame after setting the flag.
      scripts.on(cls, row.flagFrame,
                 [&row, &env](rt::Clip&) { state::setDone(env.ctx.myVar, state::opened(row.flag)); });
      break;
  }
}

}  // namespace

void registerFixtures(rt::ScriptRegistry& scripts, const Env& env) {
  for (const FixtureRow& row : fixtureTable()) registerRow(scripts, row, env);
}

}  // namespace scenes
