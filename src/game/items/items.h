// The item interactions as the rest of the game sees them: registering the
// pick-up holders' scripts and the names they address in the art.
#pragma once

#include "game/items/env.h"
#include "runtime/art/validator.h"
#include "runtime/runtime.h"

namespace items {

// The pick-up holders and the pick-up indicator: frame scripts and fields.
void registerPickups(rt::ScriptRegistry& scripts, const Env& env);

// Every class and child the pick-ups' code addresses (the scripted frames are
// checked with the scripts themselves).
void addRequirements(rt::ArtRequirements& req);

}  // namespace items
