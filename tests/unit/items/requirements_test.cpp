// The names the pick-ups' code addresses: the test library and the shipped art
// both have them all, with every scripted frame; each missing piece is named.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/items/items.h"
#include "items_fixture.h"
#include "runtime/art/validator.h"

namespace itemstest {
namespace {

// Built on the game fixture because registering the pick-ups needs the item state of a started
// game, even though the checks only read an art library.
class PickupRequirements : public ItemsFixture {
 protected:
  // Checks one library against the pick-ups alone: the registry and requirements are filled afresh
  // on each call, so nothing the game registered for itself enters the result. An empty list means
  // nothing is missing.
  std::vector<std::string> problems(const rt::ArtLibrary& lib) {
    rt::ScriptRegistry mine;
    items::registerPickups(mine, parts().items());
    rt::ArtRequirements req;
    items::addRequirements(req);
    return rt::validateArt(lib, req, &mine);
  }
};

// An unknown class throws from at(), but an unknown child name erases nothing, so the case then
// fails for want of its expected line.
void eraseChild(rt::ArtLibrary& lib, const std::string& cls, const std::string& name) {
  std::erase_if(lib.classes.at(cls).children, [&](const rt::ChildDecl& d) { return d.name == name; });
}

TEST_F(PickupRequirements, TheTestLibraryHasEverything) {
  // Comparing with an empty list, not testing empty(), makes a failure print the missing pieces.
  EXPECT_EQ(problems(*art), std::vector<std::string>{});
}

TEST_F(PickupRequirements, TheShippedArtHasEveryHolderWithItsFrames) {
  headless::HeadlessPlatform shipped(CLOCKMAKER_ASSET_DIR);
  std::string error;
  auto lib = rt::loadArtLibrary(*shipped.facilities().assets, &error);
  ASSERT_TRUE(lib) << error;
  EXPECT_EQ(problems(*lib), std::vector<std::string>{});
}

TEST_F(PickupRequirements, EachMissingPieceIsNamed) {
  struct Case {
    std::function<void(rt::ArtLibrary&)> mutate;
    std::string line;
  };
  // The frame cases cut a class to one frame short of a script: with 25 frames left, the script on
  // frame 26 has no place.
  const std::vector<Case> cases = {
      {[](rt::ArtLibrary& l) { eraseChild(l, "Symbol115_667", "pt2"); }, "class Symbol115_667: no child pt2"},
      {[](rt::ArtLibrary& l) { eraseChild(l, "Symbol141_858", "mc2"); }, "class Symbol141_858: no child mc2"},
      {[](rt::ArtLibrary& l) { eraseChild(l, "Symbol422_751", "pt1"); }, "class Symbol422_751: no child pt1"},
      {[](rt::ArtLibrary& l) { eraseChild(l, "Symbol463_132", "d1"); }, "class Symbol463_132: no child d1"},
      {[](rt::ArtLibrary& l) { l.classes.at("Symbol141_858").frames = 25; },
       "class Symbol141_858: script on frame 26, which it does not have (it has 25 frames)"},
      {[](rt::ArtLibrary& l) { l.classes.at("Symbol115_667").frames = 1; },
       "class Symbol115_667: script on frame 2, which it does not have (it has 1 frame)"},
      {[](rt::ArtLibrary& l) { l.classes.erase("Symbol326_569"); },
       "class Symbol326_569: not in the art library"},
  };
  for (const Case& c : cases) {
    // A fresh copy per case keeps one case's damage out of the next and out of the running game's
    // library.
    rt::ArtLibrary lib = *art;
    c.mutate(lib);
    const auto found = problems(lib);
    // The line must match in full, but other problems may be reported beside it.
    EXPECT_NE(std::find(found.begin(), found.end(), c.line), found.end()) << c.line;
  }
}

}  // namespace
}  // namespace itemstest
