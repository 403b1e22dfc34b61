// The ordinary pick-up: taking an item for good, the capacity of the bar, the
// pair rule and the pick-ups of the inspection panel.
#include <string>
#include <vector>

#include "items_fixture.h"

namespace itemstest {
namespace {

using Pickups = ItemsFixture;

TEST_F(Pickups, ATakenItemLeavesNothingToPressWhenTheCloseUpIsSeenAgain) {
  struct Case {
    const char* holder;
    const char* pt;
    int item;
    int closeup;      // the close-up the holder stands in
    bool sceneLevel;  // on the close-up's closed appearance: pressed from the scene
    bool retires;     // taking it retires the close-up's hotspot
  };
  const std::vector<Case> cases = {
      {"hold12", "pt1", 12, 2, false, false},
      {"hold43", "pt1", 43, 3, true, false},
      {"hold5", "pt2", 5, 3, false, false},
      {"hold20", "pt2", 20, 5, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.holder);
    if (!c.sceneLevel) open(c.closeup);
    rt::Clip* pic = part(c.holder, c.pt);
    ASSERT_TRUE(armed(pic, c.pt));
    const auto* fields = find(c.holder)->as<items::HolderFields>();
    ASSERT_NE(fields, nullptr);
    EXPECT_EQ(std::string(c.pt) == "pt1" ? fields->Bcount1 : fields->Bcount2, c.item);
    const rt::Vec2 at = pic->stageBounds().centre();

    take(pic);
    EXPECT_EQ(flag(v().ObjArr, c.item), 0);
    ASSERT_FALSE(v().array.empty());
    EXPECT_EQ(v().array.front(), c.item);
    EXPECT_FALSE(pic->visible);
    EXPECT_FALSE(pic->hasPress(items::pressHandler(c.pt)));
    EXPECT_EQ(live(v().MArr1, c.closeup), !c.retires);
    EXPECT_FALSE(ads().inputLocked());

    if (!c.sceneLevel) close(c.closeup);
    reenter();
    if (!c.sceneLevel) {
      if (c.retires) {
        m(c.closeup)->gotoAndStop(2);  // its hotspot no longer opens it: shown as a test aid
      } else {
        open(c.closeup);
      }
    }
    rt::Clip* again = part(c.holder, c.pt);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->visible);
    EXPECT_FALSE(armed(again, c.pt));
    const std::vector<int> before = v().array;
    pressAt(at);
    settle();
    EXPECT_EQ(v().array, before);
    if (!c.sceneLevel && !c.retires) close(c.closeup);
    if (c.retires) m(c.closeup)->gotoAndStop(1);
  }
}

TEST_F(Pickups, APressWhileTheBarHoldsMoreThanItsCapacityChangesNothing) {
  open(2);
  rt::Clip* knife = part("hold12", "pt1");
  v().INVCount = 3;
  v().array = {1, 2, 3, 4};  // one more than the capacity
  press(knife);
  settle();
  EXPECT_EQ(flag(v().ObjArr, 12), 1);
  EXPECT_EQ(v().array, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TRUE(armed(knife, "pt1"));
  EXPECT_FALSE(ads().inputLocked());

  v().array = {1, 2, 3};  // exactly the capacity: still room
  press(knife);
  settle();
  EXPECT_EQ(flag(v().ObjArr, 12), 0);
  EXPECT_EQ(v().array, (std::vector<int>{12, 1, 2, 3}));
  EXPECT_FALSE(armed(knife, "pt1"));
}

// A holder with two pictures that share one hotspot (the puzzle rewards) retires
// it only once both items are taken, in either order.
TEST_F(Pickups, ThePairRuleRetiresTheHotspotWithTheSecondItemOnly) {
  for (const bool moonFirst : {true, false}) {
    SCOPED_TRACE(moonFirst ? "pt1 first" : "pt2 first");
    v().reset_fun();
    reenter();
    open(6);
    rt::Clip* holder = find("pair");
    items::armPickup(
        parts().items(), *holder,
        {.pt = "pt1", .item = 3, .follow = items::FollowUp::PairRule, .hotspot = 6, .pairItem = 1});
    items::armPickup(
        parts().items(), *holder,
        {.pt = "pt2", .item = 1, .follow = items::FollowUp::PairRule, .hotspot = 6, .pairItem = 3});
    const char* first = moonFirst ? "pt1" : "pt2";
    const char* second = moonFirst ? "pt2" : "pt1";

    take(holder->child(first));
    EXPECT_TRUE(live(v().MArr1, 6));
    EXPECT_TRUE(v().HitClip);
    EXPECT_TRUE(armed(holder->child(second), second));

    take(holder->child(second));
    EXPECT_FALSE(live(v().MArr1, 6));
    EXPECT_EQ(v().TopCount, 0);  // retired while open: the close-up stays on screen
    EXPECT_FALSE(v().HitClip);
    EXPECT_EQ(v().array, (std::vector<int>{moonFirst ? 1 : 3, moonFirst ? 3 : 1}));
    close(6);
  }
}

TEST_F(Pickups, APanelPickUpTakesTheWorkedItemOutOfTheBarAndClosesThePanel) {
  v().array = {42};
  rt::Clip* panel = named("panel");
  panel->gotoAndStop(9);
  rt::Clip* holder = panel->child("lid42");
  ASSERT_NE(holder, nullptr);
  items::armPickup(parts().items(), *holder, {.pt = "pt2", .item = 39, .panelItem = 42});
  take(holder->child("pt2"));
  EXPECT_EQ(flag(v().ObjArr, 39), 0);
  EXPECT_EQ(v().array, std::vector<int>{39});
  EXPECT_EQ(parts().bar().icon(42)->x, -500);
  EXPECT_EQ(panel->currentFrame(), 1);
  EXPECT_EQ(panel->child("lid42"), nullptr);
  EXPECT_FALSE(ads().inputLocked());
}

}  // namespace
}  // namespace itemstest
