// The counted item 16: copies raise the count, the last copy used takes it out.
#include <gtest/gtest.h>

#include <cmath>

#include "bar_fixture.h"

namespace {

using Counted = invtest::BarFixture;

TEST_F(Counted, FurtherCopiesRaiseTheCountAndTheLastOneUsedLeavesTheBar) {
  take({9});
  // The first copy enters the bar like any item.
  myVar.BlackCount = 1;
  take({16});
  EXPECT_EQ(order(), (std::vector<int>{16, 9}));
  EXPECT_TRUE(onSlot(16, 0));
  EXPECT_EQ(icon(16)->child("gtxt")->text(), "1");

  // A further copy flies to the middle of the screen; order and page stay.
  content()->y = -390;
  myVar.BlackCount = 2;
  rt::Clip* thing = pickup(600, 300);
  bar().subtakeInv1(thing, 16);
  EXPECT_FALSE(thing->visible);
  EXPECT_TRUE(parts->ads().inputLocked());
  EXPECT_EQ(platform->audio().takePlayed(), std::vector<std::string>{"object"});
  EXPECT_EQ(flyer()->currentFrame(), 16);
  double last = std::hypot(flyer()->x - 420, flyer()->y - 260);
  for (int ms = 100; ms < 400; ms += 100) {
    runtime->advanceMs(100);
    const double now = std::hypot(flyer()->x - 420, flyer()->y - 260);
    EXPECT_LT(now, last) << ms;
    last = now;
  }
  EXPECT_LT(last, 20);
  EXPECT_EQ(icon(16)->child("gtxt")->text(), "1");  // raised when it lands
  runtime->advanceMs(100);
  EXPECT_EQ(flyer()->x, -500);
  EXPECT_EQ(icon(16)->child("gtxt")->text(), "2");
  EXPECT_EQ(order(), (std::vector<int>{16, 9}));
  EXPECT_EQ(content()->y, -390);
  EXPECT_FALSE(parts->ads().inputLocked());

  // Both copies used (puzzle 7 lowers the count and calls BtextFun).
  tapIcon(16);
  myVar.BlackCount = 0;
  bar().BtextFun();
  EXPECT_EQ(order(), std::vector<int>{9});
  EXPECT_EQ(icon(16)->x, -500);
  EXPECT_EQ(icon(16)->currentFrame(), 1);
  EXPECT_TRUE(onSlot(9, 0));
  EXPECT_TRUE(highlightedSlots().empty());
  EXPECT_EQ(icon(16)->child("gtxt")->text(), "0");
}

TEST_F(Counted, ACopyTakenAfterTheLastWasUsedComesBackWithOne) {
  myVar.BlackCount = 1;
  take({16});
  myVar.BlackCount = 0;
  bar().BtextFun();
  EXPECT_TRUE(order().empty());
  myVar.BlackCount = 1;
  take({16});
  EXPECT_EQ(order(), std::vector<int>{16});
  EXPECT_TRUE(onSlot(16, 0));
  EXPECT_EQ(icon(16)->child("gtxt")->text(), "1");
}

}  // namespace
