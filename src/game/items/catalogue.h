// The item catalogue as data: for each item id 1..43, what the item is, what
// kind of item it is, every place it is found and every place it is used. The
// start-up check holds this table against the pick-up holders, the targets, the
// puzzles and the placed clips of the art, so the house cannot give an item
// twice, lose one, or ask for one nobody can find.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/state/saved_game.h"

namespace items {

enum class ItemKind {
  Ordinary,  // found once, used once
  MultiUse,  // stays in the bar, still selected, until its last use
  Counted,   // several copies under one icon, each picked up and used once
  Clue,      // only inspected on the panel; leaves the bar with its puzzle
  Worked,    // inspected and worked on the panel; leaves when its yield is taken
  NoItem,    // an id with an icon that never enters the bar
};

// One place where an item is found or used.
enum class PlaceKind {
  // Where it is found.
  Holder,        // a pick-up holder's picture `child`
  CountedCopy,   // a holder of copy `number` of the counted item
  TargetYield,   // the picture `child` on a target's finished frame
  PanelYield,    // the picture `child` a worked item shows on the panel
  PuzzleReward,  // the picture `child` on the reward frame of puzzle `number`
  // Where it is used.
  Target,        // a target's child `child`, tapped with the item selected
  Slot,          // the slot clip `child` of a target
  PanelTarget,   // a panel target's child `child`, applied to a worked item
  WorkedAt,      // the panel clip `cls` on which the item itself is worked
  Inspected,     // shown on the inspection panel's frame `number`
  PuzzleSocket,  // the socket child `child` of puzzle `number`
  PuzzleClears,  // solving puzzle `number` takes it out of the bar
};

struct Place {
  PlaceKind kind;
  std::string_view cls = {};    // the clip's class (holders, targets, panel clips)
  std::string_view child = {};  // the picture, tapped child or slot
  int number = 0;               // the puzzle, the panel frame or the copy

  bool operator==(const Place&) const = default;
  // Written out rather than defaulted: the web build's standard library has no
  // three-way comparison of string views.
  bool operator<(const Place& o) const {
    if (kind != o.kind) return kind < o.kind;
    if (cls != o.cls) return cls < o.cls;
    if (child != o.child) return child < o.child;
    return number < o.number;
  }
};

// A place where an item comes from (else it is a place where it is used).
bool isSource(PlaceKind kind);

// "holder Symbol242_107 (pt1)", "puzzle 10 (socket mc1)", ...; class names are
// put between `quote` on both sides.
std::string describe(const Place& place, std::string_view quote = "");

std::string_view kindName(ItemKind kind);

struct CatalogueRow {
  int id;
  std::string_view what;  // what a player sees: "pocket knife"
  ItemKind kind;
  std::vector<Place> found;
  std::vector<Place> used;
};

// Rows for ids 1..43 in order.
const std::vector<CatalogueRow>& itemCatalogue();

// The highest item id; every id 1..kItemCount has a row.
inline constexpr int kItemCount = 43;

// What the catalogue says of each id for the rules a load checks: whether it
// ever enters the bar, and how many copies a counted item has.
const state::HeldItems& heldItems();

}  // namespace items
