// The turntable swap: the places and the tray each keep their own selection
// and read the other's; an exchange waits a moment with input locked, and the
// check follows every exchange. Turning clears every selection first.
#include "game/puzzles/turntable.h"

#include <memory>
#include <optional>
#include <string>

#include "game/puzzles/life.h"

namespace puzzles {

namespace {

// A selected place or carrier glows yellow.
const rt::Glow kSelectGlow{.color = rt::Color::rgb(0xffff00), .blur = 4, .strength = 3};

// One side's selection: the selected piece, the piece of the other side paired
// with it for an exchange this side started, and the piece tapped last.
struct Side {
  rt::ClipRef temp;
  rt::ClipRef secondclip;
  rt::ClipRef clip;
};

// The puzzle clip's fields: the places' side.
struct RingFields : PuzzleFields {
  Side side;
};

// The tray's fields: the carriers' side and their start (both empty).
struct TrayFields : rt::Behavior {
  std::vector<int> frmArr;
  Side side;
};

rt::Clip* live(const rt::ClipRef& ref) {
  const auto c = ref.lock();
  return c && !c->destroyed() ? c.get() : nullptr;
}

// One side as the taps see it: its clip, its selection, how many pieces it
// has and how long an exchange it starts waits.
struct View {
  rt::Clip* clip = nullptr;
  Side* side = nullptr;
  int count = 0;
  int delayMs = 0;
  bool ring = false;
};

View ringOf(rt::Clip& puzzle) {
  auto* f = puzzle.as<RingFields>();
  return {&puzzle, f ? &f->side : nullptr, kPlaces, kRingExchangeMs, true};
}

View trayOf(rt::Clip& puzzle) {
  rt::Clip* tray = puzzle.child(kTrayChild);
  auto* f = tray ? tray->as<TrayFields>() : nullptr;
  return {tray, f ? &f->side : nullptr, kCarriers, kTrayExchangeMs, false};
}

bool usable(const View& v) {
  return v.clip && v.side;
}

// A piece is selected exactly while it glows.
bool selected(const rt::Clip& piece) {
  return piece.glow.has_value();
}
void mark(rt::Clip& piece, bool on) {
  piece.glow = on ? std::optional<rt::Glow>(kSelectGlow) : std::nullopt;
}

void deselectAll(const View& v) {
  for (int n = 1; n <= v.count; ++n)
    if (rt::Clip* p = numbered(*v.clip, "m", n)) mark(*p, false);
}

void clear(Side& s) {
  s.temp.reset();
  s.secondclip.reset();
}

// A pair that may not exchange: nothing stays selected on either side.
void abandon(const View& ring, const View& tray) {
  deselectAll(ring);
  deselectAll(tray);
  clear(*ring.side);
  clear(*tray.side);
}

// The carrier faces the place: one of the tray's sensors lies over the
// carrier, and the carrier's own sensor over the place (bounding rectangles on
// the stage, as they stand at the tap).
bool facing(rt::Clip& tray, rt::Clip& carrier, rt::Clip& place) {
  rt::Clip* s1 = tray.child("s1");
  rt::Clip* s2 = tray.child("s2");
  rt::Clip* own = carrier.child("s1");
  const bool onTray = (s1 && s1->hitTestObject(carrier)) || (s2 && s2->hitTestObject(carrier));
  return onTray && own && own->hitTestObject(place);
}

// checkFun: the places hold the row's cups.
void check(const PuzzleRow& row, rt::Clip& puzzle, const Env& env) {
  for (int n = 1; n <= kPlaces; ++n) {
    const rt::Clip* p = numbered(puzzle, "m", n);
    if (!p || p->currentFrame() != row.faces[static_cast<std::size_t>(n - 1)]) return;
  }
  if (!mayOpen(row, puzzle, env)) return;
  solve(row, puzzle, env, [] {});  // the input lock alone keeps the pieces still
}

// endFun: the cup moves from the full piece to the empty one of the pair the
// side `starter` decided on; `fmMine` and `fmTheirs` are what each held then.
void exchange(const PuzzleRow& row, rt::Clip& puzzle, const Env& env, bool ringStarted, int fmMine,
              int fmTheirs) {
  const View ring = ringOf(puzzle);
  const View tray = trayOf(puzzle);
  if (!usable(ring) || !usable(tray)) return;
  const View& own = ringStarted ? ring : tray;
  rt::Clip* mine = live(own.side->temp);
  rt::Clip* theirs = live(own.side->secondclip);
  if (mine && theirs) {
    mark(*mine, false);
    mark(*theirs, false);
    mine->gotoAndStop(fmTheirs);
    theirs->gotoAndStop(fmMine);
  }
  clear(*ring.side);
  clear(*tray.side);
  env.ctx.input.EnabledFunc();
  check(row, puzzle, env);
}

// fun1 of either side: `own` is the side of the tapped piece.
void tapPiece(const PuzzleRow& row, rt::Clip& puzzle, const Env& env, rt::Clip& piece, bool ringSide) {
  const View ring = ringOf(puzzle);
  const View tray = trayOf(puzzle);
  if (!usable(ring) || !usable(tray)) return;
  const View& own = ringSide ? ring : tray;
  const View& other = ringSide ? tray : ring;
  Side& s = *own.side;
  s.clip = piece.ref();
  if (selected(piece)) {  // a second tap: this side lets go, the other keeps its own
    deselectAll(own);
    clear(s);
    return;
  }
  if (!live(s.temp)) {
    mark(piece, true);
    s.temp = piece.ref();
  }
  rt::Clip* mine = live(s.temp);
  rt::Clip* theirs = live(other.side->temp);
  if (!mine || !theirs || live(s.secondclip)) return;
  const bool mineEmpty = mine->currentFrame() == kEmpty;
  const bool theirsEmpty = theirs->currentFrame() == kEmpty;
  if (mineEmpty && theirsEmpty) return;  // both stay selected
  rt::Clip& carrier = ringSide ? *theirs : *mine;
  rt::Clip& place = ringSide ? *mine : *theirs;
  if (mineEmpty == theirsEmpty || !facing(*tray.clip, carrier, place)) {
    abandon(ring, tray);
    return;
  }
  s.secondclip = theirs->ref();
  mark(*theirs, true);
  const int fmMine = mine->currentFrame();
  const int fmTheirs = theirs->currentFrame();
  env.ctx.input.DisabledFunc();
  const rt::ClipRef ref = puzzle.ref();
  context::InputLock& input = env.ctx.input;
  // The wait ends the input lock even if the puzzle is gone by then.
  env.ctx.runtime.setTimeout(own.delayMs, [&row, &env, &input, ref, ringSide, fmMine, fmTheirs] {
    input.EnabledFunc();
    if (rt::Clip* p = live(ref)) exchange(row, *p, env, ringSide, fmMine, fmTheirs);
  });
}

// but_fun1: every selection cleared, then a quarter turn clockwise with input
// locked until it ends.
void turn(rt::Clip& puzzle, const Env& env) {
  const View ring = ringOf(puzzle);
  const View tray = trayOf(puzzle);
  if (!usable(ring) || !usable(tray)) return;
  env.ctx.input.DisabledFunc();
  deselectAll(ring);
  deselectAll(tray);
  clear(*ring.side);
  tray.side->temp.reset();
  env.ctx.runtime.tween(*tray.clip, rt::TweenProp::Rotation, tray.clip->rotation() + 90, kTurnMs);
  // endFun11, on a timer that ends with the turn, so that the lock ends even
  // if the tray is gone before it.
  context::InputLock& input = env.ctx.input;
  env.ctx.runtime.setTimeout(kTurnMs, [&input] { input.EnabledFunc(); });
}

template <class F>
void arm(rt::Clip& control, const char* handler, rt::Clip& puzzle, F f) {
  control.buttonMode = true;
  const rt::ClipRef ref = puzzle.ref();
  control.onTap(handler, [ref, f](rt::Clip& self) {
    if (rt::Clip* p = live(ref)) f(*p, self);
  });
}

// The tray's MoveFun1: both carriers empty and armed.
void trayMoveFun1(const PuzzleRow& row, rt::Clip& tray, const Env& env) {
  rt::Clip* puzzle = tray.parent();
  if (!puzzle) return;
  for (int n = 1; n <= kCarriers; ++n) {
    rt::Clip* c = numbered(tray, "m", n);
    if (!c) continue;
    c->gotoAndStop(kEmpty);
    mark(*c, false);
    arm(*c, kPieceHandler, *puzzle,
        [&row, &env](rt::Clip& p, rt::Clip& self) { tapPiece(row, p, env, self, false); });
  }
}

// The script of the tray's frame 1, when the tray is made.
void trayFrame1(const PuzzleRow& row, rt::Clip& tray, const Env& env) {
  tray.stop();
  if (auto* f = tray.as<TrayFields>()) {
    f->frmArr.assign(kCarriers + 1, kEmpty);
    f->frmArr[0] = 0;  // element 0 is never read
    f->side = {};
  }
  trayMoveFun1(row, tray, env);
}

}  // namespace

void turntableView(const PuzzleRow& row, rt::Clip& puzzle, const Env& env) {
  if (auto* f = puzzle.as<RingFields>()) {
    f->side = {};
    f->crctArr.assign(1, 0);  // frmArr: the places' start, cups 1..4
    for (int n = 1; n <= kPlaces; ++n) f->crctArr.push_back(n);
  }
  // MoveFun1.
  if (rt::Clip* tray = puzzle.child(kTrayChild))
    for (int n = 1; n <= kCarriers; ++n)
      if (rt::Clip* c = numbered(*tray, "m", n)) {
        c->gotoAndStop(kEmpty);
        mark(*c, false);
      }
  for (int n = 1; n <= kPlaces; ++n) {
    rt::Clip* p = numbered(puzzle, "m", n);
    if (!p) continue;
    p->gotoAndStop(n);
    mark(*p, false);
    arm(*p, kPieceHandler, puzzle,
        [&row, &env](rt::Clip& pz, rt::Clip& self) { tapPiece(row, pz, env, self, true); });
  }
  if (rt::Clip* b = puzzle.child(kTurnChild))
    arm(*b, kTurnHandler, puzzle, [&env](rt::Clip& pz, rt::Clip&) { turn(pz, env); });
}

void registerTurntable(rt::ScriptRegistry& scripts, const PuzzleRow& row, const Env& env) {
  registerLife(scripts, row, env, turntableView, [] { return std::make_unique<RingFields>(); });
  scripts.behavior(kTrayClass, [](rt::Clip&) { return std::make_unique<TrayFields>(); });
  scripts.on(kTrayClass, 1, [&row, &env](rt::Clip& tray) { trayFrame1(row, tray, env); });
}

}  // namespace puzzles
