// What the targets' code addresses in the art: each target's tappable mc1 and
// item picture d2, its pick-up, the zooming target's parts, the frames of the
// close-ups it moves and the inventory icons of the items it takes.
#include <string>

#include "game/items/target_table.h"
#include "game/items/targets.h"

namespace items {

void addTargetRequirements(rt::ArtRequirements& req) {
  for (const TargetRow& row : targetTable()) {
    const std::string cls(row.cls);
    req.cls(cls);
    req.frame(cls, row.last);
    req.child(cls, row.useChild);
    req.child(cls, "d2");
    if (row.pickup) req.child(cls, row.pickup->pt);
    if (row.pickup && row.pickup->panelItem > 0)
      req.child("Ads", "pannals/content/md" + std::to_string(row.pickup->panelItem));
    if (row.ownZoom)
      for (const char* part : {"rc", "d1", "Down_btn"}) req.child(cls, part);
    req.child("Ads", "pannals/content/md" + std::to_string(row.item));
    if (row.closeup.empty()) continue;
    const std::string closeup(row.closeup);
    req.cls(closeup);
    if (row.showsBack || row.ownZoom) req.child(closeup, "Down_btn");
    if (row.closeupFrame > 0) req.frame(closeup, row.closeupFrame);
    if (row.closesAt > 0) req.frame(closeup, kPlayOnFrame);
  }
}

}  // namespace items
