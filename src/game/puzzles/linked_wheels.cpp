// The linked wheels: both rings turn together, one each way, with input locked
// until both animations have ended; then the check.
#include "game/puzzles/linked_wheels.h"

#include <memory>

#include "game/puzzles/life.h"

namespace puzzles {

namespace {

struct WheelFields : PuzzleFields {
  int count = 0;  // animation ends of the turn under way
};

// endFun: after the second end, input back and the check.
void endFun(const PuzzleRow& row, rt::Clip& puzzle, const Env& env) {
  auto* f = puzzle.as<WheelFields>();
  if (!f || ++f->count < kWheels) return;
  f->count = 0;
  env.ctx.input.EnabledFunc();
  for (int n = 1; n <= kWheels; ++n) {
    const rt::Clip* w = numbered(puzzle, "r", n);
    if (!w || w->rotation() != 0) return;
  }
  if (!mayOpen(row, puzzle, env)) return;
  // The input lock alone keeps the wheels still.
  solve(
      row, puzzle, env, [] {}, SolveOrder::ClueFirst);
}

// mFun1: the tapped wheel a quarter on, the other a quarter back.
void mFun1(const PuzzleRow& row, rt::Clip& puzzle, rt::Clip& wheel, const Env& env) {
  auto* f = puzzle.as<WheelFields>();
  rt::Clip* r1 = numbered(puzzle, "r", 1);
  rt::Clip* r2 = numbered(puzzle, "r", 2);
  if (!f || !r1 || !r2) return;
  f->Dclip = wheel.ref();  // mclip
  env.ctx.input.DisabledFunc();
  rt::Clip* forward = &wheel == r2 ? r2 : r1;
  rt::Clip* back = forward == r1 ? r2 : r1;
  const rt::ClipRef ref = puzzle.ref();
  auto ended = [&row, &env, ref] {
    if (const auto p = ref.lock(); p && !p->destroyed()) endFun(row, *p, env);
  };
  env.ctx.runtime.tween(*back, rt::TweenProp::Rotation, back->rotation() - 90, kWheelTurnMs, ended);
  env.ctx.runtime.tween(*forward, rt::TweenProp::Rotation, forward->rotation() + 90, kWheelTurnMs, ended);
}

}  // namespace

void linkedWheelsView(const PuzzleRow& row, rt::Clip& puzzle, const Env& env) {
  if (auto* f = puzzle.as<WheelFields>()) f->count = 0;
  // startFun.
  const rt::ClipRef ref = puzzle.ref();
  for (int n = 1; n <= kWheels; ++n) {
    rt::Clip* w = numbered(puzzle, "r", n);
    if (!w) continue;
    w->buttonMode = true;
    w->setRotation(kWheelStart);
    w->onTap(kWheelHandler, [&row, &env, ref](rt::Clip& self) {
      if (const auto p = ref.lock(); p && !p->destroyed()) mFun1(row, *p, self, env);
    });
  }
}

void registerLinkedWheels(rt::ScriptRegistry& scripts, const PuzzleRow& row, const Env& env) {
  registerLife(scripts, row, env, linkedWheelsView, [] { return std::make_unique<WheelFields>(); });
}

}  // namespace puzzles
