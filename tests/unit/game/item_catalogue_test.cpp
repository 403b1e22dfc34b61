// The item catalogue held against the game: on a small house of four items
// each lost, doubled or misplaced item is named with its place, one line each,
// whether the art, the catalogue or a puzzle row is wrong; the shipped art and
// puzzle rows give and take every item exactly where the catalogue says.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "backends/headless/headless_platform.h"
#include "game/game.h"
#include "game/items/catalogue.h"
#include "game/puzzles/catalogue.h"
#include "runtime/art/loader.h"
#include "support/art_builder.h"
#include "support/shipped_art.h"

namespace {

using items::CatalogueRow;
using items::Place;
using items::PlaceKind;
using testart::addChild;
using testart::addClass;

// Item ids start at 1, so item 24 sits at index 23. An id outside the catalogue, 0 included, makes
// at() throw instead of reading a wrong row.
const CatalogueRow& row(int id) {
  return items::itemCatalogue().at(static_cast<std::size_t>(id - 1));
}

// The catalogue's own rows of the four items the small house holds.
std::vector<CatalogueRow> fourItems() {
  // The cases below change rows by position: r[0] is item 24, r[1] item 25, r[2] item 29 and r[3]
  // item 30. Keep this order when adding an item.
  return {row(24), row(25), row(29), row(30)};
}

// Each child spans the class's 30 frames and uses the class Plain, which draws nothing. What the
// check gets from these classes is which child names exist.
rt::ClipClass& withChildren(rt::ArtLibrary& lib, const std::string& cls, std::vector<std::string> names) {
  rt::ClipClass& c = addClass(lib, cls, 30);
  for (const std::string& n : names) addChild(c, n, "Plain", 1, 30);
  return c;
}

// The umbrella (29) in its stand, used on the hat box, which gives the dice card
// (30, a clue item of puzzle 9); the lock box (puzzle 6) gives the planet and sun
// discs (24, 25), which go into the astronomical clock's sockets (puzzle 10).
rt::ArtLibrary smallHouse() {
  // Each place is built in two levels. An outer class of two frames puts a holder, target or
  // puzzle on its frame 2 under a name such as hold29, tgt29 or puz6, and that inner class has the
  // children where items are found or used (mc1, pt1, pt2). A case can therefore take away a
  // single spot by dropping an inner child, or a whole puzzle by clearing the outer class.
  rt::ArtLibrary lib;
  addClass(lib, "Plain");
  withChildren(lib, "Symbol141_858", {"mc2", "pt2"});
  withChildren(lib, "Symbol145_798", {"mc1", "d2", "pt2"});
  withChildren(lib, "Symbol52_722", {"mc1", "d1", "pt1", "pt2"});
  withChildren(lib, "Symbol68_645", {"mc1", "rc"});
  withChildren(lib, "Symbol151_866", {"mc1"});
  addChild(addClass(lib, "Symbol140_855", 2), "hold29", "Symbol141_858", 2, 2);
  addChild(addClass(lib, "Symbol144_796", 2), "tgt29", "Symbol145_798", 2, 2);
  addChild(addClass(lib, "Symbol3_719", 2), "puz6", "Symbol52_722", 2, 2);
  addChild(addClass(lib, "Symbol67_641", 2), "puz10", "Symbol68_645", 2, 2);
  addChild(addClass(lib, "Symbol150_863", 2), "puz9", "Symbol151_866", 2, 2);
  return lib;
}

// This removes the placements with that name from one class; the class they point to stays in the
// library. An unknown class throws, but an unknown child name changes nothing and gives no sign,
// so a typo there shows up only as missing lines in the result.
void dropChild(rt::ArtLibrary& lib, const std::string& cls, const std::string& name) {
  auto& children = lib.classes.at(cls).children;
  std::erase_if(children, [&](const rt::ChildDecl& d) { return d.name == name; });
}

// The caller gets a reference into the vector and edits the row in place. A number without a row
// throws, so a case can't pass by changing nothing.
puzzles::PuzzleRow& puzzle(std::vector<puzzles::PuzzleRow>& rows, int number) {
  for (puzzles::PuzzleRow& r : rows)
    if (r.number == number) return r;
  throw std::out_of_range("no puzzle " + std::to_string(number));
}

// This is the baseline for the next test: with no change there are no lines, so the lines a case
// expects come from its own change. The full puzzle catalogue is passed although the house places
// just puzzles 6, 9 and 10.
TEST(ItemCatalogue, TheSmallHouseFitsItsRows) {
  EXPECT_EQ(game::itemCatalogueMismatches(smallHouse(), fourItems(), puzzles::catalogue()),
            std::vector<std::string>{});
}

TEST(ItemCatalogue, EachLostDoubledOrMisplacedItemIsNamed) {
  // Each case may change the art, the item rows or the puzzle rows. A null function leaves that
  // input as it was, so the lines can be traced to one source.
  struct Case {
    const char* what;
    void (*art)(rt::ArtLibrary&);
    void (*rows)(std::vector<CatalogueRow>&);
    void (*puzzleRows)(std::vector<puzzles::PuzzleRow>&);
    std::vector<std::string> lines;
  };
  // Each line compares two counts for one item at one place. In the first case, a second hold29 on
  // frame 1 shows the holder's pt2 twice, giving 2 against 1, and the dropped mc1 takes the
  // umbrella's only use, giving 0 against 1. An item in the wrong place gives two lines, one for
  // the place it has and one for the place it should have.
  const Case cases[] = {
      {"one use removed and one source doubled",
       [](rt::ArtLibrary& l) {
         dropChild(l, "Symbol145_798", "mc1");
         addChild(l.classes.at("Symbol144_796"), "hold29", "Symbol141_858", 1, 1);
       },
       nullptr,
       nullptr,
       {"item 29 (hooked umbrella) found at holder Symbol141_858 (pt2): 2 in the game, 1 in the catalogue",
        "item 29 (hooked umbrella) used at target Symbol145_798 (mc1): 0 in the game, 1 in the catalogue"}},
      {"the target's yield has no picture",
       [](rt::ArtLibrary& l) { dropChild(l, "Symbol145_798", "pt2"); },
       nullptr,
       nullptr,
       {"item 30 (dice card) found at target Symbol145_798 (pt2): 0 in the game, 1 in the catalogue"}},
      {"the puzzle with the sockets is not placed",
       [](rt::ArtLibrary& l) { l.classes.at("Symbol67_641").children.clear(); },
       nullptr,
       nullptr,
       {"item 24 (planet disc) used at puzzle 10 (socket mc1): 0 in the game, 1 in the catalogue",
        "item 25 (sun disc) used at puzzle 10 (socket mc1): 0 in the game, 1 in the catalogue"}},
      {"the puzzle that takes the clue item away is not placed",
       [](rt::ArtLibrary& l) { l.classes.at("Symbol150_863").children.clear(); },
       nullptr,
       nullptr,
       {"item 30 (dice card) used at puzzle 9 (solved): 0 in the game, 1 in the catalogue"}},
      {"the catalogue finds the sun disc on the planet disc's picture",
       nullptr,
       [](std::vector<CatalogueRow>& r) {
         // r[1] is the sun disc, which the puzzle row gives from pt1. Naming pt2 leaves pt1 with 1
         // against 0 and pt2 with 0 against 1, even though pt2 is a real picture: it gives item
         // 24.
         r[1].found = {{.kind = PlaceKind::PuzzleReward, .child = "pt2", .number = 6}};
       },
       nullptr,
       {"item 25 (sun disc) found at puzzle 6 (pt1): 1 in the game, 0 in the catalogue",
        "item 25 (sun disc) found at puzzle 6 (pt2): 0 in the game, 1 in the catalogue"}},
      {"the catalogue puts a disc in a puzzle without a socket stage",
       nullptr,
       [](std::vector<CatalogueRow>& r) {
         // The art of puzzle 6 does have a child named mc1, yet the count there is 0. A matching
         // child name alone does not make a socket.
         r[0].used = {{.kind = PlaceKind::PuzzleSocket, .child = "mc1", .number = 6}};
       },
       nullptr,
       {"item 24 (planet disc) used at puzzle 6 (socket mc1): 0 in the game, 1 in the catalogue",
        "item 24 (planet disc) used at puzzle 10 (socket mc1): 1 in the game, 0 in the catalogue"}},
      {"the puzzle row gives its two discs from each other's pictures",
       nullptr,
       nullptr,
       [](std::vector<puzzles::PuzzleRow>& p) {
         // Normally pt1 gives item 25 and pt2 gives item 24. Swapping them misplaces two items,
         // and each is reported once as extra and once as missing, which makes four lines.
         puzzle(p, 6).rewards = {{"pt1", 24}, {"pt2", 25}};
       },
       {"item 24 (planet disc) found at puzzle 6 (pt1): 1 in the game, 0 in the catalogue",
        "item 24 (planet disc) found at puzzle 6 (pt2): 0 in the game, 1 in the catalogue",
        "item 25 (sun disc) found at puzzle 6 (pt1): 0 in the game, 1 in the catalogue",
        "item 25 (sun disc) found at puzzle 6 (pt2): 1 in the game, 0 in the catalogue"}},
      {"the puzzle row gives one disc only, the other picture shows nothing to take",
       nullptr,
       nullptr,
       [](std::vector<puzzles::PuzzleRow>& p) {
         // The art still has pt1, so two things are reported: a picture that no item comes from,
         // and the sun disc that is no longer given.
         puzzle(p, 6).rewards = {{"pt2", 24}};
       },
       {"puzzle 6 (pt1) shows a reward its puzzle row gives no item from",
        "item 25 (sun disc) found at puzzle 6 (pt1): 0 in the game, 1 in the catalogue"}},
      {"the puzzle row's sockets leave out the sun disc",
       nullptr,
       nullptr,
       [](std::vector<puzzles::PuzzleRow>& p) { puzzle(p, 10).sockets.erase(puzzle(p, 10).sockets.begin()); },
       {"item 25 (sun disc) used at puzzle 10 (socket mc1): 0 in the game, 1 in the catalogue"}},
      {"the puzzle row takes the dice card out when another puzzle is solved",
       nullptr,
       nullptr,
       [](std::vector<puzzles::PuzzleRow>& p) {
         // Both steps are needed to move the removal of the dice card from puzzle 9 to puzzle 6.
         // Without the clear, puzzle 9 would still take the card and its line would be missing.
         puzzle(p, 9).effects.clear();
         puzzle(p, 6).effects.push_back(puzzles::takeOut(30));
       },
       {"item 30 (dice card) used at puzzle 6 (solved): 1 in the game, 0 in the catalogue",
        "item 30 (dice card) used at puzzle 9 (solved): 0 in the game, 1 in the catalogue"}},
      {"a clue item on the wrong panel frame",
       nullptr,
       [](std::vector<CatalogueRow>& r) { r[3].used[0].number = 7; },
       nullptr,
       {"item 30 (dice card) used at inspection panel frame 6: 1 in the game, 0 in the catalogue",
        "item 30 (dice card) used at inspection panel frame 7: 0 in the game, 1 in the catalogue"}},
      {"a kind its places do not fit",
       nullptr,
       [](std::vector<CatalogueRow>& r) { r[2].kind = items::ItemKind::MultiUse; },
       nullptr,
       {"item 29 (hooked umbrella): its places in the item catalogue do not fit its kind (multi-use)"}},
  };
  for (const Case& c : cases) {
    // The house, the item rows and the puzzle rows are made anew for each case, so changes don't
    // add up from one case to the next.
    rt::ArtLibrary lib = smallHouse();
    std::vector<CatalogueRow> rows = fourItems();
    std::vector<puzzles::PuzzleRow> puzzleRows = puzzles::catalogue();
    if (c.art) c.art(lib);
    if (c.rows) c.rows(rows);
    if (c.puzzleRows) c.puzzleRows(puzzleRows);
    // The whole list is compared, so the order of the lines counts as well as their text. In the
    // cases above, items come in rising id order and an item's found lines come before its used
    // lines.
    EXPECT_EQ(game::itemCatalogueMismatches(lib, rows, puzzleRows), c.lines) << c.what;
  }
}

const rt::ArtLibrary& shipped() {
  return testgame::shippedArt();
}

TEST(ItemCatalogue, TheShippedHouseGivesAndTakesEveryItemWhereTheCatalogueSays) {
  // An empty library would mean that there is no art to check, so the test stops here rather than
  // report a long list of lost items.
  ASSERT_FALSE(shipped().classes.empty());
  EXPECT_EQ(game::itemCatalogueMismatches(shipped()), std::vector<std::string>{});
}

TEST(ItemCatalogue, TheShippedHouseWithAClipLostOrDoubledIsRefused) {
  struct Case {
    const char* what;
    void (*art)(rt::ArtLibrary&);
    std::vector<std::string> lines;
  };
  // A single change can cost more than one line. The panel's tgt33 carries one find and two uses,
  // so dropping it reports items 19, 33 and 34. The fuse slots are counted one by one, so losing
  // s7 gives one line for that slot alone.
  const Case cases[] = {
      {"a second copy-2 gear placed",
       [](rt::ArtLibrary& l) { addChild(l.classes.at("Symbol7_82"), "gear5", "Symbol323_616", 2, 2); },
       {"item 16 (gear) found at holder Symbol323_616 (pt1, copy 2): 2 in the game, 1 in the catalogue"}},
      {"the music box without the cylinder's child",
       [](rt::ArtLibrary& l) { dropChild(l, "Symbol188_682", "mc2"); },
       {"item 39 (pin cylinder) used at target Symbol188_682 (mc2): 0 in the game, 1 in the catalogue"}},
      {"the star halves' panel target gone from the panel",
       [](rt::ArtLibrary& l) { dropChild(l, "InspectPanel", "tgt33"); },
       {"item 19 (star key) found at panel clip Symbol162_196 (pt2): 0 in the game, 1 in the catalogue",
        "item 33 (left star half) used at panel target Symbol162_196 (mc2): 0 in the game, 1 in the "
        "catalogue",
        "item 34 (right star half) used at panel clip Symbol162_196 (worked on): 0 in the game, 1 in the "
        "catalogue"}},
      {"a fuse slot missing",
       [](rt::ArtLibrary& l) { dropChild(l, "Symbol77_135", "s7"); },
       {"item 4 (fuse card) used at target Symbol77_135 (slot s7): 0 in the game, 1 in the catalogue"}},
  };
  for (const Case& c : cases) {
    // The shipped art is returned as a const reference that other tests read too. Each case works
    // on its own copy, so its change stays out of the shared library.
    rt::ArtLibrary lib = shipped();
    c.art(lib);
    EXPECT_EQ(game::itemCatalogueMismatches(lib), c.lines) << c.what;
  }
}

}  // namespace
