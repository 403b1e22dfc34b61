// The press-sequence locks' puzzle view: each press shows for a moment with
// input locked, then the button comes up again; the check follows every press.
#include "game/puzzles/press_sequence.h"

#include <string>

#include "game/puzzles/life.h"

namespace puzzles {

namespace {

constexpr int kButtons = 2;

void freezeButtons(rt::Clip& puzzle) {
  for (int a = 1; a <= kButtons; ++a) {
    if (rt::Clip* b = numbered(puzzle, "d", a)) {
      b->buttonMode = false;
      b->removeTap(kButtonHandler);
    }
  }
}

// DiscountFunDone: the press shows, is recorded, and the check follows.
void DiscountFunDone(const PuzzleRow& row, rt::Clip& puzzle, const Env& env) {
  auto* f = puzzle.as<PuzzleFields>();
  if (!f || f->solved) return;
  const auto button = f->Dclip.lock();
  if (!button || button->destroyed()) return;
  button->gotoAndStop(2);
  env.ctx.input.DisabledFunc();
  f->str += button->name();
  // The input lock ends with the press even if the puzzle is gone by then:
  // nothing may leave the game locked.
  const rt::ClipRef pressed = button;
  context::InputLock& input = env.ctx.input;
  env.ctx.runtime.setTimeout(kPressMs, [&input, pressed] {
    input.EnabledFunc();
    if (const auto b = pressed.lock(); b && !b->destroyed()) b->gotoAndStop(1);
  });
  if (f->str != f->str1 || !mayOpen(row, puzzle, env)) return;
  solve(row, puzzle, env, [&puzzle] { freezeButtons(puzzle); });
}

// FunCall: a tap on a button.
void FunCall(const PuzzleRow& row, rt::Clip& puzzle, rt::Clip& button, const Env& env) {
  if (auto* f = puzzle.as<PuzzleFields>()) f->Dclip = button.ref();
  env.sound.playSound("click");
  DiscountFunDone(row, puzzle, env);
}

}  // namespace

void pressSequenceView(const PuzzleRow& row, rt::Clip& puzzle, const Env& env) {
  if (auto* f = puzzle.as<PuzzleFields>()) {
    f->str1 = std::string(row.sequence);
    f->str.clear();
  }
  // DiscountFun: both buttons armed.
  const rt::ClipRef ref = puzzle.ref();
  for (int i = 1; i <= kButtons; ++i) {
    rt::Clip* b = numbered(puzzle, "d", i);
    if (!b) continue;
    b->buttonMode = true;
    b->onTap(kButtonHandler, [&row, &env, ref](rt::Clip& self) {
      if (const auto p = ref.lock(); p && !p->destroyed()) FunCall(row, *p, self, env);
    });
  }
}

}  // namespace puzzles
