// Taking items into the bar: the order, the fly-in and the input lock.
#include <gtest/gtest.h>

#include "bar_fixture.h"

namespace {

using Take = invtest::BarFixture;

TEST_F(Take, FirstEntryGivesEveryIconItsIdAndHandlerAndKeepsThemAway) {
  for (int id = 1; id <= myVar.total; ++id) {
    rt::Clip* c = icon(id);
    ASSERT_NE(c, nullptr) << id;
    EXPECT_EQ(bar().iconId(*c), id);
    EXPECT_TRUE(c->buttonMode) << id;
    EXPECT_TRUE(c->hasPress(inventory::kIconHandler)) << id;
    EXPECT_EQ(c->x, -500) << id;
  }
  // The counted item's text shows that no copy is held.
  EXPECT_TRUE(icon(16)->child("gtxt")->visible);
  EXPECT_EQ(icon(16)->child("gtxt")->text(), "0");
}

TEST_F(Take, NewestItemStandsFirst) {
  take({5, 9, 2});
  EXPECT_EQ(order(), (std::vector<int>{2, 9, 5}));
  EXPECT_TRUE(onSlot(2, 0));
  EXPECT_TRUE(onSlot(9, 1));
  EXPECT_TRUE(onSlot(5, 2));
  EXPECT_EQ(icon(1)->x, -500);  // not held, not moved
  EXPECT_FALSE(parts->ads().inputLocked());
}

TEST_F(Take, PictureFliesFromTheTapPointToTheFirstSlotUnderTheLock) {
  take({4});
  rt::Clip* thing = pickup(320, 210);
  bar().subtakeInv(thing, 7);
  EXPECT_FALSE(thing->visible);
  EXPECT_TRUE(parts->ads().inputLocked());
  EXPECT_EQ(platform->audio().takePlayed(), std::vector<std::string>{"object"});
  EXPECT_EQ(flyer()->x, 320);
  EXPECT_EQ(flyer()->y, 210);
  EXPECT_EQ(flyer()->currentFrame(), 7);
  // The icon waits out of sight on the first slot's row; the others moved down.
  EXPECT_EQ(icon(7)->x, -100);
  EXPECT_EQ(icon(7)->y, slot(0)->y);
  EXPECT_TRUE(onSlot(4, 1));

  runtime->advanceMs(200);
  EXPECT_GT(flyer()->x, 45);
  EXPECT_LT(flyer()->x, 320);
  EXPECT_TRUE(parts->ads().inputLocked());
  tapIcon(4);  // locked: nothing reaches the icons
  EXPECT_EQ(icon(4)->currentFrame(), 1);

  runtime->advanceMs(200);
  EXPECT_EQ(flyer()->x, -500);
  EXPECT_TRUE(onSlot(7, 0));
  EXPECT_FALSE(parts->ads().inputLocked());
}

TEST_F(Take, TakingOnALaterPageReturnsToTheFirstPageAndClearsTheSelection) {
  take({3, 8});
  tapIcon(3);
  ASSERT_EQ(highlightedSlots(), std::vector<int>{1});
  content()->y = -780;
  bar().subtakeInv(pickup(), 6);
  EXPECT_TRUE(selectedIcons().empty());
  EXPECT_TRUE(highlightedSlots().empty());
  runtime->advanceMs(50);
  EXPECT_LT(content()->y, 0);
  EXPECT_GT(content()->y, -780);
  runtime->advanceMs(50);
  EXPECT_EQ(content()->y, 0);
  EXPECT_TRUE(parts->ads().inputLocked());  // the picture is still flying
  runtime->advanceMs(400);
  EXPECT_FALSE(parts->ads().inputLocked());
  EXPECT_EQ(order(), (std::vector<int>{6, 8, 3}));
}

TEST_F(Take, WorkedItemLeavesBeforeItsYieldTakesTheFirstSlot) {
  // As on the inspection panel: the worked item goes, the new one comes in.
  take({13, 5});
  bar().PanelSpliceFun(13);
  bar().subtakeInv(pickup(), 40);
  runtime->advanceMs(500);
  EXPECT_EQ(order(), (std::vector<int>{40, 5}));
  EXPECT_TRUE(onSlot(40, 0));
  EXPECT_TRUE(onSlot(5, 1));
  EXPECT_EQ(icon(13)->x, -500);
}

}  // namespace
