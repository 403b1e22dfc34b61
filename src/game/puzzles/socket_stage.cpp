// The socket stage: pieces of the counted item go into the sockets in order.
#include "game/puzzles/socket_stage.h"

#include <algorithm>

#include "game/items/pickup.h"
#include "game/puzzles/life.h"
#include "game/state/progress.h"

namespace puzzles {

namespace {

bool allFilled(const PuzzleRow& row, const state::MyVar& v) {
  return std::all_of(row.sockets.begin(), row.sockets.end(),
                     [&v](const Socket& s) { return state::isDone(v, s.flag); });
}

// End of a socket's fade: input back; with the last socket filled, the view.
void faded(const PuzzleRow& row, rt::Clip& puzzle, const Env& env) {
  env.ctx.input.EnabledFunc();
  if (allFilled(row, env.ctx.myVar)) puzzle.gotoAndStop(row.frames.view);
}

// mc1_fun1: with the counted item selected, the first empty socket takes a piece.
void fill(const PuzzleRow& row, rt::Clip& puzzle, const Env& env) {
  state::MyVar& v = env.ctx.myVar;
  rt::Clip* icon = env.bar.icon(items::kCountedItem);
  if (!icon || icon->currentFrame() != 2) return;
  env.bar.panMdFun();  // the selection's slots go back to frame 1
  for (std::size_t i = 0; i < row.sockets.size(); ++i) {
    if (state::isDone(v, row.sockets[i].flag)) continue;
    state::setDone(v, row.sockets[i].flag);
    --v.BlackCount;
    env.bar.BtextFun();
    env.ctx.input.DisabledFunc();
    icon->gotoAndStop(1);
    rt::Clip* socket = numbered(puzzle, "s", static_cast<int>(i) + 1);
    const rt::ClipRef ref = puzzle.ref();
    auto done = [&row, &env, ref] {
      if (const auto p = ref.lock(); p && !p->destroyed()) {
        faded(row, *p, env);
      } else {
        env.ctx.input.EnabledFunc();  // nothing may leave the game locked
      }
    };
    if (socket) {
      env.ctx.runtime.tween(*socket, rt::TweenProp::Alpha, 1, kSocketFadeMs, done);
    } else {
      done();
    }
    return;
  }
}

}  // namespace

void socketStage(const PuzzleRow& row, rt::Clip& puzzle, const Env& env) {
  const state::MyVar& v = env.ctx.myVar;
  if (allFilled(row, v)) {
    puzzle.gotoAndStop(row.frames.view);
    return;
  }
  for (std::size_t i = 0; i < row.sockets.size(); ++i)
    if (rt::Clip* s = numbered(puzzle, "s", static_cast<int>(i) + 1))
      s->alpha = state::isDone(v, row.sockets[i].flag) ? 1 : 0;
  rt::Clip* mc = puzzle.child("mc1");
  if (!mc) return;
  mc->buttonMode = true;
  const rt::ClipRef ref = puzzle.ref();
  mc->onTap(kSocketHandler, [&row, &env, ref](rt::Clip&) {
    if (const auto p = ref.lock(); p && !p->destroyed()) fill(row, *p, env);
  });
}

}  // namespace puzzles
