// The thirteen puzzles as data: the clip of each, its kind, the close-up of
// its room that holds it and what a player sees. The puzzles' behaviour is
// built over these rows.
#pragma once

#include <string_view>
#include <vector>

namespace puzzles {

enum class Kind {
  DialLock,
  PathGrid,
  RotatingTiles,
  PressSequence,
  TurntableSwap,
  SocketsAndDials,
  SocketsAndWheels
};

struct PuzzleRow {
  int number;  // k of PuzzleArr[k]
  std::string_view cls;
  std::string_view what;  // what a player sees
  Kind kind;
  int scene;    // the room ...
  int closeup;  // ... and its close-up m<k> whose open view holds the puzzle
};

const std::vector<PuzzleRow>& catalogue();

// "dial lock", "path grid", ... for people reading about the puzzles.
std::string_view kindName(Kind kind);

}  // namespace puzzles
