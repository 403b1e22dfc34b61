// The close-ups' common frame scripts: frame 1 picks the closed appearance from
// the state record, frame 2 arms the way back, the finished frame hides the
// items already taken.
#pragma once

#include "game/scenes/closeup_table.h"
#include "runtime/runtime.h"

namespace scenes {

// Name under which a close-up's Down_btn holds its tap handler.
inline constexpr const char* kDownHandler = "dfun";

// Registers the frame scripts and the per-instance state of every close-up class.
void registerCloseups(rt::ScriptRegistry& scripts, const Env& env);

// The script of one frame of a close-up of this row; false when it moved the
// close-up on to another frame. A class that is both a close-up and something
// more (Symbol154_599, its own item-use target) can register its own script for
// a frame and call this first: runCloseupFrame(*closeupRow(cls), 1, clip, env).
bool runCloseupFrame(const CloseupRow& row, int frame, rt::Clip& closeup, const Env& env);

// Tap on a close-up's Down_btn: the "Button" sound, MyVar.down_num = 0 and the
// scene controller closes the close-up.
void dfun(rt::Clip& downButton, const Env& env);

}  // namespace scenes
