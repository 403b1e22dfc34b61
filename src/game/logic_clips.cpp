// The art checked the other way round: every clip whose instance name marks it
// as game logic must be covered by a row of the game's tables, so a clip added
// to the art without its behaviour is reported at start instead of lying dead
// in a room.
#include <algorithm>
#include <cctype>
#include <regex>
#include <set>
#include <string>

#include "game/game.h"
#include "game/items/holder_table.h"
#include "game/items/target_table.h"
#include "game/puzzles/catalogue.h"
#include "game/scenes/closeup_table.h"
#include "game/scenes/clue_panel.h"
#include "game/scenes/fixtures.h"
#include "game/state/rooms.h"

namespace game {

namespace {

// The classes each logic prefix of an instance name stands for.
struct Claim {
  const char* prefix;
  const char* table;
  std::set<std::string> classes;
};

template <class Rows>
std::set<std::string> classesOf(const Rows& rows) {
  std::set<std::string> out;
  for (const auto& r : rows) out.insert(std::string(r.cls));
  return out;
}

std::vector<Claim> claims() {
  return {
      {"hold", "pick-up holder", classesOf(items::holderTable())},
      {"tgt", "item-use target", classesOf(items::targetTable())},
      {"fix", "openable fixture", classesOf(scenes::fixtureTable())},
      {"puz", "puzzle", classesOf(puzzles::catalogue())},
      {"clue", "clue opener", classesOf(scenes::openerTable())},
  };
}

// The number k of a name "<letter>k" (m3, d12), or 0.
int numberAfter(const std::string& name, char letter) {
  if (name.size() < 2 || name[0] != letter) return 0;
  int k = 0;
  for (std::size_t i = 1; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9' || k > 1000) return 0;
    k = k * 10 + (name[i] - '0');
  }
  return k;
}

void roomChildren(const rt::ArtLibrary& lib, std::vector<std::string>& out) {
  for (const state::Room& room : state::rooms()) {
    const rt::ClipClass* c = lib.find(std::string(room.controller));
    if (!c) continue;  // reported by the forward check
    for (const rt::ChildDecl& d : c->children) {
      const int k = std::max(numberAfter(d.name, 'm'), numberAfter(d.name, 'd'));
      if (k > room.hotspots)
        out.push_back(std::string(room.controller) + " (" + std::string(room.what) + ") holds " + d.name +
                      ", but the room has " + std::to_string(room.hotspots) + " hotspots");
    }
  }
}

// A puzzle clip of the library stands in the close-up its row names.
void puzzlePlaces(const rt::ArtLibrary& lib, std::vector<std::string>& out) {
  for (const puzzles::PuzzleRow& p : puzzles::catalogue()) {
    const state::Room* room = state::roomByScene(p.scene);
    const rt::ClipClass* controller = room ? lib.find(std::string(room->controller)) : nullptr;
    // A library without the room or the puzzle's class is the forward check's concern.
    if (!controller || !lib.find(std::string(p.cls))) continue;
    std::string closeup;
    for (const rt::ChildDecl& d : controller->children)
      if (d.name == "m" + std::to_string(p.closeup)) closeup = d.cls;
    const rt::ClipClass* m = lib.find(closeup);
    bool found = false;
    if (m)
      for (const rt::ChildDecl& d : m->children) found = found || d.cls == p.cls;
    if (!found)
      out.push_back("puzzle " + std::to_string(p.number) + " (" + std::string(p.cls) +
                    ") is not in close-up m" + std::to_string(p.closeup) + " of " + std::string(room->what));
  }
}

}  // namespace

std::vector<std::string> unclaimedLogicClips(const rt::ArtLibrary& lib) {
  std::vector<std::string> out;
  roomChildren(lib, out);
  static const std::regex logicName("(hold|tgt|fix|puz|clue)[0-9]+[a-z]?");
  const std::vector<Claim> all = claims();
  for (const auto& [owner, cls] : lib.classes) {
    for (const rt::ChildDecl& d : cls.children) {
      if (!std::regex_match(d.name, logicName)) continue;
      for (const Claim& c : all) {
        if (d.name.rfind(c.prefix, 0) != 0 ||
            !std::isdigit(static_cast<unsigned char>(d.name[std::string(c.prefix).size()])))
          continue;
        if (!c.classes.count(d.cls))
          out.push_back(owner + " holds " + d.name + " (" + d.cls + "), which no " + c.table + " row covers");
      }
    }
  }
  puzzlePlaces(lib, out);
  return out;
}

}  // namespace game
