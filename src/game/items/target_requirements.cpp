// What the targets' code addresses in the art: each step's tappable child and
// item picture, the labels its jumps use, the hint, the pick-up, the zooming
// target's parts, the slot clips, the frames of the close-ups it moves and the
// inventory icons of the items it takes.
#include <string>

#include "game/items/target_table.h"
#include "game/items/targets.h"

namespace items {

namespace {

void addIcon(rt::ArtRequirements& req, int item) {
  if (item > 0) req.child("Ads", "pannals/content/md" + std::to_string(item));
}

void addSteps(rt::ArtRequirements& req, const TargetRow& row) {
  const std::string cls(row.cls);
  for (const Step& s : row.steps) {
    req.frame(cls, s.frame);
    req.child(cls, std::string(s.mc));
    if (!s.pic.empty()) req.child(cls, std::string(s.pic));
    if (!s.label.empty()) req.label(cls, std::string(s.label));
    if (!s.playLabel.empty()) req.label(cls, std::string(s.playLabel));
    if (s.hintAfter) req.child(cls, kHintChild);
    addIcon(req, s.item);
  }
}

void addSlots(rt::ArtRequirements& req, const TargetRow& row) {
  const Slots& s = *row.slots;
  const std::string cls(row.cls);
  const std::string slot(s.cls);
  req.cls(slot);
  req.frame(slot, s.last);
  for (int n = s.first; n < s.first + s.count; ++n) req.child(cls, "s" + std::to_string(n));
  addIcon(req, s.item);
}

}  // namespace

void addTargetRequirements(rt::ArtRequirements& req) {
  for (const TargetRow& row : targetTable()) {
    const std::string cls(row.cls);
    req.cls(cls);
    req.frame(cls, row.last);
    addSteps(req, row);
    if (row.pickup) req.child(cls, row.pickup->pt);
    if (row.pickup && row.pickup->panelItem > 0)
      req.child("Ads", "pannals/content/md" + std::to_string(row.pickup->panelItem));
    if (row.ownZoom)
      for (const char* part : {"rc", "d1", "Down_btn"}) req.child(cls, part);
    if (row.slots) addSlots(req, row);
    if (row.closeupTap) req.child(cls, std::string(row.closeupTap->child));
    if (row.closeup.empty()) continue;
    const std::string closeup(row.closeup);
    req.cls(closeup);
    if (row.showsBack || row.ownZoom) req.child(closeup, "Down_btn");
    if (row.closeupFrame > 0) req.frame(closeup, row.closeupFrame);
    if (row.closeupTap) req.frame(closeup, row.closeupTap->frame);
    if (row.closesAt > 0) req.frame(closeup, kPlayOnFrame);
  }
}

}  // namespace items
