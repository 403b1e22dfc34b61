// The counted item 16: its icon is in the bar exactly while copies are held,
// and its text gtxt shows how many.
#include <algorithm>
#include <string>

#include "game/inventory/bar.h"
#include "game/state/list_removal.h"

namespace inventory {

namespace {
constexpr int kCounted = 16;
}

void Bar::BtextFun() {
  state::MyVar& v = ctx_.myVar;
  rt::Clip* icon = this->icon(kCounted);
  if (v.BlackCount <= 0) {
    if (icon) {
      icon->x = kAwayX;
      icon->gotoAndStop(1);
    }
    auto& order = v.array;
    if (std::find(order.begin(), order.end(), kCounted) != order.end()) {
      state::removeFromOrder(order, kCounted);
      if (!order.empty()) {
        funloop();
        slotsToFrame1(held());
      }
    }
  }
  if (rt::Clip* text = icon ? icon->child("gtxt") : nullptr) {
    text->visible = true;
    text->setText(std::to_string(v.BlackCount));
  }
}

}  // namespace inventory
