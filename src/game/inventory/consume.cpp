// Items leaving the bar: consuming the selected item, removing one from
// outside, and the uses of item 12.
#include "game/inventory/bar.h"
#include "game/inventory/order_list.h"
#include "game/shell/ads.h"

namespace inventory {

void Bar::coomonremo() {
  ads_.playSound("Button");
  rt::Clip* selected = ads_.fields.anothermov.lock().get();
  if (selected) selected->gotoAndStop(1);
  if (rt::Clip* fly = flyer()) fly->x = kAwayX;
  slotsToFrame1(held());
  // With no icon tapped yet in this run there is nothing to consume.
  if (selected) {
    removeFromOrder(ads_.myVar().array, iconId(*selected));
    selected->x = kAwayX;
  }
  funloop();
  panMdFun();
}

void Bar::PanelSpliceFun(int id) {
  const int before = held();
  if (rt::Clip* icon = ads_.icon(id)) icon->x = kAwayX;
  removeFromOrder(ads_.myVar().array, id);
  iconsToFrame1();
  slotsToFrame1(before);
}

void Bar::TFun() {
  const auto& uses = ads_.myVar().TshirtArr;
  for (int k = 1; k <= 4; ++k)
    if (k >= static_cast<int>(uses.size()) || !state::isNumber(uses[k], 0)) return;
  coomonremo();
}

}  // namespace inventory
