// The life every puzzle shares, seen on the dial locks: the opener and the
// puzzle's own Down_btn, the reward frame seen again with only what is left,
// and the pair rule of the two rewards of one close-up.
#include <string>
#include <vector>

#include "puzzles_fixture.h"

namespace puzzlestest {
namespace {

using PuzzleLife = PuzzlesFixture;

TEST_F(PuzzleLife, TheOpenerHidesTheCloseUpsWayOutAndThePuzzlesOwnDownButtonBringsItBack) {
  openCloseup(3);
  rt::Clip* back = closeupBack(3);
  ASSERT_TRUE(back->visible);
  EXPECT_EQ(puzzle(3)->currentFrame(), 1);
  tapCentre(puzzle(3)->child("mc1"));
  EXPECT_EQ(puzzle(3)->currentFrame(), 2);
  EXPECT_FALSE(back->visible);
  EXPECT_EQ(v().TopCount, 1);  // the close-up stays open
  leaveView(3);
  EXPECT_EQ(puzzle(3)->currentFrame(), 1);
  EXPECT_TRUE(back->visible);
  close(1);
  EXPECT_EQ(v().TopCount, 0);
}

TEST_F(PuzzleLife, ASolvedPuzzleSeenAgainShowsItsRewardsLeftAndItsHotspotGoesWithTheSecondOfTwo) {
  const puzzles::PuzzleRow& r = row(6);
  meet(r);
  enterView(6);
  allButOne(6, 3);
  tapDial(6, 3);
  ASSERT_TRUE(solved(6));
  runOut();
  ASSERT_EQ(puzzle(6)->currentFrame(), r.frames.reward);
  const auto* fields = puzzle(6)->as<puzzles::PuzzleFields>();
  ASSERT_NE(fields, nullptr);
  EXPECT_EQ(fields->Bcount2, 24);
  EXPECT_EQ(fields->Bcount1, 25);
  EXPECT_TRUE(armed(puzzle(6)->child("pt1"), "pt1"));

  tapCentre(puzzle(6)->child("pt2"));
  rt().advanceMs(600);
  EXPECT_EQ(v().array, std::vector<int>{24});
  EXPECT_TRUE(live(1, 5));  // the sun disc still lies in the box
  close(5);

  reenter();
  open(5);
  // Straight to the reward frame, the close-up's way out shown, the planet disc gone.
  EXPECT_EQ(puzzle(6)->currentFrame(), r.frames.reward);
  EXPECT_TRUE(closeupBack(6)->visible);
  EXPECT_FALSE(puzzle(6)->child("pt2")->visible);
  EXPECT_FALSE(armed(puzzle(6)->child("pt2"), "pt2"));
  ASSERT_TRUE(armed(puzzle(6)->child("pt1"), "pt1"));
  tapCentre(puzzle(6)->child("pt1"));
  rt().advanceMs(600);
  EXPECT_EQ(v().array, (std::vector<int>{25, 24}));
  EXPECT_FALSE(live(1, 5));
  close(5);

  // Once everything is taken the close-up's finished frame shows; the room
  // no longer opens it.
  reenter();
  EXPECT_EQ(m(5)->currentFrame(), 3);
}

TEST_F(PuzzleLife, ASingleRewardRetiresTheCloseUpsHotspotWhenTaken) {
  const puzzles::PuzzleRow& r = row(13);
  meet(r);
  enterView(13);
  allButOne(13, 1);
  tapDial(13, 1);
  runOut();
  ASSERT_EQ(puzzle(13)->currentFrame(), r.frames.reward);
  EXPECT_TRUE(live(6, 6));
  tapCentre(puzzle(13)->child("pt2"));
  rt().advanceMs(600);
  EXPECT_EQ(v().array, std::vector<int>{36});
  EXPECT_FALSE(live(6, 6));
  EXPECT_EQ(state::numberOf(v().ObjArr[36]).value_or(-1), 0);
}

}  // namespace
}  // namespace puzzlestest
