// The close-up frame scripts that are more than a flag and a jump: the
// grandfather clock's animation and the front door's end sequence.
#pragma once

#include "game/scenes/env.h"
#include "runtime/clip.h"

namespace scenes::hooks {

// Symbol208_558 frame 25: the clock's animation ends the input lock.
void clockUnlocks(rt::Clip& closeup, const Env& env);
// Symbol164_109 frame 3: the end sequence starts; input is locked, the arrows go.
void endSequenceStarts(rt::Clip& closeup, const Env& env);
// Symbol164_109 frame 79: the game is over; the end screen follows.
void endSequenceEnds(rt::Clip& closeup, const Env& env);

}  // namespace scenes::hooks
