// The item-use targets of the house that take their item once.
#include "game/items/target_table.h"

#include "game/context/frame_set.h"

namespace items {

namespace {

// The finished frame offers item `id` on pt2; taking it retires hotspot k.
PickupSpec gives(int id, int k) {
  return {.pt = "pt2", .item = id, .follow = FollowUp::RetireHotspot, .hotspot = k};
}

std::vector<TargetRow> makeTable() {
  return {
      // The tin robot takes its winding key, walks and drops the battery.
      {.cls = "Symbol133_594",
       .what = "tin robot's key hole",
       .item = 17,
       .last = 16,
       .unlockAt = 15,
       .pickup = gives(10, 4)},
      // The flashlight takes the battery and lights up; its close-up's way back shows again.
      {.cls = "Symbol137_546",
       .what = "flashlight's battery cap",
       .item = 10,
       .last = 35,
       .unlockAt = 34,
       .pickup = gives(11, 7),
       .showsBack = true,
       .closeup = "Symbol136_544"},
      {.cls = "Symbol145_798",
       .what = "hat box out of reach on the shelf",
       .item = 29,
       .last = 23,
       .unlockAt = 22,
       .pickup = gives(30, 6)},
      {.cls = "Symbol149_554",
       .what = "dark gap behind the bookshelf",
       .item = 11,
       .last = 50,
       .unlockAt = 49,
       .pickup = gives(14, 6)},
      {.cls = "Symbol181_620",
       .what = "locked toolbox",
       .item = 36,
       .last = 10,
       .unlockAt = 9,
       .pickup = gives(37, 6)},
      {.cls = "Symbol194copy5_871",
       .what = "mechanical bird's beak",
       .item = 43,
       .last = 31,
       .unlockAt = 30,
       .pickup = gives(38, 5)},
      {.cls = "Symbol26_767",
       .what = "floor vent's shaft",
       .item = 28,
       .last = 105,
       .unlockAt = 104,
       .pickup = gives(26, 5)},
      {.cls = "Symbol29_703",
       .what = "automaton's coin slot",
       .item = 26,
       .last = 30,
       .unlockAt = 29,
       .pickup = gives(27, 6)},
      {.cls = "Symbol36_774",
       .what = "coat-check hatch's ticket slot",
       .item = 27,
       .last = 21,
       .unlockAt = 20,
       .pickup = gives(32, 4)},
      // The birdcage's wire, cut with the pliers; its close-up's way back shows again.
      {.cls = "Symbol80_145",
       .what = "birdcage door twisted shut with wire",
       .item = 7,
       .last = 8,
       .unlockAt = 7,
       .pickup = gives(6, 4),
       .showsBack = true,
       .closeup = "Closeup_s6_4"},
      // The winch: once its handle is in, the dumbwaiter door can be opened.
      {.cls = "Symbol113_730",
       .what = "dumbwaiter winch's crank socket",
       .item = 8,
       .last = 41,
       .unlockAt = 40},
      // The stove: the burner lights; its last frame ends the lock itself.
      {.cls = "Symbol84_743", .what = "stove burner", .item = 6, .last = 71, .unlockAt = 71},
      // The pendulum hook inside the grandfather clock: the clock closes and starts
      // to run; its own animation ends the lock.
      {.cls = "Symbol118_562",
       .what = "pendulum hook inside the grandfather clock",
       .item = 9,
       .last = 40,
       .closesAt = 39,
       .closeup = "Symbol208_558"},
      // The front door's lock: the door closes and plays the end of the game.
      {.cls = "Symbol165_111",
       .what = "front door lock",
       .item = 20,
       .last = 20,
       .closesAt = 20,
       .closeup = "Symbol164_109"},
      // The floor hatch's bolt: hotspot 2 goes live at the tap, the hatch opens.
      {.cls = "Symbol172_607",
       .what = "floor hatch's hex bolt",
       .item = 2,
       .last = 10,
       .unlockAt = 9,
       .addsHotspot = 2,
       .closeupFrame = 3,
       .closeup = "Symbol216_606"},
      // The bookcase's star slot, on the bookcase itself: hotspot 5 goes live at the
      // tap and the bookcase swings open.
      {.cls = "Symbol154_599",
       .what = "bookcase's star slot",
       .item = 19,
       .last = 9,
       .playFrom = 3,
       .unlockAt = 8,
       .addsHotspot = 5,
       .isCloseup = true},
      // The wardrobe's keyhole: the fade ends the use, the wardrobe doors open.
      {.cls = "Symbol47copy_509",
       .what = "wardrobe keyhole",
       .item = 15,
       .last = 2,
       .playFrom = 0,
       .closeupFrame = 4,
       .closeup = "Symbol46_506"},
      // The telescope: zoomed in on its eyepiece, the lens goes in.
      {.cls = "Symbol129_672",
       .what = "telescope eyepiece",
       .item = 18,
       .last = 20,
       .playFrom = 3,
       .unlockAt = 19,
       .ownZoom = true,
       .closeup = "Symbol128_670"},
      // The inspection panel's two worked items: the fade of the item applied is
      // the whole use, and the finished frame offers what came out of the worked
      // item, which leaves the bar as the new one enters it.
      {.cls = "Symbol51_183",
       .what = "cork of the corked bottle, on the inspection panel",
       .item = 37,
       .last = 2,
       .playFrom = 0,
       .unlockAt = 2,
       .pickup = PickupSpec{.pt = "pt2", .item = 40, .panelItem = 13}},
      {.cls = "Symbol162_196",
       .what = "notch of the right star half, on the inspection panel",
       .item = 33,
       .useChild = "mc2",
       .useHandler = "mc2_fun1",
       .last = 2,
       .playFrom = 0,
       .unlockAt = 2,
       .pickup = PickupSpec{.pt = "pt2", .item = 19, .panelItem = 34}},
  };
}

}  // namespace

const std::vector<TargetRow>& targetTable() {
  static const std::vector<TargetRow> table = makeTable();
  return table;
}

std::vector<int> targetFrames(const TargetRow& row) {
  return context::FrameSet{1, armFrame(row), row.last, row.unlockAt, row.closesAt}.sorted();
}

}  // namespace items
