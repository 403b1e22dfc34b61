// The dial locks' puzzle view: each dial counts its faces up and stays on its
// last one; the check follows every advance.
#include "game/puzzles/dial_lock.h"

#include "game/puzzles/life.h"

namespace puzzles {

namespace {

int dialCount(const PuzzleRow& row) {
  return static_cast<int>(row.faces.size());
}

// How many dials show their target face (read from their frames, stored nowhere else).
int onTarget(const PuzzleRow& row, rt::Clip& puzzle, PuzzleFields& f) {
  int count = 0;
  for (f.i = 1; f.i <= dialCount(row); ++f.i) {
    const rt::Clip* dial = numbered(puzzle, "d", f.i);
    if (dial && dial->currentFrame() == f.crctArr[static_cast<std::size_t>(f.i)]) ++count;
  }
  return count;
}

void freezeDials(const PuzzleRow& row, rt::Clip& puzzle) {
  for (int a = 1; a <= dialCount(row); ++a) {
    if (rt::Clip* dial = numbered(puzzle, "d", a)) {
      dial->buttonMode = false;
      dial->removeTap(kDialHandler);
    }
  }
}

// DiscountFunDone: the tapped dial moves one face on, then the check.
void DiscountFunDone(const PuzzleRow& row, rt::Clip& puzzle, const Env& env) {
  auto* f = puzzle.as<PuzzleFields>();
  if (!f || f->solved) return;
  const auto dial = f->Dclip.lock();
  if (!dial || dial->destroyed()) return;
  if (dial->currentFrame() < dial->totalFrames()) dial->gotoAndStop(dial->currentFrame() + 1);
  if (onTarget(row, puzzle, *f) < dialCount(row) || !mayOpen(row, puzzle, env)) return;
  solve(row, puzzle, env, [&row, &puzzle] { freezeDials(row, puzzle); });
}

// FunCall: a tap on a dial.
void FunCall(const PuzzleRow& row, rt::Clip& puzzle, rt::Clip& dial, const Env& env) {
  if (auto* f = puzzle.as<PuzzleFields>()) f->Dclip = dial.ref();
  env.sound.playSound("click");
  DiscountFunDone(row, puzzle, env);
}

// DiscountFun: the hint decided once for this visit, every dial armed.
void DiscountFun(const PuzzleRow& row, rt::Clip& puzzle, const Env& env) {
  if (row.hint)
    if (rt::Clip* hint = puzzle.child(kHintChild)) {
      hint->visible = false;
      if (prerequisiteHolds(row, env.ctx.myVar)) hint->visible = true;
    }
  const rt::ClipRef ref = puzzle.ref();
  for (int i = 1; i <= dialCount(row); ++i) {
    rt::Clip* dial = numbered(puzzle, "d", i);
    if (!dial) continue;
    dial->buttonMode = true;
    dial->onTap(kDialHandler, [&row, &env, ref](rt::Clip& self) {
      if (const auto p = ref.lock(); p && !p->destroyed()) FunCall(row, *p, self, env);
    });
  }
}

}  // namespace

void dialLockView(const PuzzleRow& row, rt::Clip& puzzle, const Env& env) {
  if (auto* f = puzzle.as<PuzzleFields>()) {
    f->crctArr.assign(1, 0);  // element 0 is never read
    f->crctArr.insert(f->crctArr.end(), row.faces.begin(), row.faces.end());
  }
  DiscountFun(row, puzzle, env);
}

}  // namespace puzzles
