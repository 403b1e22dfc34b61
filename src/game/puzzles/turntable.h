// The turntable swap (the tea trolley): four cup places m1..m4 round a tray
// `rot` that turns by quarter turns and carries two saucers, its carriers m1
// and m2. A cup moves between a place and the carrier that faces it when one
// of each is selected and exactly one of the two is empty; the turn button
// but1 brings the carriers to other places. Solved when the places hold the
// cups the row names, whatever the carriers hold and wherever the tray stands.
#pragma once

#include "game/puzzles/catalogue.h"
#include "game/puzzles/env.h"
#include "runtime/runtime.h"

namespace puzzles {

// The tray's own class, placed in the puzzle view as `rot`.
inline constexpr const char* kTrayClass = "Symbol5copy6_810";
inline constexpr const char* kTrayChild = "rot";
inline constexpr const char* kTurnChild = "but1";
inline constexpr int kPlaces = 4;    // m1..m4 of the puzzle view
inline constexpr int kCarriers = 2;  // m1, m2 of the tray
inline constexpr int kEmpty = 5;     // the frame of an empty place or carrier

// Handlers: a place's or a carrier's tap, the turn button's.
inline constexpr const char* kPieceHandler = "fun1";
inline constexpr const char* kTurnHandler = "but_fun1";

// How long an exchange waits, started from the places' side (a carrier
// selected first, the place tapped last) or from the tray's, and how long a
// quarter turn takes.
inline constexpr int kRingExchangeMs = 200;
inline constexpr int kTrayExchangeMs = 300;
inline constexpr int kTurnMs = 300;

// The behaviour of the puzzle clip and of its tray.
void registerTurntable(rt::ScriptRegistry& scripts, const PuzzleRow& row, const Env& env);

// The puzzle view's script (after the shared part): the cups back on their
// places, the carriers empty, nothing selected.
void turntableView(const PuzzleRow& row, rt::Clip& puzzle, const Env& env);

}  // namespace puzzles
