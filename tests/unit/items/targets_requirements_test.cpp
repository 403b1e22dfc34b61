// The names the targets' code addresses, checked on the shipped art: every
// target has its parts, each on the frame that uses it, and each missing piece
// is named in one line.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/items/target_table.h"
#include "game/items/targets.h"
#include "runtime/art/validator.h"
#include "targets_fixture.h"

namespace targettest {
namespace {

class TargetRequirementsTest : public TargetFixture {
 protected:
  // The shipped art library, loaded once per test program.
  static const rt::ArtLibrary& shipped() {
    static const rt::ArtLibrary lib = [] {
      headless::HeadlessPlatform p{std::filesystem::path(CLOCKMAKER_ASSET_DIR)};
      std::string error;
      auto l = rt::loadArtLibrary(p.assets(), &error);
      EXPECT_TRUE(l) << error;
      return l ? std::move(*l) : rt::ArtLibrary{};
    }();
    return lib;
  }

  std::vector<std::string> problems(const rt::ArtLibrary& lib) {
    rt::ScriptRegistry mine;
    items::registerTargets(mine, parts().items());
    rt::ArtRequirements req;
    items::addTargetRequirements(req);
    return rt::validateArt(lib, req, &mine);
  }

  // The child declaration `name` of the class, or nullptr.
  static const rt::ChildDecl* decl(const rt::ArtLibrary& lib, const std::string& cls,
                                   const std::string& name) {
    const rt::ClipClass* c = lib.find(cls);
    if (!c) return nullptr;
    for (const rt::ChildDecl& d : c->children)
      if (d.name == name) return &d;
    return nullptr;
  }
  // The life of the child that includes `frame`, or nullptr.
  static const rt::ChildSpan* lifeOn(const rt::ChildDecl* d, int frame) {
    if (!d) return nullptr;
    for (const rt::ChildSpan& s : d->spans)
      if (s.range.contains(frame)) return &s;
    return nullptr;
  }
};

void eraseChild(rt::ArtLibrary& lib, const std::string& cls, const std::string& name) {
  auto& kids = lib.classes.at(cls).children;
  std::erase_if(kids, [&](const rt::ChildDecl& d) { return d.name == name; });
}

TEST_F(TargetRequirementsTest, TheShippedArtHasEverythingTheTargetsAddress) {
  EXPECT_EQ(problems(shipped()), std::vector<std::string>{});
}

// Beyond the names: the tappable child (mc1, mc2 on the star half) and the
// item's picture d2 stand on the frame that arms it, d2 transparent there (the zoomed telescope's is made so
// by its script), and the pick-up on the finished frame.
TEST_F(TargetRequirementsTest, TheShippedTargetsHaveTheirPartsOnTheFramesThatUseThem) {
  const rt::ArtLibrary& lib = shipped();
  for (const items::TargetRow& row : items::targetTable()) {
    const std::string cls(row.cls);
    SCOPED_TRACE(cls);
    const int arm = items::armFrame(row);
    EXPECT_NE(lifeOn(decl(lib, cls, row.useChild), arm), nullptr) << row.useChild << " on frame " << arm;
    const rt::ChildSpan* d2 = lifeOn(decl(lib, cls, "d2"), arm);
    ASSERT_NE(d2, nullptr) << "d2 on frame " << arm;
    if (!row.ownZoom) {
      EXPECT_EQ(d2->keys.front().props.alpha.value_or(1), 0) << "d2 transparent at first";
    }
    if (row.pickup) {
      const rt::ChildDecl* pt = decl(lib, cls, row.pickup->pt);
      EXPECT_NE(lifeOn(pt, row.last), nullptr) << "the pick-up on frame " << row.last;
      EXPECT_EQ(pt ? pt->cls : "", "Item" + std::to_string(row.pickup->item)) << "the item's own picture";
    }
    EXPECT_EQ(lib.find(cls)->frames, row.last) << "the finished frame is the last";
  }
}

TEST_F(TargetRequirementsTest, EachMissingPieceIsNamed) {
  struct Case {
    std::function<void(rt::ArtLibrary&)> mutate;
    std::string line;
  };
  const std::vector<Case> cases = {
      {[](rt::ArtLibrary& l) { eraseChild(l, "Symbol133_594", "d2"); }, "class Symbol133_594: no child d2"},
      {[](rt::ArtLibrary& l) { eraseChild(l, "Symbol133_594", "pt2"); }, "class Symbol133_594: no child pt2"},
      {[](rt::ArtLibrary& l) { eraseChild(l, "Symbol154_599", "mc1"); }, "class Symbol154_599: no child mc1"},
      {[](rt::ArtLibrary& l) { eraseChild(l, "Symbol129_672", "rc"); }, "class Symbol129_672: no child rc"},
      {[](rt::ArtLibrary& l) { eraseChild(l, "Symbol129_672", "Down_btn"); },
       "class Symbol129_672: no child Down_btn"},
      {[](rt::ArtLibrary& l) { l.classes.at("Symbol26_767").frames = 104; },
       "class Symbol26_767: script on frame 105, which it does not have (it has 104 frames)"},
      // The wardrobe must have the frame its keyhole sends it to.
      {[](rt::ArtLibrary& l) { l.classes.at("Symbol46_506").frames = 3; },
       "class Symbol46_506: no frame 4 (it has 3 frames)"},
      {[](rt::ArtLibrary& l) { l.classes.erase("Symbol165_111"); },
       "class Symbol165_111: not in the art library"},
  };
  for (const Case& c : cases) {
    rt::ArtLibrary lib = shipped();
    c.mutate(lib);
    const auto found = problems(lib);
    EXPECT_NE(std::find(found.begin(), found.end(), c.line), found.end()) << c.line;
  }
}

}  // namespace
}  // namespace targettest
