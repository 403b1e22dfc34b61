// Removing an item id from the inventory order the way the bar's scans do.
#pragma once

#include <vector>

namespace inventory {

// Walks the list from index 0, reading its length again at every step, and
// removes the element where it equals `id`; the index advances after a removal
// too, so the element that has just moved into that place is not looked at.
// An id stands at most once in the order, so exactly that one element goes.
void removeFromOrder(std::vector<int>& order, int id);

}  // namespace inventory
