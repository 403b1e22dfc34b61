// The pick-up indicator: a second view of an item that still lies elsewhere.
#pragma once

#include "game/items/env.h"
#include "runtime/runtime.h"

namespace items {

// Symbol463_132: shows its d1 while item 5 has not been taken; takes no input.
void registerIndicator(rt::ScriptRegistry& scripts, const Env& env);

}  // namespace items
