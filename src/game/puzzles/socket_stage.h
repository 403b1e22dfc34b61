// The socket stage before a puzzle view (frame 2 of the clock-safe and of the
// astronomical clock): four sockets s1..s4 filled one by one with items applied
// to the target area mc1. The clock-safe takes four pieces of the counted item
// in order; the astronomical clock four different items, each into its own
// mount. The sockets' flags live in the state record, so filled sockets stay
// filled; once all four are, the clip moves on to its view.
#pragma once

#include "game/puzzles/catalogue.h"
#include "game/puzzles/env.h"
#include "game/state/my_var.h"
#include "runtime/runtime.h"

namespace puzzles {

// The script of the socket stage (after the shared part has armed Down_btn).
void socketStage(const PuzzleRow& row, rt::Clip& puzzle, const Env& env);

// Each socket the clip shows on its current frame: seen (alpha 1) once filled,
// otherwise not (alpha 0).
void showSockets(const PuzzleRow& row, rt::Clip& puzzle, const state::MyVar& v);

// Name of the target area's tap handler, and how long a socket takes to fade in.
inline constexpr const char* kSocketHandler = "mc1_fun1";
inline constexpr int kSocketFadeMs = 300;

}  // namespace puzzles
