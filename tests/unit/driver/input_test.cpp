// Pointer commands: paths found by class or instance name, nearest first, real
// pointer events through hit-testing where a player would aim, and taps the
// player could not make.
#include <gtest/gtest.h>

#include "driver/path.h"
#include "fake_host.h"

namespace {

using drivertest::FakeHost;
using Events = std::vector<std::string>;

// The stage gives a tie and a depth difference to resolve: panel/d3 and box/d3 both lie two levels
// below the root, and panel was added first, so a bare "d3" means the panel's. The d3 inside
// box/m1 is one level deeper.
TEST(Path, ResolvesByInstanceOrClassNameNearestFirst) {
  FakeHost host;
  rt::Clip* root = host.runtime().root();
  rt::Clip* panelD3 = root->child("panel")->child("d3");
  rt::Clip* boxD3 = root->child("box")->child("d3");
  struct Case {
    const char* path;
    rt::Clip* want;
  };
  // In box, m1 comes before d3 in the child list and holds a d3 of its own. A plain depth-first
  // walk for "box/d3" would return box/m1/d3, so this row pins the level-by-level search.
  const Case cases[] = {
      {"d3", panelD3},             // the first in display order
      {"Button", panelD3},         // by class name
      {"box/d3", boxD3},           // instance name, then instance name
      {"Symbol176_81/d3", boxD3},  // class name, then instance name
      {"Symbol176_81/Button", boxD3},
      {"box", root->child("box")},
      // A direct child wins over a deeper clip of the same name earlier in the display order.
      {"box/d3", boxD3},
      {"box/m1/d3", root->child("box")->child("m1")->child("d3")},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(driver::resolvePath(root, c.path, &error), c.want) << c.path << ": " << error;
  }
  // "box/d3" resolves to a Button, which has no children, so the second d3 fails. The message
  // names the missing step, the clip reached so far and then the whole path.
  std::string error;
  EXPECT_EQ(driver::resolvePath(root, "box/d3/d3", &error), nullptr);
  EXPECT_EQ(error, "no clip 'd3' under 'd3' (path box/d3/d3)");
  EXPECT_EQ(driver::resolvePath(root, "Root", &error), nullptr) << "the root itself is no descendant";
  EXPECT_EQ(driver::resolvePath(nullptr, "box", &error), nullptr);
}

TEST(Tap, ReachesTheClipFoundByItsPath) {
  FakeHost host;
  host.watch(*host.runtime().root()->child("panel")->child("d3"), "panel/d3");
  host.watch(*host.runtime().root()->child("box")->child("d3"), "box/d3");
  // Both buttons are watched, so a path resolved to the wrong d3 would show up under the other
  // name. Each tap gives a press and then a tap.
  ASSERT_EQ(host.run("tap Symbol176_81/d3\ntap d3\n"), 0) << host.err.str();
  EXPECT_EQ(host.events, (Events{"press box/d3", "tap box/d3", "press panel/d3", "tap panel/d3"}));
}

TEST(Tap, GoesThroughHitTestingSoACoveringClipTakesIt) {
  FakeHost host;
  host.watch(host.clip("under"), "under");
  host.watch(host.clip("cover"), "cover");
  // Under and cover fill the same 400..500 x 0..100, so no point of under is free. The script
  // still returns 0: success means the pointer events were sent, not that the named clip received
  // them.
  ASSERT_EQ(host.run("tap under\n"), 0) << host.err.str();
  EXPECT_EQ(host.events, (Events{"press cover", "tap cover"}));
}

TEST(Tap, AimsAtAnUncoveredPartWhenTheCentreIsCovered) {
  FakeHost host;
  host.watch(host.clip("peek"), "peek");
  host.watch(host.clip("flap"), "flap");
  ASSERT_EQ(host.run("tap peek\n"), 0) << host.err.str();
  EXPECT_EQ(host.events, (Events{"press peek", "tap peek"}));
  // The nearest uncovered point below the centre (730, 30): just under the flap.
  EXPECT_EQ(host.runtime().pointer().x, 730);
  // The flap covers y 0..40 and peek reaches down to 60. The range 40 to 43 demands a point close
  // to the centre without fixing the exact step of the search.
  EXPECT_GE(host.runtime().pointer().y, 40);
  EXPECT_LT(host.runtime().pointer().y, 43);
}

TEST(Tap, TheInputLockStopsIt) {
  FakeHost host;
  host.watch(host.clip("box"), "box");
  rt::Clip* root = host.runtime().root();
  // Clearing both flags on the root shuts out the root itself and the clips below it. Unlike a
  // hidden clip, a locked stage is no error, so the run returns 0 and just leaves no events.
  root->mouseEnabled = root->mouseChildren = false;
  ASSERT_EQ(host.run("tap box\n"), 0) << host.err.str();
  EXPECT_TRUE(host.events.empty());
  root->mouseEnabled = root->mouseChildren = true;
  ASSERT_EQ(host.run("tap box\n"), 0) << host.err.str();
  EXPECT_EQ(host.events, (Events{"press box", "tap box"}));
}

TEST(Tap, PressAndReleaseAreSeparate) {
  FakeHost host;
  host.watch(host.clip("box"), "box");
  // The tap handler fires on release, not on press. Release names no clip and acts where the press
  // left the pointer, at the box's centre (250, 50). The events list carries over between runs;
  // run() clears just out and err.
  ASSERT_EQ(host.run("press box\n"), 0) << host.err.str();
  EXPECT_EQ(host.events, (Events{"press box"}));
  ASSERT_EQ(host.run("release\n"), 0) << host.err.str();
  EXPECT_EQ(host.events, (Events{"press box", "tap box"}));
  EXPECT_EQ(host.runtime().pointer().x, 250);
  EXPECT_EQ(host.runtime().pointer().y, 50);
}

TEST(Tap, AtAStagePoint) {
  FakeHost host;
  host.watch(host.clip("box"), "box");
  host.watch(host.clip("panel"), "panel");
  // The point (290, 95) is inside box but below m1, which ends at y 90. The point (150, 50) falls
  // between panel's right edge at 100 and box's left edge at 200, and hitting nothing there is no
  // failure.
  ASSERT_EQ(host.run("tapat 290 95\ntapat 150 50\n"), 0) << host.err.str();
  EXPECT_EQ(host.events, (Events{"press box", "tap box"})) << "150,50 lies between the two";
}

TEST(Tap, FailsWhereNoPlayerCouldTap) {
  struct Case {
    const char* script;
    std::function<void(FakeHost&)> setUp;
    const char* message;
  };
  // The second script puts a wait first so that the reported line must be 2. Hiding box makes
  // box/d3 fail too, and the message then names the hidden ancestor.
  const Case cases[] = {
      {"tap nowhere", [](FakeHost&) {}, "test.drv:1: no clip 'nowhere' under the root"},
      {"wait 1\ntap box", [](FakeHost& h) { h.clip("box").visible = false; },
       "test.drv:2: cannot tap box: it is not visible"},
      {"tap box/d3", [](FakeHost& h) { h.clip("box").visible = false; },
       "test.drv:1: cannot tap box/d3: 'box' above it is not visible"},
      {"press ghost", [](FakeHost&) {}, "test.drv:1: cannot tap ghost: it draws nothing (empty bounds)"},
  };
  // A fresh host for each case keeps one case's hidden clip or recorded events from reaching the
  // next.
  for (const Case& c : cases) {
    FakeHost host;
    host.watch(host.clip("box"), "box");
    host.watch(*host.runtime().root()->child("box")->child("d3"), "box/d3");
    c.setUp(host);
    EXPECT_EQ(host.run(c.script), 1) << c.script;
    EXPECT_EQ(host.err.str(), std::string(c.message) + "\n");
    EXPECT_TRUE(host.events.empty()) << c.script;
  }
}

TEST(Tap, AClipGoneFromTheStageCannotBeTapped) {
  FakeHost host;
  rt::Clip* extra = host.runtime().root()->addChild("Button", "extra");
  ASSERT_NE(extra, nullptr);
  ASSERT_EQ(host.run("tap extra\n"), 0) << host.err.str();
  // The path is looked up again in each run, so the second tap fails at the lookup and never
  // reaches the removed clip. Don't use the extra pointer after this line.
  host.runtime().root()->removeChild(extra);
  EXPECT_EQ(host.run("tap extra\n"), 1);
  EXPECT_NE(host.err.str().find("no clip 'extra'"), std::string::npos) << host.err.str();
}

}  // namespace
