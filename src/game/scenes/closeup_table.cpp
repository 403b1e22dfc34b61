// The close-up table. Frame 1 of each close-up shows its finished frame once the
// work behind it is done; the finished frame hides the pictures of the items
// already taken. Frame 2, the open view, has a script in every row (the Down button).
#include "game/scenes/closeup_table.h"

#include "game/context/frame_set.h"
#include "game/scenes/closeup_hooks.h"
#include "game/scenes/room_looks.h"

namespace scenes {

namespace {

using state::Condition;
using state::opened;
using state::part;
using state::piece;
using state::solved;
using state::taken;
using state::used;

// Finished frame 3 with the pictures of the items lying there.
CloseupRow done3(std::string_view cls, std::string_view what, Condition when, std::vector<Picture> pictures) {
  return {.cls = cls, .what = what, .stages = {{1, std::move(when), 3}}, .pictures = std::move(pictures)};
}

// Finished on the last frame, nothing to pick up there.
CloseupRow doneLast(std::string_view cls, std::string_view what, Condition when) {
  return {.cls = cls, .what = what, .stages = {{1, std::move(when), kLast}}};
}

std::vector<CloseupRow> makeTable() {
  return {
      done3("Symbol10_757", "sealed envelope on the desk blotter", {part(2)}, {{3, "pt2", taken(31)}}),
      doneLast("Symbol114_665", "dumbwaiter hatch", {opened(8)}),
      {.cls = "Symbol122_96", .what = "coat closet", .sets = {{2, 2}}},
      done3("Symbol124_585", "hall-stand cabinet with four dials", {solved(4)}, {{3, "pt2", taken(18)}}),
      {.cls = "Symbol128_670", .what = "telescope at the window"},
      done3("Symbol132_592", "shoe cabinet with a tin robot", {used(17)}, {{3, "pt2", taken(10)}}),
      doneLast("Symbol136_544", "flashlight on the bookshelf", {used(10)}),
      done3("Symbol140_855", "umbrella stand with a hinged lid", {opened(10)}, {{3, "pt2", taken(29)}}),
      done3("Symbol144_796", "top shelf of the coat rack", {used(29)}, {{3, "pt2", taken(30)}}),
      done3("Symbol150_863", "wall safe behind a swung-aside painting", {solved(9)}, {{3, "pt2", taken(34)}}),
      // Frame 3 is reached only when a clip inside sends the close-up there.
      {.cls = "Symbol155_803",
       .what = "tea trolley with a rotating tray",
       .pictures = {{3, "pt2", taken(33)}}},
      // The front door: frames 3..79 are the end sequence.
      {.cls = "Symbol164_109",
       .what = "front door",
       .stages = {{1, {used(20)}, 79}},
       .hooks = {{3, hooks::endSequenceStarts}, {79, hooks::endSequenceEnds}}},
      done3("Symbol168_99", "ventilation grille", {used(1)}, {{3, "pt2", taken(2)}}),
      done3("Symbol176copy_118", "jewellery box on top of the wardrobe", {solved(13)},
            {{3, "pt2", taken(36)}}),
      {.cls = "Symbol183_689",
       .what = "armchair with a cushion",
       .stages = {{1, {part(4)}, 3}},
       .stops = {3}},
      {.cls = "Symbol187_679", .what = "music box on a shelf", .stages = {{1, {used(39)}, 3}}, .stops = {3}},
      {.cls = "Symbol193_869", .what = "dark gap behind the bookshelf", .stops = {3}},
      doneLast("Symbol1_700", "fortune-teller automaton", {used(26)}),
      // The grandfather clock plays frames 3..26 after item 9 is used inside it.
      {.cls = "Symbol208_558",
       .what = "grandfather clock",
       .stages = {{1, {used(9)}, 26}},
       .stops = {26},
       .hooks = {{25, hooks::clockUnlocks}}},
      // Frame 3 (hatch open) is sent by the bolt inside; the box is open on 4.
      {.cls = "Symbol216_606",
       .what = "floor hatch under the rug",
       .stages = {{3, {opened(6)}, 4}},
       .pictures = {{4, "pt1", piece(1)}}},
      done3("Symbol22_826", "headboard panel", {opened(16)}, {{3, "pt2", taken(28)}}),
      done3("Symbol25_764", "floor vent", {used(28)}, {{3, "pt2", taken(26)}}),
      done3("Symbol2_711", "tool cabinet with a red and a blue push-button", {solved(12)},
            {{3, "pt1", taken(17)}}),
      done3("Symbol35_772", "coat-check hatch in the wall", {used(27)}, {{3, "pt2", taken(32)}}),
      // The spice cabinet: once its lower door is open the open view is frame 3,
      // and seeing that view sets flag 11.
      {.cls = "Symbol39_735",
       .what = "spice cabinet",
       .stages = {{1, {opened(9)}, kLast}, {2, {opened(9)}, 3}},
       .sets = {{3, 11}}},
      done3("Symbol3_719", "three-dial lock box on the hall shelf", {solved(6)},
            {{3, "pt2", taken(24)}, {3, "pt1", taken(25)}}),
      doneLast("Symbol42_576", "desk drawer with a suit-marked dial lock", {solved(3)}),
      {.cls = "Symbol46_506", .what = "wardrobe", .stages = {{2, {solved(13)}, 3}}},
      {.cls = "Symbol55_519", .what = "workbench drawer", .sets = {{2, 3}}},
      done3("Symbol57_832", "string-art board with sixteen studs", {solved(11)}, {{3, "pt2", taken(22)}}),
      // Two closed stages: the four discs mounted, then the clock front open.
      {.cls = "Symbol67_641",
       .what = "astronomical clock",
       .stages = {{1, {used(23), used(24), used(25), used(3)}, 3}, {3, {solved(10)}, 4}},
       .pictures = {{4, "pt2", taken(4)}}},
      // Four fuses in (frame 4), then the lever fitted (last); 3 is sent from inside.
      {.cls = "Symbol6_131",
       .what = "fuse box",
       .stages = {{1, {part(5), part(6), part(7), part(8)}, 4}, {4, {used(5)}, kLast}}},
      done3("Symbol73_778", "clock-safe on the mantelpiece", {solved(7)}, {{3, "pt2", taken(7)}}),
      done3("Symbol7_82", "hall table with the sun-and-moon box", {solved(1)},
            {{3, "pt1", taken(3)}, {3, "pt2", taken(1)}}),
      doneLast("Symbol83_740", "stove", {used(6)}),
      done3("Symbol89copy_658", "music chest at the foot of the bed", {solved(5)}, {{3, "pt2", taken(21)}}),
      done3("Symbol94copy_522", "tiled picture on the backsplash", {solved(2)}, {{3, "pt2", taken(8)}}),
      // The bookcase is its own item-use target (item 19); frame 9 is its finished frame.
      {.cls = "Symbol154_599",
       .what = "bookcase with a star-shaped slot",
       .stages = {{1, {used(19)}, 9}},
       .stops = {9}},
      // The close-ups with nothing of their own: open view and way back only.
      {.cls = "Closeup_s2_2", .what = "wall clock with a glass case"},
      {.cls = "Closeup_s2_5", .what = "ceiling pulley with a basket"},
      {.cls = "Closeup_s5_2", .what = "dumbwaiter winch"},
      {.cls = "Closeup_s5_6", .what = "pantry shelf with a locked toolbox"},
      {.cls = "Closeup_s6_4", .what = "birdcage"},
  };
}

}  // namespace

const std::vector<CloseupRow>& closeupTable() {
  static const std::vector<CloseupRow> table = makeTable();
  return table;
}

const CloseupRow* closeupRow(std::string_view cls) {
  for (const auto& r : closeupTable())
    if (r.cls == cls) return &r;
  return nullptr;
}

std::vector<int> scriptedFrames(const CloseupRow& row) {
  context::FrameSet looks{1, 2};
  for (const RoomLook& l : roomLooks())
    if (l.cls == row.cls) looks.add(l.frames);
  return looks.addEach(row.stages)
      .addEach(row.sets)
      .addEach(row.pictures)
      .add(row.stops)
      .addEach(row.hooks)
      .sorted();
}

}  // namespace scenes
