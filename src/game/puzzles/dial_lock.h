// Dial locks: a row of dials d1..dN, each tap moving one dial one face on; the
// lock opens when every dial shows its target face and the prerequisite holds.
#pragma once

#include "game/puzzles/catalogue.h"
#include "game/puzzles/env.h"
#include "runtime/runtime.h"

namespace puzzles {

// The puzzle view of a dial lock (the script of its view frame, after the
// shared part): the target table, the hint, the dials armed.
void dialLockView(const PuzzleRow& row, rt::Clip& puzzle, const Env& env);

// Name of a dial's tap handler.
inline constexpr const char* kDialHandler = "FunCall";

}  // namespace puzzles
