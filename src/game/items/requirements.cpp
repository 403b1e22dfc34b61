// What the pick-ups' code addresses in the art: the holder classes, their
// pictures and covers, and the indicator's d1.
#include <string>

#include "game/items/holder_table.h"
#include "game/items/items.h"

namespace items {

void addRequirements(rt::ArtRequirements& req) {
  for (const HolderRow& row : holderTable()) {
    const std::string cls(row.cls);
    req.cls(cls);
    req.child(cls, row.copy > 0 ? kCountedPicture : row.pickup.pt);
    if (row.cover) req.child(cls, row.cover->child);
    req.frame(cls, row.pickupFrame);
    if (row.pickup.panelItem > 0)
      req.child("Ads", "pannals/content/md" + std::to_string(row.pickup.panelItem));
  }
  req.cls(kIndicatorClass);
  req.child(kIndicatorClass, kIndicatorChild);
}

}  // namespace items
