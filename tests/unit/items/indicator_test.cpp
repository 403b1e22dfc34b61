// The pick-up indicator: the glint of the lever that still lies on the key-hook board.
#include "items_fixture.h"

namespace itemstest {
namespace {

using Indicator = ItemsFixture;

TEST_F(Indicator, ShowsItsGlintUntilTheLeverIsTakenAndTakesNoInput) {
  rt::Clip* glint = find("glint5");
  ASSERT_NE(glint, nullptr);
  EXPECT_TRUE(glint->child("d1")->visible);
  EXPECT_EQ(glint->as<items::HolderFields>()->Bcount2, 5);
  EXPECT_FALSE(glint->mouseEnabled);
  EXPECT_FALSE(glint->mouseChildren);
  // A tap on it reaches whatever lies beneath, never the indicator.
  for (rt::Clip* c = rt().hitTarget(glint->child("d1")->stageBounds().centre()); c; c = c->parent())
    EXPECT_NE(c, glint);

  open(3);
  take(part("hold5", "pt2"));
  close(3);
  EXPECT_FALSE(find("glint5")->child("d1")->visible);  // closing re-runs the closed frame
  reenter();
  EXPECT_FALSE(find("glint5")->child("d1")->visible);
}

}  // namespace
}  // namespace itemstest
