// The bar's arrows: a page up or down under the input lock, within ten pages.
#include <gtest/gtest.h>

#include "bar_fixture.h"

namespace {

using Scroll = invtest::BarFixture;

TEST_F(Scroll, UpOnPressAndDownOnTapAPageAtATimeUnderTheLock) {
  take({5, 9});
  tapIcon(9);
  rt::Clip* up = named("pannals")->child("Up_Arr");
  rt::Clip* down = named("pannals")->child("Down_Arr");
  EXPECT_TRUE(up->buttonMode);
  EXPECT_TRUE(down->buttonMode);

  pressOnly(up);  // a press is enough
  EXPECT_TRUE(parts->ads().inputLocked());
  EXPECT_TRUE(selectedIcons().empty());
  EXPECT_TRUE(highlightedSlots().empty());
  runtime->advanceMs(250);
  EXPECT_LT(content()->y, 0);
  EXPECT_GT(content()->y, -390);
  runtime->advanceMs(250);
  EXPECT_EQ(content()->y, -390);
  EXPECT_FALSE(parts->ads().inputLocked());
  release();

  // The icon is on the page out of view now; select it as its press would.
  bar().pannalscontentclicks(*icon(9));
  pressOnly(down);  // the down arrow wants a whole tap
  EXPECT_FALSE(parts->ads().inputLocked());
  release();
  EXPECT_TRUE(parts->ads().inputLocked());
  EXPECT_TRUE(selectedIcons().empty());
  runtime->advanceMs(500);
  EXPECT_EQ(content()->y, 0);
  EXPECT_FALSE(parts->ads().inputLocked());
}

TEST_F(Scroll, NothingHappensPastEitherEnd) {
  take({5});
  rt::Clip* up = named("pannals")->child("Up_Arr");
  rt::Clip* down = named("pannals")->child("Down_Arr");
  struct Case {
    double y;
    rt::Clip* arrow;
  };
  for (const Case& c : {Case{0, down}, Case{-3510, up}}) {
    content()->y = c.y;
    bar().pannalscontentclicks(*icon(5));  // the icon may be out of view
    tap(c.arrow);
    EXPECT_FALSE(parts->ads().inputLocked()) << c.y;
    EXPECT_EQ(selectedIcons(), std::vector<int>{5}) << c.y;
    runtime->advanceMs(600);
    EXPECT_EQ(content()->y, c.y);
    bar().pannalscontentclicks(*icon(5));  // deselect for the next case
  }
}

TEST_F(Scroll, TenPagesUpAndBack) {
  rt::Clip* up = named("pannals")->child("Up_Arr");
  rt::Clip* down = named("pannals")->child("Down_Arr");
  for (int page = 1; page <= 10; ++page) {
    tap(up);
    runtime->advanceMs(500);
  }
  EXPECT_EQ(content()->y, -3510);
  for (int page = 1; page <= 10; ++page) {
    tap(down);
    runtime->advanceMs(500);
  }
  EXPECT_EQ(content()->y, 0);
}

}  // namespace
