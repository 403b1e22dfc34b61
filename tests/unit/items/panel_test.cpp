// The inspection panel as a player works it: it opens from the bar only while
// both panels are closed, presses on icons while it is open only change the
// selection, the close button clears the selection, and the three worked items
// (the bottle 13, the right star half 34, the tin 42) yield their item, keep
// their finished state when the panel is closed and reopened, and close the
// panel when the yield is taken.
#include <string>
#include <vector>

#include "game/inventory/bar.h"
#include "game/state/progress.h"
#include "targets_fixture.h"

namespace targettest {
namespace {

class PanelTest : public TargetFixture {
 protected:
  rt::Clip* panel() { return named("panel"); }
  rt::Clip* onPanel(const std::string& name) { return panel()->find(name); }
  rt::Clip* closer() { return onPanel("closer"); }
  inventory::Bar& bar() { return parts().bar(); }
  // A press on an icon, as the player does (the bar answers the pointer-down).
  void pressIcon(int id) { tap(icon(id)); }
  std::vector<int> selectedIcons() {
    std::vector<int> out;
    for (int id = 1; id <= v().total; ++id)
      if (icon(id) && icon(id)->currentFrame() == 2) out.push_back(id);
    return out;
  }
  // Lets a fade or a fly-in run to its end.
  void settle() { rt().advanceMs(600); }
  // Opens the worked item's frame, selects `tool` and taps the part it goes on.
  void work(int worked, int tool, const std::string& target, const std::string& part) {
    pressIcon(worked);
    select(tool);
    rt::Clip* t = onPanel(target);
    ASSERT_NE(t, nullptr) << target;
    tap(t->child(part));
  }
};

TEST_F(PanelTest, PressesOnIconsWhileItIsOpenOnlyChangeTheSelection) {
  hold({5, 13});
  pressIcon(13);
  EXPECT_EQ(selectedIcons(), std::vector<int>{13});
  EXPECT_EQ(panel()->currentFrame(), 4);
  pressIcon(13);
  EXPECT_TRUE(selectedIcons().empty());
  EXPECT_EQ(panel()->currentFrame(), 4);
  pressIcon(5);
  EXPECT_EQ(selectedIcons(), std::vector<int>{5});
  EXPECT_EQ(panel()->currentFrame(), 4);
}

TEST_F(PanelTest, TheCloseButtonShutsThePanelAndLeavesNoIconSelected) {
  hold({5, 30});
  pressIcon(30);
  ASSERT_EQ(panel()->currentFrame(), 6);
  pressIcon(5);
  ads().named("ntxt")->gotoAndStop(1);
  ASSERT_NE(closer(), nullptr);
  EXPECT_TRUE(closer()->hasTap(inventory::kPanelCloserHandler));
  tap(closer());
  EXPECT_EQ(panel()->currentFrame(), 1);
  EXPECT_TRUE(selectedIcons().empty());
  EXPECT_EQ(bar().slot(0)->currentFrame(), 1);
  EXPECT_EQ(bar().slot(1)->currentFrame(), 1);
  EXPECT_EQ(ads().named("ntxt")->currentLabel(), "end");
  EXPECT_EQ(v().array, (std::vector<int>{30, 5})) << "closing takes nothing out of the bar";
  // Closed, the panel opens again from the bar.
  pressIcon(30);
  EXPECT_EQ(panel()->currentFrame(), 6);
}

// The two panel targets take only their own item, selected.
TEST_F(PanelTest, APanelTargetTakesOnlyItsItem) {
  struct Case {
    int worked, tool, wrong;
    std::string target, part;
  };
  const std::vector<Case> cases = {
      {13, 37, 33, "tgt37", "mc1"},
      {34, 33, 37, "tgt33", "mc2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    TearDown();
    SetUp();
    hold({c.wrong, c.tool, c.worked});
    work(c.worked, c.wrong, c.target, c.part);
    settle();
    EXPECT_EQ(flag(v().HitArr, c.tool), 1);
    EXPECT_EQ(flag(v().HitArr, c.wrong), 1);
    EXPECT_EQ(onPanel(c.target)->currentFrame(), 1);
    EXPECT_EQ(v().array.size(), 3u);

    select(c.tool);
    tap(onPanel(c.target)->child(c.part));
    EXPECT_EQ(flag(v().HitArr, c.tool), 0);
    EXPECT_FALSE(held(c.tool));
    EXPECT_TRUE(locked()) << "the fade runs under the input lock";
    settle();
    EXPECT_FALSE(locked());
    rt::Clip* t = onPanel(c.target);
    EXPECT_EQ(t->currentFrame(), 2);
    EXPECT_TRUE(t->child("pt2")->visible);
    EXPECT_TRUE(held(c.worked)) << "the worked item stays until its yield is taken";
  }
}

TEST_F(PanelTest, AWorkedItemKeepsItsFinishedStateWhenThePanelIsClosed) {
  hold({37, 13});
  work(13, 37, "tgt37", "mc1");
  settle();
  ASSERT_EQ(onPanel("tgt37")->currentFrame(), 2);
  tap(closer());
  ASSERT_EQ(panel()->currentFrame(), 1);
  ASSERT_EQ(onPanel("tgt37"), nullptr);

  pressIcon(13);
  ASSERT_EQ(panel()->currentFrame(), 4);
  rt::Clip* bottle = onPanel("tgt37");
  ASSERT_NE(bottle, nullptr);
  EXPECT_EQ(bottle->currentFrame(), 2);
  EXPECT_EQ(hcount1(bottle), 37);
  rt::Clip* comb = bottle->child("pt2");
  EXPECT_TRUE(comb->visible);
  EXPECT_TRUE(comb->hasPress(items::pressHandler("pt2")));

  tap(comb);
  EXPECT_EQ(panel()->currentFrame(), 1);
  settle();
  EXPECT_EQ(v().array, std::vector<int>{40});
  EXPECT_EQ(flag(v().ObjArr, 40), 0);
  EXPECT_FALSE(locked());
}

TEST_F(PanelTest, TakingTheStarKeyTakesTheHalfOutAndClosesThePanelInOnePress) {
  hold({5, 33, 34, 9});  // 9, 34, 33, 5
  work(34, 33, "tgt33", "mc2");
  settle();
  rt::Clip* key = onPanel("tgt33")->child("pt2");
  ASSERT_TRUE(key->visible);
  tap(key);
  EXPECT_EQ(panel()->currentFrame(), 1);
  EXPECT_EQ(v().array, (std::vector<int>{19, 9, 5}));
  EXPECT_EQ(icon(34)->x, inventory::kAwayX);
  settle();
  EXPECT_TRUE(icon(19)->x == bar().slot(0)->x && icon(19)->y == bar().slot(0)->y)
      << "item 19 on the first slot";
  EXPECT_FALSE(locked());
}

TEST_F(PanelTest, TheTinsLidOpensUnderTheLockAndStaysOpen) {
  hold({42});
  pressIcon(42);
  ASSERT_EQ(panel()->currentFrame(), 9);
  rt::Clip* tin = onPanel("hold39");
  ASSERT_NE(tin, nullptr);
  EXPECT_EQ(tin->currentFrame(), 1);
  EXPECT_FALSE(tin->isPlaying());
  tap(tin->child("mc1"));
  EXPECT_TRUE(state::isDone(v(), state::opened(19)));
  // Frame by frame: locked from frame 2, unlocked again on frame 9.
  std::vector<int> lockedOn;
  if (locked()) lockedOn.push_back(onPanel("hold39")->currentFrame());
  for (int i = 0; i < 12; ++i) {
    rt().stepFrame();
    tin = onPanel("hold39");
    ASSERT_NE(tin, nullptr);
    if (locked()) lockedOn.push_back(tin->currentFrame());
  }
  EXPECT_EQ(lockedOn, (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(tin->currentFrame(), 10);
  EXPECT_FALSE(tin->isPlaying());

  // Closed before the cylinder is taken: the tin shows open with it ready.
  tap(closer());
  pressIcon(42);
  tin = onPanel("hold39");
  ASSERT_NE(tin, nullptr);
  EXPECT_EQ(tin->currentFrame(), 10);
  EXPECT_EQ(tin->child("mc1"), nullptr) << "no lid left to tap";
  tap(tin->child("pt2"));
  EXPECT_EQ(panel()->currentFrame(), 1);
  settle();
  EXPECT_EQ(v().array, std::vector<int>{39});
  EXPECT_FALSE(locked());
}

}  // namespace
}  // namespace targettest
