// Prints the generated part of docs/glossary.md: the game's tables for people.
// tools/glossary.sh puts it into the file; a test fails when the two differ.
#include "game/glossary.h"

#include <iostream>

int main() {
  std::cout << game::glossaryTables();
  return 0;
}
