// Removing a number from a flag or hotspot list ("" at index 0), as the root's
// MarrSpliceFun40 does.
#pragma once

#include "game/state/value.h"

namespace inventory {

// Walks i = 1 .. length - 1, reading the length again at every step, and removes
// element i where it equals `value`; i advances after a removal too, so of two
// equal numbers side by side only the first goes. Element 0 is never looked at.
void spliceValue(int value, state::List& list);

}  // namespace inventory
