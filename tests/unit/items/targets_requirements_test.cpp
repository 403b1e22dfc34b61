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
#include "support/shipped_art.h"
#include "targets_fixture.h"

namespace targettest {
namespace {

class TargetRequirementsTest : public TargetFixture {
 protected:
  // The shipped art library, loaded once per test program.
  static const rt::ArtLibrary& shipped() { return testgame::shippedArt(); }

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

// Beyond the names: each step's child and the item's picture stand on the frame
// that arms the step, the picture transparent there (the zoomed telescope's is
// made so by its script), the labels the jumps use name the frames the table
// says, the fuse box's slots stand on its frame 1, and the pick-up on the
// finished frame.
TEST_F(TargetRequirementsTest, TheShippedTargetsHaveTheirPartsOnTheFramesThatUseThem) {
  const rt::ArtLibrary& lib = shipped();
  for (const items::TargetRow& row : items::targetTable()) {
    const std::string cls(row.cls);
    SCOPED_TRACE(cls);
    const rt::ClipClass* c = lib.find(cls);
    ASSERT_NE(c, nullptr);
    for (const items::Step& step : row.steps) {
      const std::string mc(step.mc);
      EXPECT_NE(lifeOn(decl(lib, cls, mc), step.frame), nullptr) << mc << " on frame " << step.frame;
      if (!step.pic.empty()) {
        const std::string pic(step.pic);
        const rt::ChildSpan* d = lifeOn(decl(lib, cls, pic), step.frame);
        ASSERT_NE(d, nullptr) << pic << " on frame " << step.frame;
        if (!row.ownZoom) {
          EXPECT_EQ(d->keys.front().props.alpha.value_or(1), 0) << pic << " transparent at first";
        }
      }
      if (!step.label.empty()) {
        EXPECT_EQ(c->labels.count(std::string(step.label)) ? c->labels.at(std::string(step.label)) : 0,
                  step.frame)
            << "label " << step.label;
      }
      if (!step.playLabel.empty()) {
        EXPECT_EQ(
            c->labels.count(std::string(step.playLabel)) ? c->labels.at(std::string(step.playLabel)) : 0,
            step.playFrom)
            << "label " << step.playLabel;
      }
      if (step.hintAfter) {
        EXPECT_NE(lifeOn(decl(lib, cls, items::kHintChild), step.frame), nullptr) << "hint on " << step.frame;
      }
    }
    if (row.slots) {
      for (int n = row.slots->first; n < row.slots->first + row.slots->count; ++n)
        EXPECT_NE(lifeOn(decl(lib, cls, "s" + std::to_string(n)), 1), nullptr) << "s" << n << " on frame 1";
      EXPECT_EQ(lib.find(std::string(row.slots->cls))->frames, row.slots->last);
    }
    if (row.closeupTap) {
      EXPECT_NE(lifeOn(decl(lib, cls, std::string(row.closeupTap->child)), row.last), nullptr);
    }
    if (row.pickup) {
      const rt::ChildDecl* pt = decl(lib, cls, row.pickup->pt);
      EXPECT_NE(lifeOn(pt, row.last), nullptr) << "the pick-up on frame " << row.last;
      // The item's own picture, or that picture under an invisible hit shape
      // a finger can take.
      const std::string item = "Item" + std::to_string(row.pickup->item);
      std::string shown = pt ? pt->cls : "";
      if (const rt::ClipClass* w = pt ? lib.find(pt->cls) : nullptr;
          w && shown != item && w->children.size() == 1)
        shown = w->children.front().cls;
      EXPECT_EQ(shown, item) << "the item's own picture";
    }
    EXPECT_EQ(c->frames, row.last) << "the finished frame is the last";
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
      // The step targets' later steps, the fuse box's slots and lever, the lamp's hint.
      {[](rt::ArtLibrary& l) { eraseChild(l, "Symbol188_682", "mc3"); }, "class Symbol188_682: no child mc3"},
      {[](rt::ArtLibrary& l) { eraseChild(l, "Symbol188_682", "d1"); }, "class Symbol188_682: no child d1"},
      {[](rt::ArtLibrary& l) { l.classes.at("Symbol188_682").labels.erase("a2"); },
       "class Symbol188_682: no label a2"},
      {[](rt::ArtLibrary& l) { l.classes.at("Symbol77_135").labels.erase("a3"); },
       "class Symbol77_135: no label a3"},
      {[](rt::ArtLibrary& l) { eraseChild(l, "Symbol77_135", "s7"); }, "class Symbol77_135: no child s7"},
      {[](rt::ArtLibrary& l) { eraseChild(l, "Symbol77_135", "mc2"); }, "class Symbol77_135: no child mc2"},
      {[](rt::ArtLibrary& l) { l.classes.erase("Symbol78copy_136"); },
       "class Symbol78copy_136: not in the art library"},
      {[](rt::ArtLibrary& l) { eraseChild(l, "Symbol62_632", "mc2"); }, "class Symbol62_632: no child mc2"},
      {[](rt::ArtLibrary& l) { eraseChild(l, "Symbol147copy_190", "hint"); },
       "class Symbol147copy_190: no child hint"},
      {[](rt::ArtLibrary& l) { l.classes.at("Symbol23_829").frames = 139; },
       "class Symbol23_829: script on frame 140, which it does not have (it has 139 frames)"},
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
