// The item-use targets as the rest of the game sees them: registering their
// scripts and the names they address in the art.
#pragma once

#include "game/items/env.h"
#include "runtime/art/validator.h"
#include "runtime/runtime.h"

namespace items {

// The targets that take their item once: frame scripts and fields. Registered
// after the close-ups, since one close-up (the bookcase) is its own target.
void registerTargets(rt::ScriptRegistry& scripts, const Env& env);

// Every class, child and frame the targets' code addresses beyond their scripted frames.
void addTargetRequirements(rt::ArtRequirements& req);

}  // namespace items
