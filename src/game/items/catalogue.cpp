// The forty-three items of the house: what each is, where it is found and where
// it is used.
#include "game/items/catalogue.h"

namespace items {

namespace {

// The helpers down to `clears` build the places of the table. The start-up check tallies them in a
// map keyed by item and whole `Place`, so kind, class, child and number must each equal what the
// check builds from the game's tables. A field that one side fills and the other leaves empty
// gives two differing keys, reported as two mismatches.
Place holder(std::string_view cls, std::string_view pt) {
  return {.kind = PlaceKind::Holder, .cls = cls, .child = pt};
}
// `n` is the `copy` number of the holder's row. The check builds its child from `kCountedPicture`,
// so "pt1" here has to stay the same text.
Place copy(std::string_view cls, int n) {
  return {.kind = PlaceKind::CountedCopy, .cls = cls, .child = "pt1", .number = n};
}
Place yield(std::string_view cls) {
  return {.kind = PlaceKind::TargetYield, .cls = cls, .child = "pt2"};
}
// Applies where the pick-up row names a `panelItem`; without one the check files the same picture
// under `Holder` or `TargetYield`. Class Symbol190copy3_203 gives item 39 and names panel item 42,
// so 39 is a panel yield there and 42 is worked at it.
Place panelYield(std::string_view cls) {
  return {.kind = PlaceKind::PanelYield, .cls = cls, .child = "pt2"};
}
// The class stays empty because the check identifies a reward by puzzle number and picture alone.
// Puzzle 1 gives two items: item 1 from the default "pt2" and item 3 from "pt1".
Place reward(int puzzle, std::string_view pt = "pt2") {
  return {.kind = PlaceKind::PuzzleReward, .child = pt, .number = puzzle};
}
Place target(std::string_view cls, std::string_view mc = "mc1") {
  return {.kind = PlaceKind::Target, .cls = cls, .child = mc};
}
// The check makes the names from the target's slot range, "s" plus the number, so each slot in the
// range needs its own place: s5 to s8 for item 4.
Place slot(std::string_view cls, std::string_view s) {
  return {.kind = PlaceKind::Slot, .cls = cls, .child = s};
}
Place panelTarget(std::string_view cls, std::string_view mc = "mc1") {
  return {.kind = PlaceKind::PanelTarget, .cls = cls, .child = mc};
}
// No child is set: the check counts placements of the class itself, not of a picture in it.
Place workedAt(std::string_view cls) {
  return {.kind = PlaceKind::WorkedAt, .cls = cls};
}
// `frame` is one more than the item's index in `InwArr`, since frame 1 is the closed panel. Item
// 31 has frame 2, so it stands at index 1.
Place inspected(int frame) {
  return {.kind = PlaceKind::Inspected, .number = frame};
}
// One place per item and puzzle, however many sockets the item fills: the gear has four copies but
// a single `socket(7)`.
Place socket(int puzzle) {
  return {.kind = PlaceKind::PuzzleSocket, .child = "mc1", .number = puzzle};
}
Place clears(int puzzle) {
  return {.kind = PlaceKind::PuzzleClears, .number = puzzle};
}

using enum ItemKind;

// Row k must hold id k, which the start-up check tests. In each row the first list is where the
// item is found and the second where it is used; their sizes and kinds must fit the item kind, so
// a second use turns an `Ordinary` item into `MultiUse`. The views point at string literals, which
// outlive the table.
std::vector<CatalogueRow> makeTable() {
  return {
      {1, "screwdriver", MultiUse, {reward(1)}, {target("Symbol169_101"), target("Symbol23_829")}},
      {2, "hex key", Ordinary, {yield("Symbol169_101")}, {target("Symbol172_607")}},
      {3, "moon disc", Ordinary, {reward(1, "pt1")}, {socket(10)}},
      {4,
       "fuse card",
       MultiUse,
       {reward(10)},
       {slot("Symbol77_135", "s5"), slot("Symbol77_135", "s6"), slot("Symbol77_135", "s7"),
        slot("Symbol77_135", "s8")}},
      // The fuse box takes the lever on its own mc1 once the four fuses are in.
      {5, "switch lever", Ordinary, {holder("Symbol461_140", "pt2")}, {target("Symbol77_135")}},
      {6, "matchbox", Ordinary, {yield("Symbol80_145")}, {target("Symbol84_743")}},
      {7, "pliers", Ordinary, {reward(7)}, {target("Symbol80_145")}},
      {8, "winch handle", Ordinary, {reward(2)}, {target("Symbol113_730")}},
      {9, "pendulum", Ordinary, {holder("Symbol115_667", "pt2")}, {target("Symbol118_562")}},
      {10, "battery", Ordinary, {yield("Symbol133_594")}, {target("Symbol137_546")}},
      {11, "flashlight", Ordinary, {yield("Symbol137_546")}, {target("Symbol149_554")}},
      {12,
       "pocket knife",
       MultiUse,
       {holder("Symbol242_107", "pt1")},
       {target("Symbol47_514"), target("Symbol11_760"), target("Symbol15_174"), target("Symbol184_691")}},
      {13, "corked bottle", Worked, {yield("Symbol47_514")}, {inspected(4), workedAt("Symbol51_183")}},
      // The lamp's shade is lifted with a plain tap on mc1 first.
      {14, "light bulb", Ordinary, {yield("Symbol149_554")}, {target("Symbol147copy_190", "mc2")}},
      {15, "small brass key", Ordinary, {reward(3)}, {target("Symbol47copy_509")}},
      {16,
       "gear",
       Counted,
       {copy("Symbol174_612", 1), copy("Symbol323_616", 2), copy("Symbol326_569", 3),
        copy("Symbol422_751", 4)},
       {socket(7)}},
      {17, "toy winding key", Ordinary, {reward(12, "pt1")}, {target("Symbol133_594")}},
      {18, "telescope lens", Ordinary, {reward(4)}, {target("Symbol129_672")}},
      {19, "star key", Ordinary, {panelYield("Symbol162_196")}, {target("Symbol154_599")}},
      {20, "front door key", Ordinary, {holder("Symbol160_604", "pt2")}, {target("Symbol165_111")}},
      {21, "postcard", Clue, {reward(5)}, {inspected(5), clears(2)}},
      {22, "rope", Ordinary, {reward(11)}, {target("Symbol62_632")}},
      {23, "comet disc", Ordinary, {yield("Symbol62_632")}, {socket(10)}},
      {24, "planet disc", Ordinary, {reward(6)}, {socket(10)}},
      {25, "sun disc", Ordinary, {reward(6, "pt1")}, {socket(10)}},
      {26, "coin", Ordinary, {yield("Symbol26_767")}, {target("Symbol29_703")}},
      {27, "ticket", Ordinary, {yield("Symbol29_703")}, {target("Symbol36_774")}},
      {28, "fishing magnet", Ordinary, {yield("Symbol23_829")}, {target("Symbol26_767")}},
      {29, "hooked umbrella", Ordinary, {holder("Symbol141_858", "pt2")}, {target("Symbol145_798")}},
      {30, "dice card", Clue, {yield("Symbol145_798")}, {inspected(6), clears(9)}},
      {31, "child's drawing", Clue, {yield("Symbol11_760")}, {inspected(2), clears(1)}},
      {32, "wheel card", Clue, {yield("Symbol36_774")}, {inspected(3), clears(10)}},
      {33, "left star half", Ordinary, {reward(8)}, {panelTarget("Symbol162_196", "mc2")}},
      {34, "right star half", Worked, {reward(9)}, {inspected(7), workedAt("Symbol162_196")}},
      // Its icon exists, but nothing gives it and nothing asks for it.
      {35, "(no item)", NoItem, {}, {}},
      {36, "toolbox key", Ordinary, {reward(13)}, {target("Symbol181_620")}},
      {37, "corkscrew", Ordinary, {yield("Symbol181_620")}, {panelTarget("Symbol51_183")}},
      // The music box takes its three parts in this order, one child each.
      {38, "music-box crank", Ordinary, {yield("Symbol194copy5_871")}, {target("Symbol188_682", "mc1")}},
      {39, "pin cylinder", Ordinary, {panelYield("Symbol190copy3_203")}, {target("Symbol188_682", "mc2")}},
      {40, "music comb", Ordinary, {panelYield("Symbol51_183")}, {target("Symbol188_682", "mc3")}},
      {41, "song card", Clue, {yield("Symbol188_682")}, {inspected(8), clears(6)}},
      {42, "tin box", Worked, {yield("Symbol184_691")}, {inspected(9), workedAt("Symbol190copy3_203")}},
      {43, "brass token", Ordinary, {holder("Symbol442_625", "pt1")}, {target("Symbol194copy5_871")}},
  };
}

}  // namespace

// Built on the first call and kept, so the returned reference stays valid for later callers.
const std::vector<CatalogueRow>& itemCatalogue() {
  static const std::vector<CatalogueRow> table = makeTable();
  return table;
}

// A new kind of source must be listed here, or it falls to `default`: the check would then reject
// it in a `found` list and word its mismatches as "used at".
bool isSource(PlaceKind kind) {
  switch (kind) {
    case PlaceKind::Holder:
    case PlaceKind::CountedCopy:
    case PlaceKind::TargetYield:
    case PlaceKind::PanelYield:
    case PlaceKind::PuzzleReward:
      return true;
    default:
      return false;
  }
}

// Only the class name is quoted. Puzzle and panel places have no class and are told by number:
// puzzle 10 with child "pt2" reads "puzzle 10 (pt2)".
std::string describe(const Place& p, std::string_view quote) {
  const std::string cls = std::string(quote) + std::string(p.cls) + std::string(quote);
  const std::string child(p.child);
  const std::string n = std::to_string(p.number);
  switch (p.kind) {
    case PlaceKind::Holder:
      return "holder " + cls + " (" + child + ")";
    case PlaceKind::CountedCopy:
      return "holder " + cls + " (" + child + ", copy " + n + ")";
    case PlaceKind::TargetYield:
      return "target " + cls + " (" + child + ")";
    case PlaceKind::PanelYield:
      return "panel clip " + cls + " (" + child + ")";
    case PlaceKind::PuzzleReward:
      return "puzzle " + n + " (" + child + ")";
    case PlaceKind::Target:
      return "target " + cls + " (" + child + ")";
    case PlaceKind::Slot:
      return "target " + cls + " (slot " + child + ")";
    case PlaceKind::PanelTarget:
      return "panel target " + cls + " (" + child + ")";
    case PlaceKind::WorkedAt:
      return "panel clip " + cls + " (worked on)";
    case PlaceKind::Inspected:
      return "inspection panel frame " + n;
    case PlaceKind::PuzzleSocket:
      return "puzzle " + n + " (socket " + child + ")";
    case PlaceKind::PuzzleClears:
      return "puzzle " + n + " (solved)";
  }
  // Reached only by a value that is none of the enumerators.
  return "";
}

std::string_view kindName(ItemKind kind) {
  switch (kind) {
    case ItemKind::Ordinary:
      return "ordinary";
    case ItemKind::MultiUse:
      return "multi-use";
    case ItemKind::Counted:
      return "counted";
    case ItemKind::Clue:
      return "clue item";
    case ItemKind::Worked:
      return "worked item";
    case ItemKind::NoItem:
      return "no item";
  }
  return "";
}

}  // namespace items

namespace items {

// Indexed directly by item id, hence `kItemCount + 1` entries: 44, with entry 0 left at its
// defaults. Calling `itemCatalogue()` inside the initializer ensures the rows exist first.
const state::HeldItems& heldItems() {
  static const state::HeldItems table = [] {
    state::HeldItems out(kItemCount + 1);
    for (const CatalogueRow& row : itemCatalogue()) {
      // The id serves as the index, so every row's id must lie within 0 to `kItemCount`.
      state::HeldItem& h = out[static_cast<std::size_t>(row.id)];
      h.entersBar = row.kind != ItemKind::NoItem;
      // True for items 1, 4 and 12, which stay in the bar between uses.
      h.usedWhileHeld = row.kind == ItemKind::MultiUse;
      // The count comes from the places listed: the gear's four `CountedCopy` places add 4.
      // Listing another copy raises it with no change here.
      if (row.kind == ItemKind::Counted)
        for (const Place& p : row.found) h.copies += p.kind == PlaceKind::CountedCopy ? 1 : 0;
    }
    return out;
  }();
  return table;
}

}  // namespace items
