// The art checked the other way round: logic clips that no table row covers
// are named, one line each; covered ones and plain clips pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "support/art_builder.h"

namespace {

using testart::addChild;
using testart::addClass;

// The hall's controller with its six hotspots and close-ups, the hall table
// (close-up 2) holding the knife's holder, a clue opener and puzzle 1, and the
// lock box (close-up 5) holding puzzle 6.
rt::ArtLibrary hall() {
  rt::ArtLibrary lib;
  rt::ClipClass& controller = addClass(lib, "Symbol176_81");
  for (int k = 1; k <= 6; ++k) {
    addChild(controller, "m" + std::to_string(k),
             k == 2   ? "Symbol7_82"
             : k == 5 ? "Symbol3_719"
                      : "Plain",
             1, 1);
    addChild(controller, "d" + std::to_string(k), "Plain", 1, 1);
  }
  addClass(lib, "Plain");
  addClass(lib, "Symbol17_84", 30);
  addClass(lib, "Symbol52_722", 15);
  rt::ClipClass& table = addClass(lib, "Symbol7_82", 3);
  addChild(table, "hold12", "Symbol242_107", 2, 2);
  addChild(table, "clue10", "Symbol226copy12_517", 2, 2);
  addChild(table, "puz1", "Symbol17_84", 2, 2);
  addChild(table, "holder", "Plain", 2, 2);  // not a logic name: "hold" with no number
  addChild(table, "tgtlamp", "Plain", 2, 2);
  rt::ClipClass& box = addClass(lib, "Symbol3_719", 3);
  addChild(box, "puz6", "Symbol52_722", 2, 2);
  return lib;
}

TEST(LogicClips, EveryCoveredClipPasses) {
  EXPECT_EQ(game::unclaimedLogicClips(hall()), std::vector<std::string>{});
}

TEST(LogicClips, EachUncoveredOneIsNamed) {
  struct Case {
    const char* what;
    void (*mutate)(rt::ArtLibrary&);
    std::string line;
  };
  const Case cases[] = {
      {"a seventh close-up in a room of six",
       [](rt::ArtLibrary& l) { addChild(l.classes.at("Symbol176_81"), "m7", "Plain", 1, 1); },
       "Symbol176_81 (the hall) holds m7, but the room has 6 hotspots"},
      {"a target of a class no row has",
       [](rt::ArtLibrary& l) { addChild(l.classes.at("Symbol7_82"), "tgt12x", "Stray", 2, 2); },
       "Symbol7_82 holds tgt12x (Stray), which no item-use target row covers"},
      {"a holder drawn with a target's class",
       [](rt::ArtLibrary& l) { addChild(l.classes.at("Symbol7_82"), "hold3", "Symbol133_594", 2, 2); },
       "Symbol7_82 holds hold3 (Symbol133_594), which no pick-up holder row covers"},
      {"an unknown fixture",
       [](rt::ArtLibrary& l) { addChild(l.classes.at("Symbol3_719"), "fix99", "Plain", 2, 2); },
       "Symbol3_719 holds fix99 (Plain), which no openable fixture row covers"},
      {"an unknown clue opener",
       [](rt::ArtLibrary& l) { addChild(l.classes.at("Symbol3_719"), "clue40", "Plain", 2, 2); },
       "Symbol3_719 holds clue40 (Plain), which no clue opener row covers"},
      {"a puzzle moved out of its close-up",
       [](rt::ArtLibrary& l) { l.classes.at("Symbol3_719").children.clear(); },
       "puzzle 6 (Symbol52_722) is not in close-up m5 of the hall"},
  };
  for (const Case& c : cases) {
    rt::ArtLibrary lib = hall();
    c.mutate(lib);
    EXPECT_EQ(game::unclaimedLogicClips(lib), std::vector<std::string>{c.line}) << c.what;
  }
}

}  // namespace
