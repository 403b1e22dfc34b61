// Items leaving the bar: consuming the selected item, removing one from
// outside, and the uses of item 12.
#include "game/inventory/bar.h"
#include "game/state/list_removal.h"
#include "game/state/progress.h"

namespace inventory {

void Bar::coomonremo() {
  sound_.playSound("Button");
  rt::Clip* selected = ctx_.fields.anothermov.lock().get();
  if (selected) selected->gotoAndStop(1);
  if (rt::Clip* fly = flyer()) fly->x = kAwayX;
  slotsToFrame1(held());
  // With no icon tapped yet in this run there is nothing to consume.
  if (selected) {
    state::removeFromOrder(ctx_.myVar.array, iconId(*selected));
    selected->x = kAwayX;
  }
  funloop();
  panMdFun();
}

void Bar::PanelSpliceFun(int id) {
  const int before = held();
  if (rt::Clip* icon = this->icon(id)) icon->x = kAwayX;
  state::removeFromOrder(ctx_.myVar.array, id);
  iconsToFrame1();
  slotsToFrame1(before);
}

void Bar::TFun() {
  using state::part;
  if (state::holds(ctx_.myVar, {part(1), part(2), part(3), part(4)})) coomonremo();
}

}  // namespace inventory
