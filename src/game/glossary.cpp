// Writing the game's tables out as markdown.
#include "game/glossary.h"

#include <sstream>

#include "game/items/catalogue.h"
#include "game/items/holder_table.h"
#include "game/items/target_table.h"
#include "game/puzzles/catalogue.h"
#include "game/scenes/closeup_table.h"
#include "game/scenes/clue_panel.h"
#include "game/scenes/fixtures.h"
#include "game/state/rooms.h"

namespace game {

namespace {

// Writes the game's tables as one markdown text. glossaryTables fills a single stream section by
// section, in a fixed order: a heading, a header line, and then one line for each row of the
// table. Class names and labels go through code(), which sets them in backquotes. Texts are put in
// as they stand, so a table's text must hold no bar or line break.
std::string code(std::string_view s) {
  return "`" + std::string(s) + "`";
}

}  // namespace

std::string glossaryTables() {
  std::ostringstream o;
  // The header, the separator line and the row below must agree in their number of cells, here
  // six; a new column means changing all three.
  o << "### Rooms\n\n| scene | root frame | label | controller | hotspots | room "
       "|\n|---|---|---|---|---|---|\n";
  for (const state::Room& r : state::rooms())
    o << "| " << r.scene << " | " << r.frame << " | " << code(r.label) << " | " << code(r.controller) << " | "
      << r.hotspots << " | " << r.what << " |\n";

  o << "\n### Close-ups\n\n| class | what a player sees |\n|---|---|\n";
  for (const scenes::CloseupRow& r : scenes::closeupTable())
    o << "| " << code(r.cls) << " | " << r.what << " |\n";

  o << "\n### Openable fixtures\n\n| class | flag | what a player sees |\n|---|---|---|\n";
  for (const scenes::FixtureRow& r : scenes::fixtureTable())
    o << "| " << code(r.cls) << " | openArr[" << r.flag << "] | " << r.what << " |\n";

  o << "\n### Pick-up holders\n\n| class | item | what a player sees |\n|---|---|---|\n";
  // A row with copy above 0 stands for one copy of the counted item, so its item comes from
  // kCountedItem and not from the row's pickup. Copy 2, for example, adds " (copy 2)" after the
  // number.
  for (const items::HolderRow& r : items::holderTable())
    o << "| " << code(r.cls) << " | " << (r.copy > 0 ? items::kCountedItem : r.pickup.item)
      << (r.copy > 0 ? " (copy " + std::to_string(r.copy) + ")" : "") << " | " << r.what << " |\n";

  o << "\n### Item-use targets\n\n| class | item | what a player sees |\n|---|---|---|\n";
  for (const items::TargetRow& r : items::targetTable())
    o << "| " << code(r.cls) << " | " << r.item << " | " << r.what << " |\n";

  o << "\n### Clue openers\n\n| class | clue panel frame | what a player sees |\n|---|---|---|\n";
  for (const scenes::OpenerRow& r : scenes::openerTable())
    o << "| " << code(r.cls) << " | " << r.frame << " | " << r.what << " |\n";

  o << "\n### Puzzles\n\n| puzzle | class | kind | room, close-up | what a player sees "
       "|\n|---|---|---|---|---|\n";
  for (const puzzles::PuzzleRow& p : puzzles::catalogue()) {
    // A scene that no room claims gives a null pointer; the cell then starts with the comma, as in
    // ", m3" for close-up 3.
    const state::Room* room = state::roomByScene(p.scene);
    o << "| " << p.number << " | " << code(p.cls) << " | " << puzzles::kindName(p.kind) << " | "
      << (room ? room->what : "") << ", m" << p.closeup << " | " << p.what << " |\n";
  }

  o << "\n### Item catalogue\n\n| item | what | kind | found at | used at |\n|---|---|---|---|---|\n";
  // Joins the places with "; " between them, so two places read "a; b". An empty list gives
  // "nowhere", so the cell is not left blank.
  auto places = [](const std::vector<items::Place>& ps) {
    std::string out;
    for (const items::Place& p : ps) out += (out.empty() ? "" : "; ") + items::describe(p, "`");
    return out.empty() ? std::string("nowhere") : out;
  };
  for (const items::CatalogueRow& r : items::itemCatalogue())
    o << "| " << r.id << " | " << r.what << " | " << items::kindName(r.kind) << " | " << places(r.found)
      << " | " << places(r.used) << " |\n";
  return o.str();
}

}  // namespace game
