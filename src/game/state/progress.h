// Progress of a game as data: which list of the state record holds a flag, which
// element, and the one way to read and set it over the lists' three encodings
// (1 pending / 0 done; k pending / 0 done; "k" pending / "Done" done).
#pragma once

#include <vector>

#include "game/state/my_var.h"

namespace state {

enum class FlagList { Obj, Hit, Black, Tshirt, Open, Puzzle };

struct Flag {
  FlagList list;
  int index;
};

// Item id taken from where it lay (ObjArr).
inline constexpr Flag taken(int id) {
  return {FlagList::Obj, id};
}
// Item id applied at its target (HitArr).
inline constexpr Flag used(int id) {
  return {FlagList::Hit, id};
}
// Place k of the counted item 16: 1..4 where its copies lie, 7..10 the sockets (BlackArr).
inline constexpr Flag piece(int k) {
  return {FlagList::Black, k};
}
// Use k of the multi-use items: 1..4 of item 12, 5..8 of item 4 (TshirtArr).
inline constexpr Flag part(int k) {
  return {FlagList::Tshirt, k};
}
// Fixture k opened (openArr).
inline constexpr Flag opened(int k) {
  return {FlagList::Open, k};
}
// Puzzle n solved (PuzzleArr).
inline constexpr Flag solved(int n) {
  return {FlagList::Puzzle, n};
}

// The flag says done: its element is 0, or the text "Done" for the puzzles.
// An index outside the list (element 0 included) is never done.
bool isDone(const MyVar& v, Flag f);

// The flag becomes done for good (an index outside the list changes nothing).
void setDone(MyVar& v, Flag f);

// All of the flags are done; an empty condition never holds.
using Condition = std::vector<Flag>;
bool holds(const MyVar& v, const Condition& c);

}  // namespace state
