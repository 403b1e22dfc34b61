// The scenes subsystem as the rest of the game sees it: registering its scripts
// and the names it addresses in the art.
#pragma once

#include "game/scenes/env.h"
#include "runtime/art/library.h"
#include "runtime/art/validator.h"
#include "runtime/runtime.h"

namespace scenes {

// The scene controllers, close-ups, openable fixtures and clue panel: frame
// scripts and per-instance state. The art library must already be loaded (the
// hotspot classes are read from the controllers' children).
void registerScripts(rt::ScriptRegistry& scripts, const Env& env);

// Every class, child, label and frame the scenes' code addresses.
void addRequirements(rt::ArtRequirements& req, const rt::ArtLibrary& lib);

}  // namespace scenes
