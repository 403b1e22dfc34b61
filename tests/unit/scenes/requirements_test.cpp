// The names the scenes' code addresses: the test library, drawn to the art
// contract, has them all; each missing piece is named in one line.
#include <functional>
#include <string>
#include <vector>

#include "game/scenes/scenes.h"
#include "runtime/art/validator.h"
#include "scene_fixture.h"

namespace scenetest {
namespace {

// Gathers the scripts and requirements the scenes register and runs them through the art
// validator, first on the fixture's library as it stands, then on copies each damaged in one
// place.
class SceneRequirementsTest : public SceneFixture {
 protected:
  // The registry is new on each call and filled by the scenes alone, so scripts from other areas
  // of the game cannot add lines. Passing it on lets the validator also report a script placed on
  // a frame its class does not have.
  std::vector<std::string> problems(const rt::ArtLibrary& lib) {
    rt::ScriptRegistry mine;
    scenes::registerScripts(mine, parts().scenes());
    rt::ArtRequirements req;
    scenes::addRequirements(req, lib);
    return rt::validateArt(lib, req, &mine);
  }
};

// Removes every child called name from the class. An unknown class makes at() throw, while an
// unknown child name removes nothing.
void eraseChild(rt::ArtLibrary& lib, const std::string& cls, const std::string& name) {
  auto& kids = lib.classes.at(cls).children;
  std::erase_if(kids, [&](const rt::ChildDecl& d) { return d.name == name; });
}

TEST_F(SceneRequirementsTest, TestLibraryHasEverythingTheScenesAddress) {
  EXPECT_EQ(problems(*art), std::vector<std::string>{});
}

TEST_F(SceneRequirementsTest, EachMissingPieceIsNamed) {
  struct Case {
    std::function<void(rt::ArtLibrary&)> mutate;
    std::string line;
  };
  // Each line must match the validator's wording exactly, counts included: cutting CluePanel to 34
  // frames must give "no frame 35 (it has 34 frames)".
  const std::vector<Case> cases = {
      {[](rt::ArtLibrary& l) { eraseChild(l, "Symbol7_82", "Down_btn"); },
       "class Symbol7_82: no child Down_btn"},
      {[](rt::ArtLibrary& l) { eraseChild(l, "Symbol7_82", "pt1"); }, "class Symbol7_82: no child pt1"},
      {[](rt::ArtLibrary& l) { l.classes.at("Symbol7_82").frames = 2; },
       "class Symbol7_82: script on frame 3, which it does not have (it has 2 frames)"},
      {[](rt::ArtLibrary& l) { eraseChild(l, "Symbol177_502", "m7"); }, "class Symbol177_502: no child m7"},
      {[](rt::ArtLibrary& l) { eraseChild(l, "Symbol177_502", "d7"); }, "class Symbol177_502: no child d7"},
      // Hotspot d4 of scene 2 changes its look on frame 3.
      {[](rt::ArtLibrary& l) { l.classes.at("Hot").frames = 2; }, "class Hot: no frame 3 (it has 2 frames)"},
      {[](rt::ArtLibrary& l) { l.classes.at("Symbol46_506").frames = 2; },
       "class Symbol46_506: no frame 3 (it has 2 frames)"},
      {[](rt::ArtLibrary& l) { eraseChild(l, "Symbol187_679", "d1"); }, "class Symbol187_679: no child d1"},
      {[](rt::ArtLibrary& l) { eraseChild(l, "Symbol38_181", "mc1"); }, "class Symbol38_181: no child mc1"},
      {[](rt::ArtLibrary& l) { eraseChild(l, "Symbol226copy2_91", "mc"); },
       "class Symbol226copy2_91: no child mc"},
      {[](rt::ArtLibrary& l) { l.classes.at("CluePanel").frames = 34; },
       "class CluePanel: no frame 35 (it has 34 frames)"},
      {[](rt::ArtLibrary& l) { l.classes.erase("Closeup_s5_6"); },
       "class Closeup_s5_6: not in the art library"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps one case's damage out of the next.
    rt::ArtLibrary lib = *art;
    c.mutate(lib);
    const auto found = problems(lib);
    // Looks for the line among all those found, so further lines caused by the same damage do not
    // fail the case.
    EXPECT_NE(std::find(found.begin(), found.end(), c.line), found.end()) << c.line;
  }
}

}  // namespace
}  // namespace scenetest
