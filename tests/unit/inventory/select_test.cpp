// Pressing icons: selecting, deselecting and opening the inspection panel.
#include <gtest/gtest.h>

#include "bar_fixture.h"

namespace {

using Select = invtest::BarFixture;

TEST_F(Select, SecondPressDeselectsAndAnotherIconTakesTheSelection) {
  take({5, 9, 2});     // 2, 9, 5
  icon(9)->alpha = 0;  // partly used by a target
  tapIcon(9);
  EXPECT_EQ(platform->audio().takePlayed(), std::vector<std::string>{"Button"});
  EXPECT_EQ(selectedIcons(), std::vector<int>{9});
  // The newest item stands first and slots count from 0, so item 9 is on slot 1 and item 5, taken
  // first, on slot 2.
  EXPECT_EQ(highlightedSlots(), std::vector<int>{1});
  EXPECT_EQ(icon(9)->alpha, 1);
  EXPECT_EQ(parts->ads().fields.anothermov.lock().get(), icon(9));
  EXPECT_EQ(parts->ads().fields.ans, 9);

  tapIcon(5);
  EXPECT_EQ(selectedIcons(), std::vector<int>{5});
  EXPECT_EQ(highlightedSlots(), std::vector<int>{2});
  EXPECT_EQ(parts->ads().fields.ans, 5);

  tapIcon(5);
  EXPECT_TRUE(selectedIcons().empty());
  EXPECT_TRUE(highlightedSlots().empty());
  EXPECT_EQ(parts->ads().fields.anothermov.lock().get(), icon(5));  // still the icon pressed last
}

TEST_F(Select, EachInspectableItemOpensItsPanelFrame) {
  // Each pair is an item id and the frame its panel must show; frame 1 is the closed panel.
  const std::pair<int, int> table[] = {{31, 2}, {32, 3}, {13, 4}, {21, 5},
                                       {30, 6}, {34, 7}, {41, 8}, {42, 9}};
  for (const auto& [id, frame] : table) {
    // Items pile up over the passes, but each new one lands on slot 0, so its icon is in view for
    // the tap.
    take({id});
    tapIcon(id);
    EXPECT_EQ(named("panel")->currentFrame(), frame) << id;
    // Closed by hand, since a panel left open would keep the next item's frame from showing.
    named("panel")->gotoAndStop(1);
  }
  take({5});
  tapIcon(5);  // not inspectable
  EXPECT_EQ(named("panel")->currentFrame(), 1);
}

TEST_F(Select, InspectionOpensOnSelectAndOnDeselectWhileBothPanelsAreClosed) {
  take({5, 30});
  icon(30)->glow = rt::Glow{};
  tapIcon(30);
  EXPECT_EQ(selectedIcons(), std::vector<int>{30});
  EXPECT_EQ(named("panel")->currentFrame(), 6);
  EXPECT_FALSE(icon(30)->glow.has_value());
  // Closed without clearing the selection: the deselecting press opens it
  // again, and the item looked at shows selected, its slot with it.
  named("panel")->gotoAndStop(1);
  tapIcon(30);
  EXPECT_EQ(selectedIcons(), std::vector<int>{30});
  EXPECT_EQ(slot(0)->currentFrame(), 2);
  EXPECT_EQ(named("panel")->currentFrame(), 6);
}

TEST_F(Select, AnOpenPanelOnlyLetsTheSelectionChange) {
  take({13, 30});
  tapIcon(30);
  ASSERT_EQ(named("panel")->currentFrame(), 6);
  tapIcon(13);  // inspectable too, but the panel is open
  EXPECT_EQ(selectedIcons(), std::vector<int>{13});
  EXPECT_EQ(named("panel")->currentFrame(), 6);

  named("panel")->gotoAndStop(1);
  // With panel back on frame 1, only panel1 can be what holds the inspection back.
  named("panel1")->gotoAndStop(2);  // the clue panel is open
  tapIcon(30);
  EXPECT_EQ(selectedIcons(), std::vector<int>{30});
  EXPECT_EQ(named("panel")->currentFrame(), 1);
}

TEST_F(Select, PanMdFunClearsIconsAndUsedSlots) {
  // The order becomes 3, 2, 1, so the tap on item 2 highlights slot 1 and gives panMdFun both an
  // icon and a slot to clear.
  take({1, 2, 3});
  tapIcon(2);
  bar().panMdFun();
  EXPECT_TRUE(selectedIcons().empty());
  EXPECT_TRUE(highlightedSlots().empty());
}

}  // namespace
