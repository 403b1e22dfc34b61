// The bar's set-up, its layout and the clearing of the selection.
#include "game/inventory/bar.h"

namespace inventory {

// Finds the bar's clips by name and lays the icons out on the slots in the order of a list of item
// ids. Clips are looked up afresh on each call and may be absent, so callers test for nullptr.
// inventrys must run before iconId can name an icon.
rt::Clip* Bar::content() const {
  rt::Clip* bar = ctx_.named("pannals");
  return bar ? bar->child("content") : nullptr;
}

rt::Clip* Bar::icon(int id) const {
  rt::Clip* c = content();
  return c ? c->child("md" + std::to_string(id)) : nullptr;
}

rt::Clip* Bar::slot(int index) const {
  rt::Clip* c = content();
  return c ? c->child("nn" + std::to_string(index)) : nullptr;
}

rt::Clip* Bar::flyer() const {
  return ctx_.named("called");
}

int Bar::held() const {
  return static_cast<int>(ctx_.myVar.array.size());
}

int Bar::iconId(const rt::Clip& icon) const {
  const auto it = ids_.find(icon.id());
  return it == ids_.end() ? 0 : it->second;
}

void Bar::inventrys() {
  // Icons of an earlier game are gone; these are the ones on stage now.
  ids_.clear();
  for (int id = 1; id <= ctx_.myVar.total; ++id) {
    rt::Clip* icon = this->icon(id);
    if (!icon) continue;
    // Keyed by the clip's own id, so that a handler given only the clip can find its item.
    ids_[icon->id()] = id;
    icon->buttonMode = true;
    icon->onPress(kIconHandler, [this](rt::Clip& self) { pannalscontentclicks(self); });
  }
}

void Bar::placeOnSlots(const std::vector<int>& order) {
  // Position in the list decides the slot: {7, 3} puts md7 on nn0 and md3 on nn1. A missing clip
  // leaves its slot empty and the others do not move up.
  for (int a = 0; a < static_cast<int>(order.size()); ++a) {
    rt::Clip* icon = this->icon(order[a]);
    rt::Clip* slot = this->slot(a);
    if (!icon || !slot) continue;
    icon->x = slot->x;
    icon->y = slot->y;
  }
  showPages();
}

void Bar::layoutFromArray() {
  placeOnSlots(ctx_.fields.array);
}

void Bar::funloop() {
  placeOnSlots(ctx_.myVar.array);
}

void Bar::loopFun() {
  if (!ctx_.myVar.array.empty()) funloop();
}

void Bar::iconsToFrame1() {
  for (int id = 1; id <= ctx_.myVar.total; ++id)
    if (rt::Clip* icon = this->icon(id)) icon->gotoAndStop(1);
}

void Bar::slotsToFrame1(int count) {
  for (int i = 0; i < count; ++i)
    if (rt::Clip* slot = this->slot(i)) slot->gotoAndStop(1);
}

void Bar::slotsOf(int id, int frame) {
  const auto& order = ctx_.myVar.array;
  for (int i = 0; i < static_cast<int>(order.size()); ++i)
    if (order[i] == id)
      if (rt::Clip* slot = this->slot(i)) slot->gotoAndStop(frame);
}

void Bar::panMdFun() {
  iconsToFrame1();
  // Counts the items held now. After a removal the last used slot is no longer covered, so
  // coomonremo resets the slots before it shortens the order.
  slotsToFrame1(held());
}

}  // namespace inventory
