// The socket stage: pieces of the counted item go into the sockets in order;
// different items each into the socket made for it.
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

// The socket fades in with input locked; its end is fadeFun21 / fadeFun2.
void fadeIn(const PuzzleRow& row, rt::Clip& puzzle, const Env& env, std::size_t index) {
  env.ctx.input.DisabledFunc();
  rt::Clip* socket = numbered(puzzle, "s", static_cast<int>(index) + 1);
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
}

// Every socket takes the same item: pieces of the counted one.
bool counted(const PuzzleRow& row) {
  return std::all_of(row.sockets.begin(), row.sockets.end(),
                     [](const Socket& s) { return s.item == items::kCountedItem; });
}

// mc1_fun1 of the clock-safe: with the counted item selected, the first empty
// socket takes a piece.
void fillWithPiece(const PuzzleRow& row, rt::Clip& puzzle, const Env& env) {
  state::MyVar& v = env.ctx.myVar;
  rt::Clip* icon = env.bar.icon(items::kCountedItem);
  if (!icon || icon->currentFrame() != 2) return;
  env.bar.panMdFun();  // the selection's slots go back to frame 1
  for (std::size_t i = 0; i < row.sockets.size(); ++i) {
    if (state::isDone(v, row.sockets[i].flag)) continue;
    state::setDone(v, row.sockets[i].flag);
    --v.BlackCount;
    env.bar.BtextFun();
    icon->gotoAndStop(1);
    fadeIn(row, puzzle, env, i);
    return;
  }
}

// mc1_fun1 of the astronomical clock: the socket of the first selected item,
// tested in the sockets' order, takes it; the item leaves the bar.
void fillWithItem(const PuzzleRow& row, rt::Clip& puzzle, const Env& env) {
  for (std::size_t i = 0; i < row.sockets.size(); ++i) {
    rt::Clip* icon = env.bar.icon(row.sockets[i].item);
    if (!icon || icon->currentFrame() != 2) continue;
    state::setDone(env.ctx.myVar, row.sockets[i].flag);
    icon->gotoAndStop(1);
    env.bar.coomonremo();
    fadeIn(row, puzzle, env, i);
    return;
  }
}

void fill(const PuzzleRow& row, rt::Clip& puzzle, const Env& env) {
  if (counted(row)) {
    fillWithPiece(row, puzzle, env);
  } else {
    fillWithItem(row, puzzle, env);
  }
}

}  // namespace

void showSockets(const PuzzleRow& row, rt::Clip& puzzle, const state::MyVar& v) {
  for (std::size_t i = 0; i < row.sockets.size(); ++i)
    if (rt::Clip* s = numbered(puzzle, "s", static_cast<int>(i) + 1))
      s->alpha = state::isDone(v, row.sockets[i].flag) ? 1 : 0;
}

void socketStage(const PuzzleRow& row, rt::Clip& puzzle, const Env& env) {
  const state::MyVar& v = env.ctx.myVar;
  if (allFilled(row, v)) {
    puzzle.gotoAndStop(row.frames.view);
    return;
  }
  showSockets(row, puzzle, v);
  rt::Clip* mc = puzzle.child("mc1");
  if (!mc) return;
  mc->buttonMode = true;
  const rt::ClipRef ref = puzzle.ref();
  mc->onTap(kSocketHandler, [&row, &env, ref](rt::Clip&) {
    if (const auto p = ref.lock(); p && !p->destroyed()) fill(row, *p, env);
  });
}

}  // namespace puzzles
