// Press-sequence locks: two buttons d1 and d2; every press adds the pressed
// button's name to the entered text, which only grows; the lock opens when the
// text is the catalogue's sequence and the prerequisite holds.
#pragma once

#include "game/puzzles/catalogue.h"
#include "game/puzzles/env.h"
#include "runtime/runtime.h"

namespace puzzles {

// The puzzle view of a press-sequence lock (after the shared part): the
// sequence, the entered text emptied, both buttons armed.
void pressSequenceView(const PuzzleRow& row, rt::Clip& puzzle, const Env& env);

// Name of a button's tap handler, and how long a press shows (input locked).
inline constexpr const char* kButtonHandler = "FunCall";
inline constexpr int kPressMs = 200;

}  // namespace puzzles
