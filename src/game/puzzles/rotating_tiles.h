// Rotating tiles: sixteen tiles m1..m16 that together make one picture; each
// starts at its own angle, every tap turns the tapped tile a quarter turn
// clockwise at once, and the puzzle opens when all sixteen stand at exactly
// 0 degrees and the prerequisite holds.
#pragma once

#include <array>

#include "game/puzzles/catalogue.h"
#include "game/puzzles/env.h"
#include "runtime/runtime.h"

namespace puzzles {

// One tile of the backsplash: the angle it shows each time the puzzle view is
// entered, and what part of the windmill picture it carries.
struct TileStart {
  int tile;     // m<tile>, rows of four, m1 top left
  int degrees;  // start angle, in (-180, 180]
  const char* picture;
};
inline constexpr int kTiles = 16;
const std::array<TileStart, kTiles>& tileStarts();

// The puzzle view of the rotating tiles (after the shared part): the start
// angles, every tile turned to its own and armed.
void rotatingTilesView(const PuzzleRow& row, rt::Clip& puzzle, const Env& env);

// Name of a tile's tap handler, and the turn of one tap.
inline constexpr const char* kTileHandler = "FunCall";
inline constexpr int kQuarterTurn = 90;

}  // namespace puzzles
