// The pick-up holders of the house: which picture each holds, which item it
// gives, what lies in front of it and what taking it retires.
#include "game/items/holder_table.h"

#include "game/context/frame_set.h"

namespace items {

namespace {

std::vector<HolderRow> makeTable() {
  return {
      // The front door key behind the fuse box's back panel: its close-up is done with it.
      {.cls = "Symbol160_604",
       .pickup = {.pt = "pt2", .item = 20, .follow = FollowUp::RetireHotspot, .hotspot = 5}},
      {.cls = "Symbol242_107", .pickup = {.pt = "pt1", .item = 12}},  // pocket knife
      {.cls = "Symbol442_625", .pickup = {.pt = "pt1", .item = 43}},  // brass token
      {.cls = "Symbol461_140", .pickup = {.pt = "pt2", .item = 5}},   // switch lever
      // The dumbwaiter door opens only once the winch handle (item 8) has been used;
      // opening it retires the winch (hotspot 2 of the kitchen), taking the pendulum
      // retires the hatch it stands in.
      {.cls = "Symbol115_667",
       .pickup = {.pt = "pt2", .item = 9, .follow = FollowUp::RetireHotspot, .hotspot = 2},
       .pickupFrame = 15,
       .cover = CoverSpec{.child = "mc1",
                          .handler = "mc1_Fun",
                          .flag = 8,
                          .gateItem = 8,
                          .playFrom = 2,
                          .lockFrame = 2,
                          .unlockFrame = 14,
                          .retireScene = 5,
                          .retireHotspot = 2}},
      // The umbrella stand's lid, which needs no item.
      {.cls = "Symbol141_858",
       .pickup = {.pt = "pt2", .item = 29, .follow = FollowUp::RetireHotspot, .hotspot = 1},
       .pickupFrame = 26,
       .cover = CoverSpec{.child = "mc2",
                          .handler = "mc2Fun",
                          .flag = 10,
                          .armFrame = 2,
                          .playFrom = 3,
                          .lockFrame = 3,
                          .unlockFrame = 25}},
      // The gears: copy 1 in a small box whose lid opens with a tap, the others lying free.
      {.cls = "Symbol174_612",
       .copy = 1,
       .pickupFrame = 2,
       .cover = CoverSpec{.child = "mc1", .handler = "mc1_Fun", .flag = 6}},
      {.cls = "Symbol323_616", .copy = 2},
      {.cls = "Symbol326_569", .copy = 3},
      {.cls = "Symbol422_751", .copy = 4},
  };
}

}  // namespace

const std::vector<HolderRow>& holderTable() {
  static const std::vector<HolderRow> table = makeTable();
  return table;
}

std::vector<int> holderFrames(const HolderRow& row) {
  context::FrameSet frames{1, row.pickupFrame};
  if (row.cover) frames.add({row.cover->armFrame, row.cover->lockFrame, row.cover->unlockFrame});
  return frames.sorted();
}

}  // namespace items
