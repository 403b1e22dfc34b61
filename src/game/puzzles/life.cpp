// The shared life of a puzzle clip, driven by its catalogue row.
#include "game/puzzles/life.h"

#include <memory>
#include <string>

#include "game/puzzles/socket_stage.h"
#include "game/scenes/clip_state.h"
#include "game/state/list_removal.h"
#include "game/state/progress.h"

namespace puzzles {

namespace {

void showCloseupBack(rt::Clip& puzzle, bool shown) {
  if (rt::Clip* back = closeupBack(puzzle)) back->visible = shown;
}

// The opener leads in: the close-up can no longer be closed, the puzzle's own
// Down_btn leads back.
void open(rt::Clip& puzzle) {
  showCloseupBack(puzzle, false);
  puzzle.gotoAndStop(2);
}

// Taps on a child of the puzzle reach the puzzle while it lives.
template <class F>
void armTap(rt::Clip& puzzle, rt::Clip& control, const std::string& handler, F f) {
  control.buttonMode = true;
  const rt::ClipRef ref = puzzle.ref();
  control.onTap(handler, [ref, f](rt::Clip&) {
    if (const auto p = ref.lock(); p && !p->destroyed()) f(*p);
  });
}

void closedView(const PuzzleRow& row, rt::Clip& puzzle, const Env& env) {
  puzzle.stop();
  if (state::isDone(env.ctx.myVar, state::solved(row.number))) {
    puzzle.gotoAndStop(row.frames.reward);
    return;
  }
  showSockets(row, puzzle, env.ctx.myVar);  // the astronomical clock's mounts show on it too
  const std::string opener(row.opener);
  if (rt::Clip* c = puzzle.child(opener)) armTap(puzzle, *c, opener + "_Fun", open);
}

// The socket stage before the view: its sockets stay filled across visits.
void socketView(const PuzzleRow& row, rt::Clip& puzzle, const Env& env) {
  puzzle.stop();
  if (rt::Clip* b = puzzle.child(kBackChild)) armTap(puzzle, *b, kBackHandler, backToClosedView);
  socketStage(row, puzzle, env);
}

void puzzleView(const PuzzleRow& row, rt::Clip& puzzle, const Env& env, const ViewSetUp& setUp) {
  puzzle.stop();
  if (auto* f = puzzle.as<PuzzleFields>()) {  // nothing of an earlier visit
    f->crctArr.clear();
    f->Dclip.reset();
    f->i = 0;
    f->str1.clear();
    f->str.clear();
    f->solved = false;
    f->con.reset();
    f->secondclip.reset();
    f->temp.reset();
  }
  if (rt::Clip* b = puzzle.child(kBackChild)) armTap(puzzle, *b, kBackHandler, backToClosedView);
  setUp(row, puzzle, env);
}

// Each reward picture is hidden once taken, otherwise armed; taking the last
// of them retires the close-up's hotspot.
void rewardFrame(const PuzzleRow& row, rt::Clip& puzzle, const Env& env) {
  puzzle.stop();
  for (const Reward& r : row.rewards) {
    items::PickupSpec pick{
        .pt = r.pt, .item = r.item, .follow = items::FollowUp::RetireHotspot, .hotspot = row.closeup};
    for (const Reward& other : row.rewards)
      if (other.item != r.item) {
        pick.follow = items::FollowUp::PairRule;
        pick.pairItem = other.item;
      }
    showCloseupBack(puzzle, true);
    items::armPickup(env.items, puzzle, pick);
  }
}

void runFrame(const PuzzleRow& row, int frame, rt::Clip& puzzle, const Env& env, const ViewSetUp& setUp) {
  const Frames& fr = row.frames;
  if (frame == 1) {
    closedView(row, puzzle, env);
    return;
  }
  if (frame == fr.reward) {
    rewardFrame(row, puzzle, env);
    return;
  }
  if (frame == 2 && !row.sockets.empty()) {
    socketView(row, puzzle, env);
    return;
  }
  if (frame == fr.view) puzzleView(row, puzzle, env, setUp);
  if (frame == fr.showBack) showCloseupBack(puzzle, true);
  if (frame == fr.unlock) env.ctx.input.EnabledFunc();
}

void applyEffects(const PuzzleRow& row, const Env& env, bool hotspots, bool items) {
  state::MyVar& v = env.ctx.myVar;
  for (const Effect& e : row.effects) {
    if (hotspots && e.scene > 0)
      if (state::List* list = v.hotspots(e.scene)) state::spliceValue(e.hotspot, *list);
    if (items && e.item > 0) {
      env.bar.PanelSpliceFun(e.item);
      env.bar.loopFun();
    }
  }
}

}  // namespace

// Nothing of the visit stays.
void backToClosedView(rt::Clip& puzzle) {
  showCloseupBack(puzzle, true);
  puzzle.gotoAndStop(1);
}

rt::Clip* closeupBack(rt::Clip& puzzle) {
  rt::Clip* closeup = puzzle.parent() ? scenes::closeupOf(*puzzle.parent()) : nullptr;
  return closeup ? closeup->child(kBackChild) : nullptr;
}

rt::Clip* numbered(rt::Clip& clip, const char* prefix, int i) {
  return clip.child(prefix + std::to_string(i));
}

bool mayOpen(const PuzzleRow& row, rt::Clip& puzzle, const Env& env) {
  if (prerequisiteHolds(row, env.ctx.myVar)) return true;
  env.ctx.motion.notYet(puzzle);
  return false;
}

void solve(const PuzzleRow& row, rt::Clip& puzzle, const Env& env, const std::function<void()>& freeze,
           SolveOrder order) {
  const bool clueFirst = order == SolveOrder::ClueFirst;
  if (clueFirst) applyEffects(row, env, false, true);
  state::setDone(env.ctx.myVar, state::solved(row.number));
  env.ctx.input.DisabledFunc();
  applyEffects(row, env, true, !clueFirst);
  if (auto* f = puzzle.as<PuzzleFields>()) f->solved = true;
  freeze();
  const rt::ClipRef ref = puzzle.ref();
  const int from = row.frames.runFrom;
  env.ctx.runtime.setTimeout(
      row.frames.delayMs,
      [ref, from] {
        const auto p = ref.lock();
        if (!p || p->destroyed()) return;
        // A run that starts on the frame already shown plays on from it, without
        // running its script again.
        if (p->currentFrame() == from) {
          p->play();
        } else {
          p->gotoAndPlay(from);
        }
      },
      ref);
}

void registerLife(rt::ScriptRegistry& scripts, const PuzzleRow& row, const Env& env, ViewSetUp setUp,
                  FieldsFactory fields) {
  const std::string cls(row.cls);
  scripts.behavior(cls, [fields](rt::Clip&) -> std::unique_ptr<rt::Behavior> {
    if (fields) return fields();
    return std::make_unique<PuzzleFields>();
  });
  const Frames& fr = row.frames;
  for (int f : {1, row.sockets.empty() ? fr.view : 2, fr.view, fr.showBack, fr.unlock, fr.reward})
    scripts.on(cls, f, [&row, f, &env, setUp](rt::Clip& c) { runFrame(row, f, c, env, setUp); });
}

}  // namespace puzzles
