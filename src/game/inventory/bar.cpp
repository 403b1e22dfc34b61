// The bar's set-up, its layout and the clearing of the selection.
#include "game/inventory/bar.h"

#include "game/shell/ads.h"

namespace inventory {

rt::Clip* Bar::content() const {
  rt::Clip* bar = ads_.named("pannals");
  return bar ? bar->child("content") : nullptr;
}

rt::Clip* Bar::flyer() const {
  return ads_.named("called");
}

int Bar::held() const {
  return static_cast<int>(ads_.myVar().array.size());
}

int Bar::iconId(const rt::Clip& icon) const {
  const auto it = ids_.find(icon.id());
  return it == ids_.end() ? 0 : it->second;
}

void Bar::inventrys() {
  // Icons of an earlier game are gone; these are the ones on stage now.
  ids_.clear();
  for (int id = 1; id <= ads_.myVar().total; ++id) {
    rt::Clip* icon = ads_.icon(id);
    if (!icon) continue;
    ids_[icon->id()] = id;
    icon->buttonMode = true;
    icon->onPress(kIconHandler, [this](rt::Clip& self) { pannalscontentclicks(self); });
  }
}

void Bar::placeOnSlots(const std::vector<int>& order) {
  for (int a = 0; a < static_cast<int>(order.size()); ++a) {
    rt::Clip* icon = ads_.icon(order[a]);
    rt::Clip* slot = ads_.slot(a);
    if (!icon || !slot) continue;
    icon->x = slot->x;
    icon->y = slot->y;
  }
}

void Bar::layoutFromArray() {
  placeOnSlots(ads_.fields.array);
}

void Bar::funloop() {
  placeOnSlots(ads_.myVar().array);
}

void Bar::loopFun() {
  if (!ads_.myVar().array.empty()) funloop();
}

void Bar::iconsToFrame1() {
  for (int id = 1; id <= ads_.myVar().total; ++id)
    if (rt::Clip* icon = ads_.icon(id)) icon->gotoAndStop(1);
}

void Bar::slotsToFrame1(int count) {
  for (int i = 0; i < count; ++i)
    if (rt::Clip* slot = ads_.slot(i)) slot->gotoAndStop(1);
}

void Bar::slotsOf(int id, int frame) {
  const auto& order = ads_.myVar().array;
  for (int i = 0; i < static_cast<int>(order.size()); ++i)
    if (order[i] == id)
      if (rt::Clip* slot = ads_.slot(i)) slot->gotoAndStop(frame);
}

void Bar::panMdFun() {
  iconsToFrame1();
  slotsToFrame1(held());
}

}  // namespace inventory
