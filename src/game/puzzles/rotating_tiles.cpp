// The rotating tiles' puzzle view: a tap turns one tile at once, then the
// check counts the tiles standing at exactly 0 degrees.
#include "game/puzzles/rotating_tiles.h"

#include "game/puzzles/life.h"

namespace puzzles {

const std::array<TileStart, kTiles>& tileStarts() {
  static const std::array<TileStart, kTiles> table = {{
      {1, 90, "the sun in the sky"},
      {2, -90, "the upper left sail"},
      {3, -90, "the upper right sail and a cloud"},
      {4, 0, "a cloud and a bird"},
      {5, 180, "the sun's lower rays and two birds"},
      {6, 90, "the left sails and the mill's cap"},
      {7, -90, "the hub, the cap and the right sails"},
      {8, 180, "a cloud and two birds"},
      {9, 180, "the hill's left slope"},
      {10, 90, "the lower left sail and the mill's wall"},
      {11, 0, "the mill's door"},
      {12, -90, "the hill's right slope"},
      {13, 90, "flowers in the grass"},
      {14, 0, "the path and flowers"},
      {15, 90, "the path and a flower"},
      {16, 0, "flowers in the grass"},
  }};
  return table;
}

namespace {

// How many tiles stand at exactly 0 degrees (read from the tiles themselves).
int upright(rt::Clip& puzzle, PuzzleFields& f) {
  int count = 0;
  for (f.i = 1; f.i <= kTiles; ++f.i) {
    const rt::Clip* tile = numbered(puzzle, "m", f.i);
    if (tile && tile->rotation() == 0) ++count;
  }
  return count;
}

void freezeTiles(rt::Clip& puzzle) {
  for (int a = 1; a <= kTiles; ++a) {
    if (rt::Clip* tile = numbered(puzzle, "m", a)) {
      tile->buttonMode = false;
      tile->removeTap(kTileHandler);
    }
  }
}

// DiscountFunDone: the tapped tile turns a quarter at once, then the check.
void DiscountFunDone(const PuzzleRow& row, rt::Clip& puzzle, const Env& env) {
  auto* f = puzzle.as<PuzzleFields>();
  if (!f || f->solved) return;
  const auto tile = f->Dclip.lock();
  if (!tile || tile->destroyed()) return;
  tile->setRotation(tile->rotation() + kQuarterTurn);
  if (upright(puzzle, *f) < kTiles || !mayOpen(row, puzzle, env)) return;
  solve(row, puzzle, env, [&puzzle] { freezeTiles(puzzle); });
}

// FunCall: a tap on a tile.
void FunCall(const PuzzleRow& row, rt::Clip& puzzle, rt::Clip& tile, const Env& env) {
  if (auto* f = puzzle.as<PuzzleFields>()) f->Dclip = tile.ref();
  env.sound.playSound("click");
  DiscountFunDone(row, puzzle, env);
}

}  // namespace

void rotatingTilesView(const PuzzleRow& row, rt::Clip& puzzle, const Env& env) {
  auto* f = puzzle.as<PuzzleFields>();
  if (!f) return;
  f->crctArr.assign(kTiles + 1, 0);  // element 0 is never read
  for (const TileStart& t : tileStarts()) f->crctArr[static_cast<std::size_t>(t.tile)] = t.degrees;
  // DiscountFun: every tile to its start angle, and armed.
  const rt::ClipRef ref = puzzle.ref();
  for (int i = 1; i <= kTiles; ++i) {
    rt::Clip* tile = numbered(puzzle, "m", i);
    if (!tile) continue;
    tile->setRotation(f->crctArr[static_cast<std::size_t>(i)]);
    tile->buttonMode = true;
    tile->onTap(kTileHandler, [&row, &env, ref](rt::Clip& self) {
      if (const auto p = ref.lock(); p && !p->destroyed()) FunCall(row, *p, self, env);
    });
  }
}

}  // namespace puzzles
