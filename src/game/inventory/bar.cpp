// The inventory bar. The icons, their handlers and the counted item come with
// the inventory; laying out a stored order already works on whatever icons exist.
#include "game/inventory/bar.h"

#include "game/shell/ads.h"

namespace inventory {

void Bar::inventrys() {
  // Icon ids and press handlers come with the inventory icons.
}

void Bar::BtextFun() {
  // The count of item 16 comes with the inventory icons.
}

void Bar::layoutFromArray() {
  const auto& order = ads_.fields.array;
  for (int a = 0; a < static_cast<int>(order.size()); ++a) {
    rt::Clip* icon = ads_.icon(order[a]);
    rt::Clip* slot = ads_.slot(a);
    if (!icon || !slot) continue;
    icon->x = slot->x;
    icon->y = slot->y;
  }
}

}  // namespace inventory
