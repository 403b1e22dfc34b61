// The item-use targets of the house: those that take their item once, the uses
// of the items used more than once (1, 4 and 12), and the targets that need
// several actions in a fixed order.
#include "game/items/target_table.h"

#include "game/context/frame_set.h"

namespace items {

namespace {

// The finished frame offers item `id` on pt2; taking it retires hotspot k.
PickupSpec gives(int id, int k) {
  return {.pt = "pt2", .item = id, .follow = FollowUp::RetireHotspot, .hotspot = k};
}

using state::opened;
using state::part;
using state::used;

// Item 1 leaves the bar at its second use, whichever target that is.
const SharedItem kItem1{.uses = {used(1), opened(16)}};
// Item 12 leaves at the fourth of its four cuts; the bar keeps that test.
const SharedItem kItem12{.uses = {part(1), part(2), part(3), part(4)}, .barDecides = true};

// Item `item` used on the child `mc`, its picture `pic` fading in.
Step itemStep(int frame, const char* mc, const char* handler, int item, int hcount, const char* pic) {
  return {.frame = frame,
          .mc = mc,
          .handler = handler,
          .item = item,
          .flag = used(item),
          .hcount = hcount,
          .pic = pic};
}

std::vector<TargetRow> rows() {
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

      // Item 1, the screwdriver: the ventilation grille's four screws (its use
      // flag) and the headboard panel's (opened 16). It stays selected after the
      // first of the two and leaves the bar at the second.
      {.cls = "Symbol169_101",
       .what = "ventilation grille's four screws",
       .item = 1,
       .last = 68,
       .unlockAt = 67,
       .pickup = gives(2, 1),
       .shared = kItem1},
      {.cls = "Symbol23_829",
       .what = "headboard panel's four screws",
       .item = 1,
       .last = 140,
       .unlockAt = 139,
       .pickup = gives(28, 3),
       .flag = opened(16),
       .shared = kItem1},

      // Item 12, the pocket knife: four cuts in any order, one flag each.
      {.cls = "Symbol47_514",
       .what = "net bag on the wardrobe's side hook",
       .item = 12,
       .last = 16,
       .unlockAt = 15,
       .pickup = gives(13, 5),
       .flag = part(1),
       .shared = kItem12},
      {.cls = "Symbol11_760",
       .what = "sealed envelope",
       .item = 12,
       .last = 55,
       .unlockAt = 54,
       .pickup = gives(31, 2),
       .flag = part(2),
       .shared = kItem12},
      // The twine round the sun-and-moon box: nothing to take, the box can be worked.
      {.cls = "Symbol15_174",
       .what = "twine round the sun-and-moon box",
       .item = 12,
       .last = 40,
       .unlockAt = 40,
       .flag = part(3),
       .shared = kItem12},
      {.cls = "Symbol184_691",
       .what = "armchair cushion",
       .item = 12,
       .last = 21,
       .unlockAt = 20,
       .pickup = gives(42, 7),
       .flag = part(4),
       .shared = kItem12},

      // The fuse box: item 4, the fuse card, into its four slots; then the
      // switch lever (item 5, no lock and no fade) on frame 19, and on the
      // finished frame a tap on the lever opens the back panel (frame 3 of the
      // close-up).
      {.cls = "Symbol77_135",
       .what = "fuse box with four empty fuse slots",
       .item = 0,
       .last = 20,
       .unlockAt = 18,
       .closeup = "Symbol6_131",
       .slots = Slots{.cls = "Symbol78copy_136",
                      .item = 4,
                      .first = 5,
                      .count = 4,
                      .lockAt = 2,
                      .doneAt = 20,
                      .last = 21},
       .closeupTap = CloseupTap{.child = "mc2", .frame = 3},
       .steps = {{.frame = 19,
                  .mc = "mc1",
                  .handler = kSecondItemHandler,
                  .item = 5,
                  .flag = used(5),
                  .hcount = 2,
                  .locks = false,
                  .label = "a3"}}},

      // The music box: the crank (38), then the pin cylinder (39), then the comb
      // (40); the finished frame holds the song card and the song-card holder.
      {.cls = "Symbol188_682",
       .what = "music box without crank, cylinder and comb",
       .item = 0,
       .last = 21,
       .pickup = gives(41, 6),
       .showsBack = true,
       .closeup = "Symbol187_679",
       .steps = {itemStep(1, "mc1", kUseHandler, 38, 1, "d2"),
                 [] {
                   Step s = itemStep(2, "mc2", "mc2_fun1", 39, 2, "d1");
                   s.playFrom = 3;
                   s.unlockAt = 13;
                   return s;
                 }(),
                 [] {
                   Step s = itemStep(14, "mc3", "mc3_fun1", 40, 3, "d3");
                   s.label = "a2";
                   s.playFrom = 15;
                   s.playLabel = "a3";
                   s.unlockAt = 20;
                   return s;
                 }()}},

      // The ceiling pulley: the rope (22) over the wheel, then a pull on it (opened 7)
      // lowers the basket with the comet disc.
      {.cls = "Symbol62_632",
       .what = "ceiling pulley with an empty wheel",
       .item = 0,
       .last = 26,
       .pickup = gives(23, 5),
       .steps = {itemStep(1, "mc1", kUseHandler, 22, 1, "d2"),
                 {.frame = 2,
                  .mc = "mc2",
                  .handler = "mc2_fun1",
                  .item = 0,
                  .flag = opened(7),
                  .locks = false,
                  .playFrom = 3,
                  .lockAt = 3,
                  .unlockAt = 25}}},

      // The wall lamp: a tap lifts its shade (opened 15), then the light bulb (14)
      // goes in and the lamp lights the wall. The empty socket hints at a bulb
      // once the player has found it with the flashlight (item 11 used).
      {.cls = "Symbol147copy_190",
       .what = "wall lamp with its shade down",
       .item = 0,
       .last = 42,
       .steps = {{.frame = 1,
                  .mc = "mc1",
                  .handler = kPlainTapHandler,
                  .item = 0,
                  .flag = opened(15),
                  .locks = false},
                 [] {
                   Step s = itemStep(2, "mc2", "mc2_fun1", 14, 1, "d2");
                   s.playFrom = 3;
                   s.unlockAt = 41;
                   s.hintAfter = used(11);
                   return s;
                 }()}},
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

// A one-step target's single step: its item on mc1, its picture d2.
std::vector<TargetRow> makeTable() {
  std::vector<TargetRow> table = rows();
  for (TargetRow& row : table) {
    if (!row.steps.empty()) continue;
    Step s = itemStep(armFrame(row), row.useChild, row.useHandler, row.item, 1, "d2");
    s.flag = row.flag.value_or(used(row.item));
    s.playFrom = row.playFrom;
    row.steps.push_back(s);
  }
  return table;
}

}  // namespace

const std::vector<TargetRow>& targetTable() {
  static const std::vector<TargetRow> table = makeTable();
  return table;
}

std::vector<int> targetFrames(const TargetRow& row) {
  context::FrameSet frames{1, row.last, row.unlockAt, row.closesAt, restoreFrame(row)};
  for (const Step& s : row.steps)
    for (int f : {s.frame, s.lockAt, s.unlockAt}) frames.add(f);
  return frames.sorted();
}

}  // namespace items
