// The close-up table. Frame 1 of each close-up shows its finished frame once the
// work behind it is done; the finished frame hides the pictures of the items
// already taken. Frame 2, the open view, has a script in every row (the Down button).
#include "game/scenes/closeup_table.h"

#include "game/context/frame_set.h"
#include "game/scenes/closeup_hooks.h"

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
CloseupRow done3(std::string_view cls, Condition when, std::vector<Picture> pictures) {
  return {.cls = cls, .stages = {{1, std::move(when), 3}}, .pictures = std::move(pictures)};
}

// Finished on the last frame, nothing to pick up there.
CloseupRow doneLast(std::string_view cls, Condition when) {
  return {.cls = cls, .stages = {{1, std::move(when), kLast}}};
}

std::vector<CloseupRow> makeTable() {
  return {
      done3("Symbol10_757", {part(2)}, {{3, "pt2", taken(31)}}),
      doneLast("Symbol114_665", {opened(8)}),
      {.cls = "Symbol122_96", .sets = {{2, 2}}},  // opening the closet is the flag
      done3("Symbol124_585", {solved(4)}, {{3, "pt2", taken(18)}}),
      {.cls = "Symbol128_670"},
      done3("Symbol132_592", {used(17)}, {{3, "pt2", taken(10)}}),
      doneLast("Symbol136_544", {used(10)}),
      done3("Symbol140_855", {opened(10)}, {{3, "pt2", taken(29)}}),
      done3("Symbol144_796", {used(29)}, {{3, "pt2", taken(30)}}),
      done3("Symbol150_863", {solved(9)}, {{3, "pt2", taken(34)}}),
      // Frame 3 is reached only when a clip inside sends the close-up there.
      {.cls = "Symbol155_803", .pictures = {{3, "pt2", taken(33)}}},
      // The front door: frames 3..79 are the end sequence.
      {.cls = "Symbol164_109",
       .stages = {{1, {used(20)}, 79}},
       .hooks = {{3, hooks::endSequenceStarts}, {79, hooks::endSequenceEnds}}},
      done3("Symbol168_99", {used(1)}, {{3, "pt2", taken(2)}}),
      done3("Symbol176copy_118", {solved(13)}, {{3, "pt2", taken(36)}}),
      {.cls = "Symbol183_689", .stages = {{1, {part(4)}, 3}}, .stops = {3}},
      {.cls = "Symbol187_679",
       .stages = {{1, {used(39)}, 3}},
       .stops = {3},
       .hooks = {{1, hooks::musicBoxCrank}}},
      {.cls = "Symbol193_869", .stops = {3}},
      doneLast("Symbol1_700", {used(26)}),
      // The grandfather clock plays frames 3..26 after item 9 is used inside it.
      {.cls = "Symbol208_558",
       .stages = {{1, {used(9)}, 26}},
       .stops = {26},
       .hooks = {{25, hooks::clockUnlocks}}},
      // Frame 3 (hatch open) is sent by the bolt inside; the box is open on 4.
      {.cls = "Symbol216_606", .stages = {{3, {opened(6)}, 4}}, .pictures = {{4, "pt1", piece(1)}}},
      done3("Symbol22_826", {opened(16)}, {{3, "pt2", taken(28)}}),
      done3("Symbol25_764", {used(28)}, {{3, "pt2", taken(26)}}),
      done3("Symbol2_711", {solved(12)}, {{3, "pt1", taken(17)}}),
      done3("Symbol35_772", {used(27)}, {{3, "pt2", taken(32)}}),
      // The spice cabinet: once its lower door is open the open view is frame 3,
      // and seeing that view sets flag 11.
      {.cls = "Symbol39_735", .stages = {{1, {opened(9)}, kLast}, {2, {opened(9)}, 3}}, .sets = {{3, 11}}},
      done3("Symbol3_719", {solved(6)}, {{3, "pt2", taken(24)}, {3, "pt1", taken(25)}}),
      doneLast("Symbol42_576", {solved(3)}),
      {.cls = "Symbol46_506", .stages = {{2, {solved(13)}, 3}}},
      {.cls = "Symbol55_519", .sets = {{2, 3}}},  // opening the drawer is the flag
      done3("Symbol57_832", {solved(11)}, {{3, "pt2", taken(22)}}),
      // Two closed stages: the four discs mounted, then the clock front open.
      {.cls = "Symbol67_641",
       .stages = {{1, {used(23), used(24), used(25), used(3)}, 3}, {3, {solved(10)}, 4}},
       .pictures = {{4, "pt2", taken(4)}}},
      // Four fuses in (frame 4), then the lever fitted (last); 3 is sent from inside.
      {.cls = "Symbol6_131", .stages = {{1, {part(5), part(6), part(7), part(8)}, 4}, {4, {used(5)}, kLast}}},
      done3("Symbol73_778", {solved(7)}, {{3, "pt2", taken(7)}}),
      done3("Symbol7_82", {solved(1)}, {{3, "pt1", taken(3)}, {3, "pt2", taken(1)}}),
      doneLast("Symbol83_740", {used(6)}),
      done3("Symbol89copy_658", {solved(5)}, {{3, "pt2", taken(21)}}),
      done3("Symbol94copy_522", {solved(2)}, {{3, "pt2", taken(8)}}),
      // The bookcase is its own item-use target (item 19); frame 9 is its finished frame.
      {.cls = "Symbol154_599", .stages = {{1, {used(19)}, 9}}, .stops = {9}},
      // The close-ups with nothing of their own: open view and way back only.
      {.cls = "Closeup_s2_2"},
      {.cls = "Closeup_s2_5"},
      {.cls = "Closeup_s5_2"},
      {.cls = "Closeup_s5_6"},
      {.cls = "Closeup_s6_4"},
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
  return context::FrameSet{1, 2}
      .addEach(row.stages)
      .addEach(row.sets)
      .addEach(row.pictures)
      .add(row.stops)
      .addEach(row.hooks)
      .sorted();
}

}  // namespace scenes
