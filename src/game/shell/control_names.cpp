// Naming a control from the table row that covers it.
#include "game/shell/control_names.h"

#include <string_view>

#include "game/inventory/bar.h"
#include "game/items/catalogue.h"
#include "game/items/holder_table.h"
#include "game/items/target_table.h"
#include "game/puzzles/catalogue.h"
#include "game/scenes/closeup_table.h"
#include "game/scenes/clue_panel.h"
#include "game/scenes/fixtures.h"
#include "game/state/rooms.h"

namespace shell {

namespace {

// The screens' own buttons, by instance name.
struct Fixed {
  std::string_view instance;
  std::string_view name;
};
// Matched by instance name against the control and then its ancestors, so a control nested in
// "nudgeCard" also reads "close the nudge" unless something nearer to it matches first.
constexpr Fixed kFixed[] = {
    {"play_btn", "play"},
    {"loadbtn", "continue"},
    {"next_btn", "start"},
    {"again_btn", "play again"},
    {"rateBtn", "rate the game"},
    {"walk_btn", "the walkthrough"},
    {"nudge_Btn", "just a nudge"},
    {"nudgeCard", "close the nudge"},
    {"menubtn", "options"},
    {"Down_btn", "back"},
    {"Up_Arr", "the bar: scroll up"},
    {"Down_Arr", "the bar: scroll down"},
    {"bg_snd", "music switch"},
    {"e_snd", "sound effects switch"},
    {"rv_sw", "tap reveal switch"},
    {"cue_sw", "tap wiggle switch"},
    {"nm_sw", "names switch"},
    {"sytrhujcopy_497", "close the options"},
    {"Symbol1copy99_79", "the privacy policy"},
};

// "the hat box"; a name that already starts with an article keeps it.
std::string the(std::string_view what) {
  // Each article carries its space, so "a cup" stays as it is while "apple" becomes "the apple".
  for (std::string_view a : {"the ", "a ", "an "})
    if (what.substr(0, a.size()) == a) return std::string(what);
  return "the " + std::string(what);
}

// k of a name "<letters>k" (d3, md12, m7), or 0.
int trailingNumber(std::string_view name, std::string_view prefix) {
  if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return 0;
  int k = 0;
  for (char ch : name.substr(prefix.size())) {
    // The size test runs before the multiplication, so k can't pass 100009 and the int can't
    // overflow. One stray character gives 0 for the whole name: "md12x" is no item.
    if (ch < '0' || ch > '9' || k > 10000) return 0;
    k = k * 10 + (ch - '0');
  }
  return k;
}

int anyTrailingNumber(std::string_view name) {
  std::size_t i = name.size();
  while (i > 0 && name[i - 1] >= '0' && name[i - 1] <= '9') --i;
  // Needs one to four digits with something before them: "tile12" splits at 4 and gives 12, while
  // "tile", "12" and "tile12345" give 0.
  if (i == 0 || i == name.size() || name.size() - i > 4) return 0;
  return trailingNumber(name, name.substr(0, i));
}

// The result points into the row itself, so the table must outlive it; nullptr tells the caller to
// try the next table.
template <class Rows>
const std::string_view* whatOf(const Rows& rows, const std::string& cls) {
  for (const auto& r : rows)
    if (r.cls == cls) return &r.what;
  return nullptr;
}

std::string_view partNoun(puzzles::Kind kind) {
  switch (kind) {
    case puzzles::Kind::DialLock:
      return "dial";
    case puzzles::Kind::PathGrid:
      return "peg";
    case puzzles::Kind::RotatingTiles:
      return "tile";
    case puzzles::Kind::PressSequence:
      return "button";
    case puzzles::Kind::TurntableSwap:
      return "token";
    case puzzles::Kind::SocketsAndDials:
    case puzzles::Kind::SocketsAndWheels:
      return "part";
  }
  return "part";
}

std::string arrowName(const rt::Clip& root, bool right) {
  const state::Room* here = state::roomByFrame(root.currentFrame());
  // Outside a room the label is empty. A label that matches no other room falls through to the
  // plain arrow wording below.
  const std::string_view to = here ? (right ? here->right : here->left) : std::string_view();
  for (const state::Room& r : state::rooms())
    if (r.label == to && &r != here) return "the way to " + std::string(r.what);
  return right ? "the arrow to the right" : "the arrow to the left";
}

// A room's hotspot d<k> opens its close-up m<k>: named after the close-up.
std::string hotspotName(const rt::Clip& hotspot, int k) {
  const rt::Clip* room = hotspot.parent();
  // Hotspot d3 looks for its sibling m3. If that clip or its table row is absent, the empty result
  // lets controlName go on with its other tests.
  if (const rt::Clip* m = room ? room->child("m" + std::to_string(k)) : nullptr)
    if (const scenes::CloseupRow* row = scenes::closeupRow(m->className())) return the(row->what);
  return "";
}

// The item a picture gives when pressed: a holder's or a target's picture,
// or a puzzle's reward.
const items::CatalogueRow* itemFoundAt(const rt::Clip& holder, const std::string& child) {
  // 0 marks a holder that is no puzzle, which keeps it from matching a puzzle reward.
  int puzzle = 0;
  for (const puzzles::PuzzleRow& r : puzzles::catalogue())
    if (r.cls == holder.className()) puzzle = r.number;
  for (const items::CatalogueRow& row : items::itemCatalogue())
    for (const items::Place& at : row.found) {
      if (at.child != child) continue;
      // The child's name alone is not enough: the holder's class must agree too, or for a reward
      // the puzzle's number.
      const bool placed = (at.kind == items::PlaceKind::Holder || at.kind == items::PlaceKind::TargetYield) &&
                          at.cls == holder.className();
      if (placed || (at.kind == items::PlaceKind::PuzzleReward && puzzle != 0 && at.number == puzzle))
        return &row;
    }
  return nullptr;
}

}  // namespace

// Climbs from the control towards the root and returns at the first match, so the nearest clip
// that says something wins. Within one level the order of the tests decides.
std::string controlName(const rt::Clip& control) {
  const rt::Clip* root = &control;
  while (root->parent()) root = root->parent();
  // The root itself is never tested, and p->parent() is non-null throughout the body.
  for (const rt::Clip* p = &control; p && p->parent(); p = p->parent()) {
    const std::string& n = p->name();
    const std::string& cls = p->className();
    if (p->parent() == root && (n == "Right_btn" || n == "Left_btn"))
      return arrowName(*root, n == "Right_btn");
    // The number after "md" is the item's catalogue id: md7 inside "content" is item 7.
    if (const int id = trailingNumber(n, "md"); id > 0 && p->parent() && p->parent()->name() == "content")
      for (const items::CatalogueRow& r : items::itemCatalogue())
        if (r.id == id) return "item: " + the(r.what);
    if (cls == inventory::kPanelCloserClass || cls == scenes::kCloserClass) return "close the picture";
    for (const Fixed& f : kFixed)
      if (n == f.instance) return std::string(f.name);
    // Comes before the puzzle test, so a reward lying in a puzzle is named as the item and not as
    // a numbered part.
    if (p != &control)
      if (const items::CatalogueRow* item = itemFoundAt(*p, control.name())) return the(item->what);
    if (p->parent()->name() == state::kControllerInstance && p->parent()->parent() == root)
      if (const int k = trailingNumber(n, "d"); k > 0)
        if (std::string h = hotspotName(*p, k); !h.empty()) return h;
    for (const puzzles::PuzzleRow& r : puzzles::catalogue()) {
      if (r.cls != cls) continue;
      const int k = anyTrailingNumber(control.name());
      // The puzzle's own clip, its opener and parts without a number get the puzzle's name alone.
      // In a PathGrid, a control ending in 12 adds ": peg 12".
      if (p == &control || k == 0 || control.name() == r.opener) return the(r.what);
      return the(r.what) + ": " + std::string(partNoun(r.kind)) + " " + std::to_string(k);
    }
    // A class found in several tables takes its name from the earliest one listed here.
    for (const std::string_view* what :
         {whatOf(items::holderTable(), cls), whatOf(items::targetTable(), cls),
          whatOf(scenes::fixtureTable(), cls), whatOf(scenes::openerTable(), cls)})
      if (what) return the(*what);
    // Tested last at each level, so a close-up names only what nothing more specific inside it has
    // named.
    if (const scenes::CloseupRow* row = scenes::closeupRow(cls)) return the(row->what);
  }
  // No clip on the way up matched, so the raw instance name is spoken.
  return control.name().empty() ? "a control" : control.name();
}

}  // namespace shell
