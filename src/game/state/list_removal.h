// Removing elements from a list the way every list walk of the game does: the
// index runs from `from` to the end, the length is read again at every step,
// and the index moves on after a removal too, so the element that has just
// moved into the removed one's place is not looked at.
#pragma once

#include <cstddef>
#include <vector>

#include "game/state/value.h"

namespace state {

// Calls visit(i) at every step, then removes element i where match(element)
// holds, after calling removed(i).
template <class T, class Match, class Visit, class Removed>
void removeWhere(std::vector<T>& list, std::size_t from, Match match, Visit visit, Removed removed) {
  for (std::size_t i = from; i < list.size(); ++i) {
    visit(i);
    if (!match(list[i])) continue;
    removed(i);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// Removes the number `value` from a flag or hotspot list (element 0, the
// placeholder "", is never looked at); of two equal numbers side by side only
// the first goes.
inline void spliceValue(int value, List& list) {
  removeWhere(
      list, 1, [value](const Elem& e) { return isNumber(e, value); }, [](std::size_t) {}, [](std::size_t) {});
}

// Removes item id from the inventory order (which has no placeholder). An id
// stands at most once in the order, so exactly that one element goes.
inline void removeFromOrder(std::vector<int>& order, int id) {
  removeWhere(
      order, 0, [id](int e) { return e == id; }, [](std::size_t) {}, [](std::size_t) {});
}

}  // namespace state
