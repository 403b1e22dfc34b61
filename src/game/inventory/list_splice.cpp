// Removing a number from a list whose element 0 is the placeholder "".
#include "game/inventory/list_splice.h"

namespace inventory {

void spliceValue(int value, state::List& list) {
  for (std::size_t i = 1; i < list.size(); ++i) {
    if (state::isNumber(list[i], value)) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace inventory
