// The names the puzzles' code addresses: the test library and the shipped art
// both have them all, with every scripted frame; each missing piece is named.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/puzzles/puzzles.h"
#include "puzzles_fixture.h"
#include "runtime/art/loader.h"
#include "runtime/art/validator.h"

namespace puzzlestest {
namespace {

class PuzzleRequirements : public PuzzlesFixture {
 protected:
  // Builds a fresh registry and requirement list on each call, so the result depends only on the
  // library passed in. The registry goes to the validator as well, because a script set on a frame
  // the class lacks is reported from there: with Symbol125_588 cut to 21 frames, the line names
  // the script on frame 22. An empty result means nothing is missing.
  std::vector<std::string> problems(const rt::ArtLibrary& lib) {
    rt::ScriptRegistry mine;
    puzzles::registerPuzzles(mine, parts().puzzles());
    rt::ArtRequirements req;
    puzzles::addRequirements(req, lib);
    return rt::validateArt(lib, req, &mine);
  }
};

// The class must exist, since at() throws for an unknown one. An unknown child name erases
// nothing, and the case then fails because its line is not found.
void eraseChild(rt::ArtLibrary& lib, const std::string& cls, const std::string& name) {
  std::erase_if(lib.classes.at(cls).children, [&](const rt::ChildDecl& d) { return d.name == name; });
}

TEST_F(PuzzleRequirements, TheTestLibraryAndTheShippedArtHaveEverything) {
  // Comparing with an empty list, not just testing for emptiness, makes a failure print every
  // missing piece.
  EXPECT_EQ(problems(*art), std::vector<std::string>{});
  headless::HeadlessPlatform shipped(CLOCKMAKER_ASSET_DIR);
  std::string error;
  auto lib = rt::loadArtLibrary(*shipped.facilities().assets, &error);
  // Must stop the test here, as the next line dereferences the library.
  ASSERT_TRUE(lib) << error;
  EXPECT_EQ(problems(*lib), std::vector<std::string>{});
}

TEST_F(PuzzleRequirements, EachMissingPieceIsNamed) {
  struct Case {
    std::function<void(rt::ArtLibrary&)> mutate;
    std::string line;
  };
  // Each line must match the validator's text in full. A piece missing from a nested class is
  // reported against the class that holds it: s1 erased from Carrier appears as m2/s1 of
  // Symbol5copy6_810.
  const std::vector<Case> cases = {
      {[](rt::ArtLibrary& l) { eraseChild(l, "Symbol90_661", "d8"); }, "class Symbol90_661: no child d8"},
      {[](rt::ArtLibrary& l) { eraseChild(l, "Symbol125_588", "hint"); },
       "class Symbol125_588: no child hint"},
      {[](rt::ArtLibrary& l) { eraseChild(l, "Symbol52_722", "pt1"); }, "class Symbol52_722: no child pt1"},
      {[](rt::ArtLibrary& l) { eraseChild(l, "Symbol43_579", "Down_btn"); },
       "class Symbol43_579: no child Down_btn"},
      {[](rt::ArtLibrary& l) { eraseChild(l, "Symbol150_863", "Down_btn"); },
       "class Symbol150_863: no child Down_btn"},
      {[](rt::ArtLibrary& l) { eraseChild(l, "Symbol95_540", "m16"); }, "class Symbol95_540: no child m16"},
      {[](rt::ArtLibrary& l) { eraseChild(l, "Symbol58_834", "cont"); }, "class Symbol58_834: no child cont"},
      {[](rt::ArtLibrary& l) { l.classes.at("Node").frames = 1; }, "class Node: no frame 2 (it has 1 frame)"},
      {[](rt::ArtLibrary& l) { l.classes.at("Dial").frames = 8; },
       "class Dial: no frame 9 (it has 8 frames)"},
      {[](rt::ArtLibrary& l) { l.classes.at("Symbol125_588").frames = 21; },
       "class Symbol125_588: script on frame 22, which it does not have (it has 21 frames)"},
      {[](rt::ArtLibrary& l) { eraseChild(l, "Symbol5copy6_810", "s2"); },
       "class Symbol5copy6_810: no child s2"},
      {[](rt::ArtLibrary& l) { eraseChild(l, "Carrier", "s1"); },
       "class Symbol5copy6_810: no child m2/s1 (m2 is of class Carrier, which has no child s1)"},
      {[](rt::ArtLibrary& l) { l.classes.at("Cup").frames = 4; }, "class Cup: no frame 5 (it has 4 frames)"},
      {[](rt::ArtLibrary& l) { eraseChild(l, "Symbol68_645", "r2"); }, "class Symbol68_645: no child r2"},
  };
  for (const Case& c : cases) {
    // Mutating a copy keeps the fixture's library whole, so no case sees the damage of an earlier
    // one.
    rt::ArtLibrary lib = *art;
    c.mutate(lib);
    const auto found = problems(lib);
    // Looks for the expected line among all those found, so further lines caused by the same
    // mutation do not fail the case.
    EXPECT_NE(std::find(found.begin(), found.end(), c.line), found.end()) << c.line << "\nfound:\n"
                                                                          << testing::PrintToString(found);
  }
}

}  // namespace
}  // namespace puzzlestest
