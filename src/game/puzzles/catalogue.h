// The thirteen puzzles as data: the clip of each, its kind, the close-up of
// its room that holds it, what a player sees, and everything the shared life
// of a puzzle clip needs: the frames its scripts run on, the prerequisite, the
// solution, the effects of solving and the rewards. The puzzles' behaviour is
// built over these rows.
#pragma once

#include <string_view>
#include <vector>

#include "game/state/progress.h"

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

// The frames a puzzle clip's scripts run on, and the delay between the
// solving tap and the opening run.
struct Frames {
  int view = 2;       // the puzzle view (after a socket stage on frame 2: 3)
  int runFrom = 3;    // the solved clip plays on from here
  int showBack = 3;   // this frame shows the close-up's Down_btn again
  int unlock = 0;     // this frame unlocks input
  int reward = 0;     // the last frame: the opened puzzle with its pick-ups
  int delayMs = 200;  // from the solving tap to the run
};

// What solving does besides the solved flag: a hotspot of a room retired, or
// an item taken out of the bar.
struct Effect {
  int scene = 0;    // > 0: hotspot `hotspot` leaves this room's list
  int hotspot = 0;  //
  int item = 0;     // > 0: this item leaves the bar
};
inline constexpr Effect retire(int scene, int hotspot) {
  return {scene, hotspot, 0};
}
inline constexpr Effect takeOut(int item) {
  return {0, 0, item};
}

// A pick-up of the reward frame: its picture and the item it gives.
struct Reward {
  const char* pt;
  int item;
};

// A socket of a socket stage: the flag that says it is filled and the item
// that fills it.
struct Socket {
  state::Flag flag;
  int item;
};

struct PuzzleRow {
  int number;  // k of PuzzleArr[k]
  std::string_view cls;
  std::string_view what;  // what a player sees
  Kind kind;
  int scene;                        // the room ...
  int closeup;                      // ... and its close-up m<k> whose open view holds the puzzle (K)
  std::string_view opener = "mc1";  // the closed view's control: "mc1" or "rc"
  Frames frames = {};
  state::Condition prerequisite = {};  // all of these, besides the solution; empty: none
  std::vector<Effect> effects = {};    // in this order
  std::vector<Reward> rewards = {};    // armed in this order; two: the pair rule
  std::vector<Socket> sockets = {};    // s1..s4 of the socket stage on frame 2 (before the view)
  // The solution: the target frames of the controls (a dial lock's faces of
  // d1..dN, the turntable's tokens), or the controls in the order they are
  // pressed or joined ("d1d1d2...", "m7m11...").
  std::vector<int> faces = {};
  std::string_view sequence = "";
  bool hint = false;  // the puzzle view has a `hint` shown while the prerequisite holds
};

const std::vector<PuzzleRow>& catalogue();

// The row of puzzle `number`, or nullptr.
const PuzzleRow* puzzleRow(int number);

// The prerequisite holds (a puzzle without one always may open).
bool prerequisiteHolds(const PuzzleRow& row, const state::MyVar& v);

// "dial lock", "path grid", ... for people reading about the puzzles.
std::string_view kindName(Kind kind);

}  // namespace puzzles
