// Reading and setting the progress flags of the state record.
#include "game/state/progress.h"

namespace state {

namespace {

// Templated on the record so that a const MyVar yields a const list for isDone and a mutable one
// yields a list setDone can write to.
template <class Record>
auto& listOf(Record& v, FlagList l) {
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

// The size is cast to int so that a negative index compares as negative and is refused. Index 0 is
// refused too, as it holds the placeholder.
bool inRange(const List& l, int index) {
  return index >= 1 && index < static_cast<int>(l.size());
}

}  // namespace

bool isDone(const MyVar& v, Flag f) {
  const List& l = listOf(v, f.list);
  if (!inRange(l, f.index)) return false;
  const Elem& e = l[static_cast<std::size_t>(f.index)];
  return f.list == FlagList::Puzzle ? isText(e, "Done") : isNumber(e, 0);
}

void setDone(MyVar& v, Flag f) {
  List& l = listOf(v, f.list);
  if (!inRange(l, f.index)) return;
  l[static_cast<std::size_t>(f.index)] = f.list == FlagList::Puzzle ? Elem{std::string("Done")} : Elem{0.0};
}

// Without this test the loop would run zero times and an empty condition would count as met.
bool holds(const MyVar& v, const Condition& c) {
  if (c.empty()) return false;
  for (const Flag& f : c)
    if (!isDone(v, f)) return false;
  return true;
}

}  // namespace state
