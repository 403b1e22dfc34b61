// The puzzles as the rest of the game sees them: registering the scripts of
// every puzzle whose kind is built, and the names they address in the art.
#pragma once

#include "game/puzzles/catalogue.h"
#include "game/puzzles/env.h"
#include "runtime/art/library.h"
#include "runtime/art/validator.h"
#include "runtime/runtime.h"

namespace puzzles {

// Whether puzzles of this kind have their behaviour; the others stay on the
// placeholder art of their closed view, with no opener armed.
bool kindBuilt(Kind kind);

// The shared life and the kind's puzzle view of every built puzzle.
void registerPuzzles(rt::ScriptRegistry& scripts, const Env& env);

// Every class, child and frame the built puzzles address: the clip's frames,
// opener, Down_btn, controls (with enough faces for their targets), hint and
// pick-ups, the Down_btn of the close-up that holds it, the icons of the items
// solving takes out of the bar.
void addRequirements(rt::ArtRequirements& req, const rt::ArtLibrary& lib);

}  // namespace puzzles
