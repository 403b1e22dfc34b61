// Pointer input: press versus tap, hit-testing through the two input switches,
// bubbling to ancestors, handler keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/runtime.h"
#include "support/art_builder.h"

namespace {

using testart::addChild;
using testart::addClass;
using testart::addRect;

// A root holding a panel (0..100 x 0..100) with a button (10..30 x 10..30) in
// it, and a cover (50..150 x 50..150) above the panel.
struct Input : ::testing::Test {
  rt::ArtLibrary lib;
  rt::ScriptRegistry scripts;
  std::vector<std::string> log;
  std::unique_ptr<rt::Runtime> r;
  // SetUp reads this when it declares Root, so a test that changes it must call SetUp again.
  int rootFrames = 1;

  void SetUp() override {
    // Tests also call SetUp by hand. The old runtime was built on the library, so it goes before
    // the library is replaced.
    r.reset();
    lib = rt::ArtLibrary{};
    auto& root = addClass(lib, "Root", rootFrames);
    root.stops = {1, 2};
    // References such as this one are used after more classes are added, so they must stay valid
    // while the library grows.
    auto& panel = addClass(lib, "Panel", 1);
    addRect(panel, 0, 0, 100, 100);
    auto& button = addClass(lib, "Button", 1);
    addRect(button, 0, 0, 20, 20);
    auto& cover = addClass(lib, "Cover", 1);
    addRect(cover, 0, 0, 100, 100);
    addChild(panel, "button", "Button", 1, 1, 10, 10);
    addChild(root, "panel", "Panel", 1, 1);
    // Added last, the cover lies on top where it overlaps the panel, from 50 to 100 both ways; the
    // point (60, 60) used below is in that overlap.
    addChild(root, "cover", "Cover", 1, 1, 50, 50);
    r = std::make_unique<rt::Runtime>(lib, scripts);
    r->createRoot("Root");
  }
  rt::Clip* clip(const char* name) { return r->root()->find(name); }
  // The lambdas keep the pointer and not a copy of the text, so name must outlive the clip, as a
  // string literal does.
  void watch(const char* name) {
    clip(name)->onPress("press", [this, name](rt::Clip&) { log.push_back(std::string("press ") + name); });
    clip(name)->onTap("tap", [this, name](rt::Clip&) { log.push_back(std::string("tap ") + name); });
  }
  // This only queues the event; handlers run at the next processInput or stepFrame.
  void down(double x, double y) { r->pushPointer({rt::PointerEvent::Kind::Down, {x, y}}); }
  void up(double x, double y) { r->pushPointer({rt::PointerEvent::Kind::Up, {x, y}}); }
};

TEST_F(Input, PressFiresOnDownAndTapNeedsUpOverTheSameControl) {
  watch("button");
  down(20, 20);
  r->processInput();
  EXPECT_EQ(log, std::vector<std::string>{"press button"});
  up(20, 20);
  r->processInput();
  EXPECT_EQ(log, (std::vector<std::string>{"press button", "tap button"}));
  log.clear();
  down(20, 20);
  up(80, 20);  // released elsewhere: no tap
  r->processInput();
  EXPECT_EQ(log, std::vector<std::string>{"press button"});
}

TEST_F(Input, EventsBubbleToAncestorsWithHandlers) {
  watch("button");
  watch("panel");
  down(20, 20);
  // The release is 2 units away from the press but still on the button, which spans 10 to 30: a
  // tap depends on the control, not on equal positions.
  up(22, 22);
  r->stepFrame();  // a press and a release in one frame still make a tap
  // The press bubbles all the way up before the release is handled, so both presses come before
  // the first tap.
  EXPECT_EQ(log, (std::vector<std::string>{"press button", "press panel", "tap button", "tap panel"}));
  log.clear();
  down(40, 40);  // on the panel, beside the button
  up(40, 40);
  r->processInput();
  EXPECT_EQ(log, (std::vector<std::string>{"press panel", "tap panel"}));
}

TEST_F(Input, InputSwitchesDecideWhoTakesTheEvent) {
  watch("button");
  watch("panel");
  watch("cover");
  struct Case {
    std::string name;
    std::function<void(Input&)> setup;
    double x, y;
    std::vector<std::string> expected;
  };
  // The switches decide which clip can be hit, not which one hears a bubbling event: a panel with
  // mouseEnabled off still logs the press that its button took.
  const std::vector<Case> cases = {
      {"cover on top takes it", [](Input&) {}, 60, 60, {"press cover"}},
      {"transparent cover lets it through",
       [](Input& t) {
         t.clip("cover")->mouseEnabled = false;
         t.clip("cover")->mouseChildren = false;
       },
       60,
       60,
       {"press panel"}},
      {"hidden cover takes nothing",
       [](Input& t) { t.clip("cover")->visible = false; },
       60,
       60,
       {"press panel"}},
      {"panel whose children take no input gets the button's events",
       [](Input& t) { t.clip("panel")->mouseChildren = false; },
       20,
       20,
       {"press panel"}},
      {"panel that takes no input itself still lets its button take it",
       [](Input& t) { t.clip("panel")->mouseEnabled = false; },
       20,
       20,
       {"press button", "press panel"}},
      {"the lock on the root stops everything",
       [](Input& t) {
         // Both switches are needed for a full lock: with mouseEnabled alone off, children can
         // still be hit, as the panel case above shows.
         t.r->root()->mouseEnabled = false;
         t.r->root()->mouseChildren = false;
       },
       20,
       20,
       {}},
      {"nothing under the pointer", [](Input&) {}, 300, 300, {}},
  };
  for (const Case& c : cases) {
    // The setups change switches on the clips, so each case needs a new tree. Handlers belong to
    // the clips and have to be set again too.
    SetUp();
    log.clear();
    watch("button");
    watch("panel");
    watch("cover");
    c.setup(*this);
    down(c.x, c.y);
    r->processInput();
    EXPECT_EQ(log, c.expected) << c.name;
  }
}

TEST_F(Input, SettingAHandlerTwiceHasNoFurtherEffectAndRemovingWorks) {
  int n = 0;
  rt::Clip* b = clip("button");
  b->onPress("b_fun", [&](rt::Clip&) { ++n; });
  // The key is taken, so the first handler stays: n ends at 1, where a replacement would give 100
  // and both together 101.
  b->onPress("b_fun", [&](rt::Clip&) { n += 100; });
  down(20, 20);
  r->processInput();
  EXPECT_EQ(n, 1);
  b->removePress("b_fun");
  // Removing a key that was never set must do nothing.
  b->removePress("never_set");
  down(20, 20);
  r->processInput();
  EXPECT_EQ(n, 1);
}

TEST_F(Input, HandlerThatDestroysTheTreeStopsBubbling) {
  rootFrames = 2;
  // The fixture has already built a Root with one frame; building again gives it the second frame,
  // which holds none of the children.
  SetUp();
  int panelTaps = 0;
  clip("button")->onPress("go", [&](rt::Clip&) { r->root()->gotoAndStop(2); });
  clip("panel")->onPress("p", [&](rt::Clip&) { ++panelTaps; });
  down(20, 20);
  // The release is queued before the press destroys the tree, so it is handled when the button and
  // the panel no longer exist.
  up(20, 20);
  r->processInput();
  EXPECT_EQ(panelTaps, 0);
  EXPECT_EQ(r->root()->find("panel"), nullptr);
}

TEST_F(Input, HitTestsUseTransformedShapes) {
  rt::Clip* b = clip("button");
  b->setRotation(45);
  b->scaleX = 2;
  // The button's corner is at (10, 10). Undoing the 45° turn and the double width puts this point
  // at about (0.9, 1.1) in its 20 x 20 square.
  EXPECT_TRUE(b->hitTestPoint({10.5, 12}));
  // Without the turn the widened button would reach from 10 to 50 across and include this point;
  // turned, it does not.
  EXPECT_FALSE(b->hitTestPoint({30, 12}));
  const rt::Rect bounds = b->stageBounds();
  // The leftmost corner is the local point (0, 20): the turn moves it left by 20 * sqrt(0.5), to
  // about -4.14. Scaling comes before turning, so scaleX has no part in it.
  EXPECT_NEAR(bounds.x0, 10 - 20 * std::sqrt(0.5), 1e-9);
  EXPECT_TRUE(clip("panel")->hitTestObject(*clip("cover")));
  // The panel ends at 100, which leaves a gap of 1.
  clip("cover")->x = 101;
  EXPECT_FALSE(clip("panel")->hitTestObject(*clip("cover")));
  b->buttonMode = true;
  // This point falls inside the turned button, at about (1.8, 2.1) in its own units.
  r->pushPointer({rt::PointerEvent::Kind::Move, {11, 14}});
  r->processInput();
  EXPECT_TRUE(r->wantsHandCursor());
}

}  // namespace
