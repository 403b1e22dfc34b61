// Items leaving the bar: consumed, removed from outside, the uses of item 12,
// and the scan that removes an id from the order.
#include <gtest/gtest.h>

#include "bar_fixture.h"
#include "game/state/list_removal.h"

namespace {

using Remove = invtest::BarFixture;

TEST(OrderList, RemovesTheOneElementAndSkipsWhatMovesIntoItsPlace) {
  struct Case {
    std::vector<int> order;
    int id;
    std::vector<int> after;
  };
  const Case cases[] = {
      {{2, 9, 5}, 9, {2, 5}},
      {{2, 9, 5}, 2, {9, 5}},
      {{2, 9, 5}, 5, {2, 9}},
      {{2, 9, 5}, 7, {2, 9, 5}},
      {{}, 3, {}},
      // Never in a real order, but it shows the scan: the second 4 moves into
      // the place just looked at and stays.
      {{4, 4, 1}, 4, {4, 1}},
  };
  for (const Case& c : cases) {
    std::vector<int> order = c.order;
    state::removeFromOrder(order, c.id);
    EXPECT_EQ(order, c.after) << "removing " << c.id;
  }
}

TEST_F(Remove, ConsumingAMiddleItemMovesTheLaterOnesUp) {
  take({5, 9, 2, 7});  // 7, 2, 9, 5
  tapIcon(2);
  ASSERT_EQ(highlightedSlots(), std::vector<int>{1});
  platform->audio().takePlayed();
  bar().coomonremo();
  EXPECT_EQ(platform->audio().takePlayed(), std::vector<std::string>{"Button"});
  EXPECT_EQ(order(), (std::vector<int>{7, 9, 5}));
  EXPECT_TRUE(onSlot(7, 0));
  EXPECT_TRUE(onSlot(9, 1));
  EXPECT_TRUE(onSlot(5, 2));
  EXPECT_EQ(icon(2)->x, -500);
  EXPECT_TRUE(selectedIcons().empty());
  EXPECT_TRUE(highlightedSlots().empty());
}

TEST_F(Remove, ConsumingWithNoIconPressedYetTakesNothing) {
  take({5, 9});
  bar().coomonremo();
  EXPECT_EQ(order(), (std::vector<int>{9, 5}));
  EXPECT_TRUE(onSlot(9, 0));
}

TEST_F(Remove, PanelSpliceOfTheSelectedLastItemLeavesNoSlotHighlighted) {
  take({5, 9, 2});  // 2, 9, 5
  tapIcon(5);
  ASSERT_EQ(highlightedSlots(), std::vector<int>{2});
  bar().PanelSpliceFun(5);
  EXPECT_EQ(order(), (std::vector<int>{2, 9}));
  EXPECT_EQ(icon(5)->x, -500);
  EXPECT_TRUE(highlightedSlots().empty());
  EXPECT_TRUE(selectedIcons().empty());
}

TEST_F(Remove, PanelSpliceLeavesTheLayoutToTheCaller) {
  take({5, 9, 2});  // 2, 9, 5
  bar().PanelSpliceFun(2);
  EXPECT_EQ(order(), (std::vector<int>{9, 5}));
  EXPECT_TRUE(onSlot(9, 1));  // not moved up yet
  EXPECT_TRUE(onSlot(5, 2));
  bar().loopFun();
  EXPECT_TRUE(onSlot(9, 0));
  EXPECT_TRUE(onSlot(5, 1));
  // An id that is not held: only its icon (already away) and the selection change.
  bar().PanelSpliceFun(30);
  EXPECT_EQ(order(), (std::vector<int>{9, 5}));
}

TEST_F(Remove, Item12IsConsumedOnlyOnceAllFourUsesAreDone) {
  take({12});
  tapIcon(12);
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(order(), std::vector<int>{12}) << "after " << k - 1 << " uses";
    bar().TFun();
    EXPECT_EQ(order(), std::vector<int>{12});
    myVar.TshirtArr[k] = 0.0;
  }
  myVar.TshirtArr[5] = 0.0;  // the uses of item 4 do not count
  bar().TFun();
  EXPECT_TRUE(order().empty());
  EXPECT_EQ(icon(12)->x, -500);
}

}  // namespace
