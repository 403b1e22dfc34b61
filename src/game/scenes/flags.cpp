// Reading and setting the progress flags that close-ups and fixtures look at.
#include "game/scenes/flags.h"

namespace scenes {

namespace {

// The switch has no default, so compilers can warn when a new FlagList value lacks a case. The
// return after it only serves values outside the enum.
const state::List& listOf(const state::MyVar& v, FlagList l) {
  switch (l) {
    case FlagList::Obj:
      return v.ObjArr;
    case FlagList::Hit:
      return v.HitArr;
    case FlagList::Black:
      return v.BlackArr;
    case FlagList::Tshirt:
      return v.TshirtArr;
    case FlagList::Open:
      return v.openArr;
    case FlagList::Puzzle:
      return v.PuzzleArr;
  }
  return v.ObjArr;
}

}  // namespace

bool isDone(const state::MyVar& v, Flag f) {
  const state::List& l = listOf(v, f.list);
  // Flags count from 1, so element 0 is never one: a list of size 18 accepts 1 to 17.
  if (f.index < 1 || f.index >= static_cast<int>(l.size())) return false;
  const state::Elem& e = l[static_cast<std::size_t>(f.index)];
  return f.list == FlagList::Puzzle ? state::isText(e, "Done") : state::isNumber(e, 0);
}

bool holds(const state::MyVar& v, const Condition& c) {
  // Without this line the loop would find nothing undone and report an empty condition as met.
  if (c.empty()) return false;
  for (const Flag& f : c)
    if (!isDone(v, f)) return false;
  return true;
}

void setOpen(state::MyVar& v, int k) {
  // An index outside the list is ignored. The stored 0.0 is what isDone reads as done.
  if (k >= 1 && k < static_cast<int>(v.openArr.size())) v.openArr[static_cast<std::size_t>(k)] = 0.0;
}

}  // namespace scenes
