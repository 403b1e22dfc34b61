// The counted item 16: its icon is in the bar exactly while copies are held,
// and its text gtxt shows how many.
#include <string>

#include "game/inventory/bar.h"
#include "game/shell/ads.h"

namespace inventory {

namespace {
constexpr int kCounted = 16;
}

void Bar::BtextFun() {
  state::MyVar& v = ads_.myVar();
  rt::Clip* icon = ads_.icon(kCounted);
  if (v.BlackCount <= 0) {
    if (icon) {
      icon->x = kAwayX;
      icon->gotoAndStop(1);
    }
    auto& order = v.array;
    for (std::size_t i = 0; i < order.size(); ++i) {
      if (order[i] != kCounted) continue;
      order.erase(order.begin() + static_cast<std::ptrdiff_t>(i));
      if (!order.empty()) {
        funloop();
        slotsToFrame1(held());
      }
      break;
    }
  }
  if (rt::Clip* text = icon ? icon->child("gtxt") : nullptr) {
    text->visible = true;
    text->setText(std::to_string(v.BlackCount));
  }
}

}  // namespace inventory
