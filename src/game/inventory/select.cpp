// A press on an icon: selecting and deselecting, and opening the inspection
// panel on an inspectable item.
#include <charconv>

#include "game/inventory/bar.h"

namespace inventory {

namespace {

// The item id in an icon's instance name ("md16" -> 16; 0 if there is none).
int idInName(const std::string& name) {
  int id = 0;
  if (name.size() > 2) std::from_chars(name.data() + 2, name.data() + name.size(), id);
  return id;
}

}  // namespace

void Bar::pannalscontentclicks(rt::Clip& icon) {
  sound_.playSound("Button");
  ctx_.fields.anothermov = icon.ref();
  ctx_.fields.ans = idInName(icon.name());
  icon.alpha = 1;  // an item-use target may have faded it
  const int id = iconId(icon);
  if (icon.currentFrame() == 2) {
    icon.gotoAndStop(1);
    slotsOf(id, 1);
    iconsToFrame1();
  } else {
    iconsToFrame1();
    slotsToFrame1(held());
    icon.gotoAndStop(2);
    slotsOf(id, 2);
  }
  // After a select and after a deselect alike.
  openInspection(icon, id);
}

void Bar::openInspection(rt::Clip& icon, int id) {
  rt::Clip* panel = ctx_.named("panel");
  rt::Clip* cluePanel = ctx_.named("panel1");
  if (!panel || !cluePanel) return;
  const auto& inspectable = ctx_.myVar.InwArr;
  for (int p = 1; p <= 8 && p < static_cast<int>(inspectable.size()); ++p) {
    // Only while neither the inspection panel nor the clue panel is open.
    if (state::isNumber(inspectable[p], id) && panel->currentFrame() == 1 && cluePanel->currentFrame() == 1) {
      icon.glow.reset();
      // The item looked at is the item selected, whether this press selected
      // it or took the selection off: its icon and slot show it so.
      if (icon.currentFrame() != 2) {
        icon.gotoAndStop(2);
        slotsOf(id, 2);
      }
      panel->gotoAndStop(p + 1);
    }
  }
}

}  // namespace inventory
