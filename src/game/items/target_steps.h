// The steps of a target that its frame scripts share (inside the items folder only).
#pragma once

#include "game/items/env.h"
#include "game/items/target_table.h"
#include "runtime/clip.h"
#include "runtime/runtime.h"

namespace items {

// Names of the zooming target's tap handlers: rc zooms in, its own Down_btn out.
inline constexpr const char* kZoomInHandler = "rc_Fun";
inline constexpr const char* kZoomOutHandler = "dfun";

// Script of one frame of a target.
void targetFrame(const TargetRow& row, int frame, rt::Clip& target, const Env& env);

// Frame 1 of a zooming target, the small view: the used look, rc armed.
void smallView(const TargetRow& row, rt::Clip& target, const Env& env);
// The zooming target's own Down_btn returns to the small view.
void armZoomOut(rt::Clip& target);

// Frame 1 of a target with slot clips: the filled slots hidden, the empty ones
// armed; once all are filled, on to its first step.
void slotsFrame(const TargetRow& row, rt::Clip& target, const Env& env);
// The slot clips' frame scripts and fields.
void registerSlots(rt::ScriptRegistry& scripts, const TargetRow& row, const Env& env);

}  // namespace items
