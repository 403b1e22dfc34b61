// Removing an item id from the inventory order.
#include "game/inventory/order_list.h"

#include <cstddef>

namespace inventory {

void removeFromOrder(std::vector<int>& order, int id) {
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (order[i] == id) order.erase(order.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace inventory
