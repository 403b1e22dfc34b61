// Progress flags of the state record as data: which list, which element, and
// whether it says "done" (0, or "Done" for the puzzles).
#pragma once

#include <vector>

#include "game/state/my_var.h"

namespace scenes {

enum class FlagList { Obj, Hit, Black, Tshirt, Open, Puzzle };

struct Flag {
  FlagList list;
  int index;
};

inline constexpr Flag taken(int id) {
  return {FlagList::Obj, id};
}
inline constexpr Flag used(int id) {
  return {FlagList::Hit, id};
}
inline constexpr Flag piece(int k) {
  return {FlagList::Black, k};
}
inline constexpr Flag part(int k) {
  return {FlagList::Tshirt, k};
}
inline constexpr Flag opened(int k) {
  return {FlagList::Open, k};
}
inline constexpr Flag solved(int n) {
  return {FlagList::Puzzle, n};
}

// Element `index` of the list says done: 0 (ObjArr, HitArr, BlackArr, TshirtArr,
// openArr) or the text "Done" (PuzzleArr). An index past the end is not done.
bool isDone(const state::MyVar& v, Flag f);

// All of the flags are done; an empty condition never holds.
using Condition = std::vector<Flag>;
bool holds(const state::MyVar& v, const Condition& c);

// openArr[k] = 0: fixture k is open for good.
void setOpen(state::MyVar& v, int k);

}  // namespace scenes
