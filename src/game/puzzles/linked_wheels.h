// The linked wheels (the astronomical clock, after its socket stage): two
// rings r1, r2, each with a red arrow. A tap turns the tapped ring a quarter
// turn clockwise and the other a quarter turn back; both start with the arrow
// down (180 degrees) and the clock opens when both point up (0) and the
// prerequisite holds. Solving takes the clue item out of the bar before the
// solved flag is written.
#pragma once

#include "game/puzzles/catalogue.h"
#include "game/puzzles/env.h"
#include "runtime/runtime.h"

namespace puzzles {

inline constexpr const char* kWheelHandler = "mFun1";
inline constexpr int kWheels = 2;
inline constexpr int kWheelStart = 180;  // degrees: the arrows point down
inline constexpr int kWheelTurnMs = 300;

// The behaviour of the puzzle clip (its fields count the turn's ends).
void registerLinkedWheels(rt::ScriptRegistry& scripts, const PuzzleRow& row, const Env& env);

// The wheel view's script (after the shared part): both wheels back to their
// start, armed.
void linkedWheelsView(const PuzzleRow& row, rt::Clip& puzzle, const Env& env);

}  // namespace puzzles
