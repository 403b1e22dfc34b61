// The game's tables written out for people: the rooms, close-ups, fixtures,
// pick-ups, targets, clue openers, puzzles and items with what a player sees, as the
// markdown of docs/glossary.md's generated part.
#pragma once

#include <string>

namespace game {

std::string glossaryTables();

}  // namespace game
