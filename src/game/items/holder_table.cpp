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
       .what = "front door key behind the fuse box's back panel",
       .pickup = {.pt = "pt2", .item = 20, .follow = FollowUp::RetireHotspot, .hotspot = 5}},
      {.cls = "Symbol242_107", .what = "pocket knife on the hall table", .pickup = {.pt = "pt1", .item = 12}},
      {.cls = "Symbol442_625",
       .what = "brass token on the floor by the coat closet",
       .pickup = {.pt = "pt1", .item = 43}},
      {.cls = "Symbol461_140",
       .what = "switch lever on the key-hook board",
       .pickup = {.pt = "pt2", .item = 5}},
      // The dumbwaiter door opens only once the winch handle (item 8) has been used;
      // opening it retires the winch (hotspot 2 of the kitchen), taking the pendulum
      // retires the hatch it stands in.
      {.cls = "Symbol115_667",
       .what = "pendulum behind the dumbwaiter door",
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
       .what = "hooked umbrella in the umbrella stand",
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
       .what = "gear in the small box in the floor hatch",
       .copy = 1,
       .pickupFrame = 2,
       .cover = CoverSpec{.child = "mc1", .handler = "mc1_Fun", .flag = 6}},
      {.cls = "Symbol323_616", .what = "gear at the bottom of the wall clock", .copy = 2},
      {.cls = "Symbol326_569", .what = "gear on the mantelpiece", .copy = 3},
      {.cls = "Symbol422_751", .what = "gear on the study floor by the vent", .copy = 4},
      // The tin box on the inspection panel: a tap lifts its lid; taking the pin
      // cylinder takes the tin out of the bar and closes the panel.
      {.cls = "Symbol190copy3_203",
       .what = "pin cylinder in the tin box, on the inspection panel",
       .pickup = {.pt = "pt2", .item = 39, .panelItem = 42},
       .pickupFrame = 10,
       .cover = CoverSpec{.child = "mc1",
                          .handler = "mc1_Fun",
                          .flag = 19,
                          .playFrom = 2,
                          .lockFrame = 2,
                          .unlockFrame = 9}},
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
