// The puzzles of the house.
#include "game/puzzles/catalogue.h"

namespace puzzles {

using state::opened;
using state::part;
using state::piece;
using state::used;

// Holds the puzzles' data as one constant table and answers lookups on it. The table is built on
// the first call, and later calls return the same object, so a reference or pointer to a row stays
// valid while the game runs. Callers depend on that: the dial locks' tap handlers keep a reference
// to their row long after the view was set up. puzzleRow finds a row by its number,
// prerequisiteHolds tests a row's flags against the player's progress, and kindName turns a row's
// kind into text.
const std::vector<PuzzleRow>& catalogue() {
  // Fields must be named in the order PuzzleRow declares them, and one left out keeps its default,
  // so row 8 has no prerequisite and no effects. In a dial lock the length of faces is also the
  // number of dials: row 3's {2, 5, 7, 9} makes d1 to d4 the dials and opens with d1 on frame 2
  // and d4 on frame 9. Dials only count up and stop at their last frame, so a face beyond it could
  // not be reached. scene and closeup must match the art: row 1 is looked for in close-up m2 of
  // scene 1, and a mismatch is reported.
  static const std::vector<PuzzleRow> table = {
      {.number = 1,
       .cls = "Symbol17_84",
       .what = "sun-and-moon box with a red and a blue button",
       .kind = Kind::PressSequence,
       .scene = 1,
       .closeup = 2,
       .frames = {.unlock = 29, .reward = 30},
       .prerequisite = {part(3)},
       .effects = {takeOut(31)},
       .rewards = {{"pt1", 3}, {"pt2", 1}},
       .sequence = "d1d1d2d2d2d2"},
      {.number = 2,
       .cls = "Symbol95_540",
       .what = "sixteen tiles of a windmill picture",
       .kind = Kind::RotatingTiles,
       .scene = 5,
       .closeup = 3,
       .frames = {.unlock = 19, .reward = 20},
       .prerequisite = {opened(14)},
       .effects = {takeOut(21)},
       .rewards = {{"pt2", 8}}},
      {.number = 3,
       .cls = "Symbol43_579",
       .what = "desk drawer's four suit dials",
       .kind = Kind::DialLock,
       .scene = 4,
       .closeup = 1,
       .frames = {.unlock = 19, .reward = 20},
       .prerequisite = {opened(11)},
       .effects = {retire(5, 1)},
       .rewards = {{"pt2", 15}},
       .faces = {2, 5, 7, 9}},
      {.number = 4,
       .cls = "Symbol125_588",
       .what = "hall-stand cabinet's four dials",
       .kind = Kind::DialLock,
       .scene = 7,
       .closeup = 3,
       .frames = {.unlock = 21, .reward = 22},
       .prerequisite = {opened(5), opened(2)},
       .effects = {retire(1, 3), retire(2, 4)},
       .rewards = {{"pt2", 18}},
       .faces = {4, 3, 2, 5},
       .hint = true},
      {.number = 5,
       .cls = "Symbol90_661",
       .what = "music chest's eight dials",
       .kind = Kind::DialLock,
       .scene = 6,
       .closeup = 1,
       .frames = {.unlock = 19, .reward = 20},
       .prerequisite = {used(6)},
       .effects = {retire(5, 4)},
       .rewards = {{"pt2", 21}},
       .faces = {2, 3, 4, 5, 5, 4, 6, 7},
       .hint = true},
      {.number = 6,
       .cls = "Symbol52_722",
       .what = "lock box's three dials",
       .kind = Kind::DialLock,
       .scene = 1,
       .closeup = 5,
       .frames = {.unlock = 14, .reward = 15},
       .prerequisite = {opened(13)},
       .effects = {takeOut(41)},
       .rewards = {{"pt2", 24}, {"pt1", 25}},
       .faces = {2, 1, 3}},
      // The dials follow the socket stage on frame 2, and the run plays on from
      // the dial view itself.
      {.number = 7,
       .cls = "Symbol74_780",
       .what = "clock-safe's four gear sockets and four dials",
       .kind = Kind::SocketsAndDials,
       .scene = 3,
       .closeup = 1,
       .opener = "rc",
       .frames = {.view = 3, .runFrom = 3, .showBack = 4, .unlock = 20, .reward = 21},
       .prerequisite = {opened(4)},
       .effects = {retire(2, 2)},
       .rewards = {{"pt2", 7}},
       .sockets = {{piece(7), 16}, {piece(8), 16}, {piece(9), 16}, {piece(10), 16}},
       .faces = {4, 2, 3, 1},
       .hint = true},
      {.number = 8,
       .cls = "Symbol156copy_806",
       .what = "tea trolley's rotating tray of tokens",
       .kind = Kind::TurntableSwap,
       .scene = 3,
       .closeup = 3,
       .frames = {.unlock = 13, .reward = 14},
       .rewards = {{"pt2", 33}},
       .faces = {4, 3, 2, 1}},
      {.number = 9,
       .cls = "Symbol151_866",
       .what = "wall safe's four dials",
       .kind = Kind::DialLock,
       .scene = 4,
       .closeup = 4,
       .frames = {.unlock = 14, .reward = 15},
       .prerequisite = {used(11)},
       .effects = {takeOut(30)},
       .rewards = {{"pt2", 34}},
       .faces = {3, 1, 2, 4}},
      {.number = 10,
       .cls = "Symbol68_645",
       .what = "astronomical clock's four mounts and two linked wheels",
       .kind = Kind::SocketsAndWheels,
       .scene = 3,
       .closeup = 4,
       .opener = "rc",
       .frames = {.view = 3, .runFrom = 4, .showBack = 4, .unlock = 20, .reward = 21, .delayMs = 300},
       .prerequisite = {opened(12)},
       .effects = {takeOut(32)},
       .rewards = {{"pt2", 4}},
       .sockets = {{used(25), 25}, {used(3), 3}, {used(23), 23}, {used(24), 24}}},
      {.number = 11,
       .cls = "Symbol58_834",
       .what = "string-art board's sixteen studs",
       .kind = Kind::PathGrid,
       .scene = 7,
       .closeup = 2,
       .frames = {.runFrom = 4, .showBack = 4, .unlock = 19, .reward = 20},
       .prerequisite = {opened(3)},
       .effects = {retire(2, 1)},
       .rewards = {{"pt2", 22}},
       .sequence = "m7m11m10m6m2m3m4m8m12m16m15m14m13m9m5m1"},
      {.number = 12,
       .cls = "Symbol130_714",
       .what = "tool cabinet's red and blue push-buttons",
       .kind = Kind::PressSequence,
       .scene = 2,
       .closeup = 3,
       .frames = {.unlock = 14, .reward = 15},
       .prerequisite = {used(18)},
       .effects = {retire(4, 3)},
       .rewards = {{"pt1", 17}},
       .sequence = "d1d1d2d2d2d2d2"},
      {.number = 13,
       .cls = "Symbol177copy_121",
       .what = "jewellery box's four dials",
       .kind = Kind::DialLock,
       .scene = 6,
       .closeup = 6,
       .frames = {.unlock = 14, .reward = 15},
       .prerequisite = {opened(17)},
       .rewards = {{"pt2", 36}},
       .faces = {4, 1, 2, 3},
       .hint = true},
  };
  return table;
}

// Searches by the row's number, not its position, so number 1 gives the first row although its
// index is 0. The caller doesn't own the row and must check for nullptr.
const PuzzleRow* puzzleRow(int number) {
  // The loop variable has to be a reference: with a copy, the returned address would dangle.
  for (const PuzzleRow& r : catalogue())
    if (r.number == number) return &r;
  // Reached for a number no row carries, such as 0 or 14.
  return nullptr;
}

// Tests only the flags, not the solution. A dial lock asks this after each tap that leaves all
// dials on target, and once per view to decide its hint.
bool prerequisiteHolds(const PuzzleRow& row, const state::MyVar& v) {
  // The empty test comes first, so a row without a prerequisite, like row 8, passes without
  // consulting the progress flags.
  return row.prerequisite.empty() || state::holds(v, row.prerequisite);
}

// The names are string literals, so the returned view never dangles.
std::string_view kindName(Kind kind) {
  // There is no default case, which lets a compiler warn when a new Kind has no name here.
  switch (kind) {
    case Kind::DialLock:
      return "dial lock";
    case Kind::PathGrid:
      return "path grid";
    case Kind::RotatingTiles:
      return "rotating tiles";
    case Kind::PressSequence:
      return "press-sequence lock";
    case Kind::TurntableSwap:
      return "turntable swap";
    case Kind::SocketsAndDials:
      return "socket stage, then a dial lock";
    case Kind::SocketsAndWheels:
      return "socket stage, then linked wheels";
  }
  // Only a value outside the enumerators gets here.
  return "";
}

}  // namespace puzzles
