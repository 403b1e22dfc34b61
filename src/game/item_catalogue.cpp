// The item catalogue held against the game: the places the pick-up holders,
// the targets, the inspection panel and the puzzle rows give and take each
// item, counted over the clips placed in the art, must be exactly the places
// the catalogue names. A lost, doubled or stray item stops the game at start.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/game.h"
#include "game/items/holder_table.h"
#include "game/items/target_table.h"
#include "game/puzzles/catalogue.h"
#include "game/state/my_var.h"

namespace game {

namespace {

using items::CatalogueRow;
using items::ItemKind;
using items::Place;
using items::PlaceKind;

// How many times each (item, place) occurs.
using Tally = std::map<std::pair<int, Place>, int>;

// What the art holds: how often each class is placed, and each class's children.
struct Placed {
  std::map<std::string, int> count;
  const rt::ArtLibrary& lib;

  explicit Placed(const rt::ArtLibrary& l) : lib(l) {
    for (const auto& [owner, cls] : lib.classes)
      for (const rt::ChildDecl& d : cls.children) ++count[d.cls];
  }

  // Placements of `cls` that hold `child` (any placement when child is empty).
  int of(std::string_view cls, std::string_view child = {}) const {
    const auto it = count.find(std::string(cls));
    if (it == count.end()) return 0;
    if (child.empty()) return it->second;
    const rt::ClipClass* c = lib.find(std::string(cls));
    if (!c) return 0;
    for (const rt::ChildDecl& d : c->children)
      if (d.name == child) return it->second;
    return 0;
  }
};

void add(Tally& t, int item, const Place& p, int n) {
  if (n > 0) t[{item, p}] += n;
}

// Names made up here ("s5") must outlive the places that point at them.
std::string_view keep(std::set<std::string>& names, std::string s) {
  return *names.insert(std::move(s)).first;
}

void fromHolders(const Placed& art, Tally& t) {
  for (const items::HolderRow& r : items::holderTable()) {
    if (r.copy > 0) {
      add(t, items::kCountedItem, {PlaceKind::CountedCopy, r.cls, items::kCountedPicture, r.copy},
          art.of(r.cls, items::kCountedPicture));
      continue;
    }
    const int n = art.of(r.cls, r.pickup.pt);
    if (r.pickup.panelItem > 0) {
      add(t, r.pickup.item, {PlaceKind::PanelYield, r.cls, r.pickup.pt}, n);
      add(t, r.pickup.panelItem, {PlaceKind::WorkedAt, r.cls}, art.of(r.cls));
    } else {
      add(t, r.pickup.item, {PlaceKind::Holder, r.cls, r.pickup.pt}, n);
    }
  }
}

void fromTargets(const Placed& art, Tally& t, std::set<std::string>& names) {
  for (const items::TargetRow& r : items::targetTable()) {
    const bool onPanel = r.pickup && r.pickup->panelItem > 0;
    for (const items::Step& s : r.steps)
      if (s.item > 0)
        add(t, s.item, {onPanel ? PlaceKind::PanelTarget : PlaceKind::Target, r.cls, s.mc},
            art.of(r.cls, s.mc));
    if (r.slots)
      for (int k = r.slots->first; k < r.slots->first + r.slots->count; ++k) {
        const std::string_view slot = keep(names, "s" + std::to_string(k));
        add(t, r.slots->item, {PlaceKind::Slot, r.cls, slot}, art.of(r.cls, slot));
      }
    if (!r.pickup) continue;
    const int n = art.of(r.cls, r.pickup->pt);
    if (onPanel) {
      add(t, r.pickup->item, {PlaceKind::PanelYield, r.cls, r.pickup->pt}, n);
      add(t, r.pickup->panelItem, {PlaceKind::WorkedAt, r.cls}, art.of(r.cls));
    } else {
      add(t, r.pickup->item, {PlaceKind::TargetYield, r.cls, r.pickup->pt}, n);
    }
  }
}

// The items the inspection panel shows, one frame each after its closed one.
void fromPanel(Tally& t) {
  const state::List& shown = state::MyVar().InwArr;
  for (std::size_t p = 1; p < shown.size(); ++p)
    if (const auto id = state::numberOf(shown[p]))
      add(t, static_cast<int>(*id), {PlaceKind::Inspected, {}, {}, static_cast<int>(p) + 1}, 1);
}

// What the puzzle rows give and take, over the puzzle clips placed in the art:
// each reward picture its item, each socket stage's target `mc1` the items its
// sockets take (an item once, however many sockets it fills), and solving the
// items it takes out of the bar. A reward picture of a placed puzzle that its
// row gives nothing from is reported.
void fromPuzzles(const Placed& art, const std::vector<puzzles::PuzzleRow>& puzzleRows, Tally& t,
                 std::vector<std::string>& out) {
  for (const puzzles::PuzzleRow& pz : puzzleRows) {
    const int placed = art.of(pz.cls);
    if (placed == 0) continue;
    std::set<std::string_view> given;
    for (const puzzles::Reward& r : pz.rewards) {
      given.insert(r.pt);
      add(t, r.item, {PlaceKind::PuzzleReward, {}, r.pt, pz.number}, art.of(pz.cls, r.pt));
    }
    std::set<int> socketed;
    for (const puzzles::Socket& s : pz.sockets)
      if (socketed.insert(s.item).second)
        add(t, s.item, {PlaceKind::PuzzleSocket, {}, "mc1", pz.number}, art.of(pz.cls, "mc1"));
    for (const puzzles::Effect& e : pz.effects)
      if (e.item > 0) add(t, e.item, {PlaceKind::PuzzleClears, {}, {}, pz.number}, placed);
    const rt::ClipClass* c = art.lib.find(std::string(pz.cls));
    if (c == nullptr) continue;
    for (const rt::ChildDecl& d : c->children)
      if ((d.name == "pt1" || d.name == "pt2") && !given.count(d.name))
        out.push_back(items::describe({PlaceKind::PuzzleReward, {}, d.name, pz.number}) +
                      " shows a reward its puzzle row gives no item from");
  }
}

std::string itemName(const std::vector<CatalogueRow>& rows, int id) {
  for (const CatalogueRow& r : rows)
    if (r.id == id) return "item " + std::to_string(id) + " (" + std::string(r.what) + ")";
  return "item " + std::to_string(id) + " (not in the catalogue)";
}

// The kind of each row agrees with its places.
void kindsAgree(const CatalogueRow& r, std::vector<std::string>& out) {
  std::multiset<PlaceKind> used;
  for (const Place& p : r.used) used.insert(p.kind);
  bool counted = r.found.size() > 1;
  for (const Place& p : r.found) counted = counted && p.kind == PlaceKind::CountedCopy;
  bool ok = true;
  switch (r.kind) {
    case ItemKind::Ordinary:
      ok = r.found.size() == 1 && r.used.size() == 1;
      break;
    case ItemKind::MultiUse:
      ok = r.found.size() == 1 && r.used.size() > 1;
      break;
    case ItemKind::Counted:
      ok = counted && r.used.size() == 1;
      break;
    case ItemKind::Clue:
      ok = r.found.size() == 1 && used == std::multiset{PlaceKind::Inspected, PlaceKind::PuzzleClears};
      break;
    case ItemKind::Worked:
      ok = r.found.size() == 1 && used == std::multiset{PlaceKind::Inspected, PlaceKind::WorkedAt};
      break;
    case ItemKind::NoItem:
      ok = r.found.empty() && r.used.empty();
      break;
  }
  for (const Place& p : r.found) ok = ok && items::isSource(p.kind);
  for (const Place& p : r.used) ok = ok && !items::isSource(p.kind);
  if (!ok)
    out.push_back("item " + std::to_string(r.id) + " (" + std::string(r.what) +
                  "): its places in the item catalogue do not fit its kind (" +
                  std::string(items::kindName(r.kind)) + ")");
}

}  // namespace

std::vector<std::string> itemCatalogueMismatches(const rt::ArtLibrary& lib,
                                                 const std::vector<CatalogueRow>& rows,
                                                 const std::vector<puzzles::PuzzleRow>& puzzleRows) {
  std::vector<std::string> out;
  for (const CatalogueRow& r : rows) kindsAgree(r, out);

  const Placed art(lib);
  std::set<std::string> names;
  Tally game;
  fromHolders(art, game);
  fromTargets(art, game, names);
  fromPanel(game);
  fromPuzzles(art, puzzleRows, game, out);

  Tally said;
  std::set<int> ids;
  for (const CatalogueRow& r : rows) {
    ids.insert(r.id);
    for (const std::vector<Place>* places : {&r.found, &r.used})
      for (const Place& p : *places) ++said[{r.id, p}];
  }
  std::set<std::pair<int, Place>> keys;
  for (const auto& [k, n] : game) keys.insert(k);
  for (const auto& [k, n] : said) keys.insert(k);
  for (const auto& key : keys) {
    const auto& [id, place] = key;
    // Items left out of `rows` are not compared, except ids the game does not have.
    if (!ids.count(id) && id >= 1 && id <= items::kItemCount) continue;
    const int inGame = game.count(key) ? game.at(key) : 0;
    const int inCatalogue = said.count(key) ? said.at(key) : 0;
    if (inGame == inCatalogue) continue;
    out.push_back(itemName(rows, id) + (items::isSource(place.kind) ? " found at " : " used at ") +
                  describe(place) + ": " + std::to_string(inGame) + " in the game, " +
                  std::to_string(inCatalogue) + " in the catalogue");
  }
  return out;
}

std::vector<std::string> itemCatalogueMismatches(const rt::ArtLibrary& lib) {
  std::vector<std::string> out;
  const std::vector<CatalogueRow>& rows = items::itemCatalogue();
  for (int k = 1; k <= items::kItemCount; ++k)
    if (static_cast<int>(rows.size()) < k || rows[k - 1].id != k)
      out.push_back("the item catalogue's row " + std::to_string(k) + " is not item " + std::to_string(k));
  if (static_cast<int>(rows.size()) > items::kItemCount)
    out.push_back("the item catalogue has rows after item " + std::to_string(items::kItemCount));
  for (std::string& line : itemCatalogueMismatches(lib, rows, puzzles::catalogue()))
    out.push_back(std::move(line));
  return out;
}

}  // namespace game
