// The puzzles of the house.
#include "game/puzzles/catalogue.h"

namespace puzzles {

const std::vector<PuzzleRow>& catalogue() {
  static const std::vector<PuzzleRow> table = {
      {1, "Symbol17_84", "sun-and-moon box with a red and a blue button", Kind::PressSequence, 1, 2},
      {2, "Symbol95_540", "sixteen tiles of a windmill picture", Kind::RotatingTiles, 5, 3},
      {3, "Symbol43_579", "desk drawer's four suit dials", Kind::DialLock, 4, 1},
      {4, "Symbol125_588", "hall-stand cabinet's four dials", Kind::DialLock, 7, 3},
      {5, "Symbol90_661", "music chest's eight dials", Kind::DialLock, 6, 1},
      {6, "Symbol52_722", "lock box's three dials", Kind::DialLock, 1, 5},
      {7, "Symbol74_780", "clock-safe's four gear sockets and four dials", Kind::SocketsAndDials, 3, 1},
      {8, "Symbol156copy_806", "tea trolley's rotating tray of tokens", Kind::TurntableSwap, 3, 3},
      {9, "Symbol151_866", "wall safe's four dials", Kind::DialLock, 4, 4},
      {10, "Symbol68_645", "astronomical clock's four mounts and two linked wheels", Kind::SocketsAndWheels,
       3, 4},
      {11, "Symbol58_834", "string-art board's sixteen studs", Kind::PathGrid, 7, 2},
      {12, "Symbol130_714", "tool cabinet's red and blue push-buttons", Kind::PressSequence, 2, 3},
      {13, "Symbol177copy_121", "jewellery box's four dials", Kind::DialLock, 6, 6},
  };
  return table;
}

std::string_view kindName(Kind kind) {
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
  return "";
}

}  // namespace puzzles
