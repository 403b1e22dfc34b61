// The room looks, one row each.
#include "game/scenes/room_looks.h"

#include <algorithm>

namespace scenes {

namespace {

using state::opened;
using state::part;
using state::piece;
using state::solved;
using state::taken;
using state::used;

// The bool in a row says which side of its condition makes the picture visible. Looks that replace
// each other are two rows on the same flag with opposite bools: opened(7) hides lookBasketUp and
// shows lookBasketDown, so just one of them is visible at a time. Change the flag or the frames of
// such a row together with its partner, or both pictures, or neither, will show.
std::vector<RoomLook> makeLooks() {
  return {
      // Hall.
      {"Symbol7_82", {1}, "lookTwine", {part(3)}, false, "the twine round the sun-and-moon box, until cut"},
      // Workshop.
      {"Closeup_s2_5", {1}, "lookRope", {used(22)}, true, "the rope over the pulley wheel"},
      {"Closeup_s2_5",
       {1},
       "lookBasketUp",
       {opened(7)},
       false,
       "the basket up by the ceiling, until let down"},
      {"Closeup_s2_5", {1}, "lookBasketDown", {opened(7)}, true, "the basket let down on its rope"},
      {"Symbol187_679", {1}, "d1", {used(38)}, true, "the crank fitted to the music box"},
      {"Symbol187_679", {3}, "lookComb", {used(40)}, true, "the comb under the music box's cylinder"},
      // Parlour.
      {"Symbol73_778", {1}, "lookGear3", {piece(3)}, false, "the gear lying on the mantel, until taken"},
      {"Symbol73_778", {1, 3}, "lookSocket1", {piece(7)}, true, "a gear in the clock-safe's first socket"},
      {"Symbol73_778", {1, 3}, "lookSocket2", {piece(8)}, true, "a gear in its second socket"},
      {"Symbol73_778", {1, 3}, "lookSocket3", {piece(9)}, true, "a gear in its third socket"},
      {"Symbol73_778", {1, 3}, "lookSocket4", {piece(10)}, true, "a gear in its fourth socket"},
      {"Symbol155_803",
       {1},
       "lookTraySolved",
       {solved(8)},
       true,
       "the tea trolley's tray turned to its answer, lid up"},
      {"Symbol67_641", {1}, "lookDisc25", {used(25)}, true, "the sun disc on its mount"},
      {"Symbol67_641", {1}, "lookDisc3", {used(3)}, true, "the moon disc on its mount"},
      {"Symbol67_641", {1}, "lookDisc23", {used(23)}, true, "the comet disc on its mount"},
      {"Symbol67_641", {1}, "lookDisc24", {used(24)}, true, "the planet disc on its mount"},
      {"Symbol67_641", {1, 3}, "lookLatch", {opened(12)}, false, "the brake latch down, until pulled"},
      {"Symbol67_641", {1, 3}, "lookLatchOff", {opened(12)}, true, "the brake latch pulled up"},
      {"Symbol154_599", {9}, "lookBirdSings", {used(43)}, true, "the mechanical bird singing, its token in"},
      // Study.
      {"Symbol128_670", {1}, "lookLens", {used(18)}, true, "the lens in the telescope's eyepiece"},
      // Kitchen.
      {"Closeup_s5_2", {1}, "lookCrank", {used(8)}, true, "the crank fitted into the lift's drum"},
      {"Closeup_s5_6",
       {1},
       "lookToolboxOpen",
       {used(36)},
       true,
       "the toolbox on the pantry shelf unlocked, lid up"},
      {"Symbol6_131", {1}, "lookFuse5", {part(5)}, true, "a fuse in the fuse box's first slot"},
      {"Symbol6_131", {1}, "lookFuse6", {part(6)}, true, "a fuse in its second slot"},
      {"Symbol6_131", {1}, "lookFuse7", {part(7)}, true, "a fuse in its third slot"},
      {"Symbol6_131", {1}, "lookFuse8", {part(8)}, true, "a fuse in its fourth slot"},
      // Bedroom.
      {"Symbol46_506",
       {1, 4},
       "lookNetBag",
       {part(1)},
       false,
       "the net bag on the wardrobe's side hook, until cut"},
      {"Symbol46_506", {1, 4}, "lookNetBagCut", {part(1)}, true, "the net bag cut open"},
      {"Closeup_s6_4", {1}, "lookCageShut", {used(7)}, false, "the birdcage door twisted shut with wire"},
      {"Closeup_s6_4", {1}, "lookCageOpen", {used(7)}, true, "the birdcage door open, the wire undone"},
      {"Closeup_s6_4", {1}, "lookMatchbox", {taken(6)}, false, "the matchbox in the cage, until taken"},
  };
}

}  // namespace

// Built on the first call and kept for the rest of the program, so callers may hold the reference.
const std::vector<RoomLook>& roomLooks() {
  static const std::vector<RoomLook> looks = makeLooks();
  return looks;
}

// Visibility is set in both directions on each call, so a repeated call gives the same result from
// the flags alone. A class or frame without a row changes nothing.
void applyRoomLooks(std::string_view cls, int frame, rt::Clip& closeup, const state::MyVar& v) {
  for (const RoomLook& l : roomLooks()) {
    if (l.cls != cls || std::find(l.frames.begin(), l.frames.end(), frame) == l.frames.end()) continue;
    // A picture the close-up lacks is skipped. For lookTwine, whose shows is false, an unfinished
    // part(3) gives false == false and the twine is visible; once it is done, true == false hides
    // it.
    if (rt::Clip* pic = closeup.child(l.child)) pic->visible = state::holds(v, l.when) == l.shows;
  }
}

}  // namespace scenes
