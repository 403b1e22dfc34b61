// The socket stage before a puzzle view (frame 2 of the clock-safe): four
// sockets s1..s4 filled one by one with pieces of the counted item applied to
// the target area mc1. The sockets' flags live in the state record, so filled
// sockets stay filled; once all four are, the clip moves on to its view.
#pragma once

#include "game/puzzles/catalogue.h"
#include "game/puzzles/env.h"
#include "runtime/runtime.h"

namespace puzzles {

// The script of the socket stage (after the shared part has armed Down_btn).
void socketStage(const PuzzleRow& row, rt::Clip& puzzle, const Env& env);

// Name of the target area's tap handler, and how long a socket takes to fade in.
inline constexpr const char* kSocketHandler = "mc1_fun1";
inline constexpr int kSocketFadeMs = 300;

}  // namespace puzzles
