// Reading and writing the item flags of the state record (1 pending, 0 done).
#pragma once

#include <cstddef>

#include "game/state/value.h"

namespace items {

// Element k of the flag list is 0 (an index outside the list is not).
inline bool flagDone(const state::List& list, int k) {
  return k >= 1 && k < static_cast<int>(list.size()) && state::isNumber(list[static_cast<std::size_t>(k)], 0);
}

// Element k of the flag list becomes 0 (an index outside the list changes nothing).
inline void setFlagDone(state::List& list, int k) {
  if (k >= 1 && k < static_cast<int>(list.size())) list[static_cast<std::size_t>(k)] = 0.0;
}

}  // namespace items
