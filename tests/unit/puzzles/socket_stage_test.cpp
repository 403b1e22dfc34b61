// The clock-safe (puzzle 7): its socket stage takes the gears one by one and
// keeps them across visits; once all four are in, its dial lock follows, and
// the opening run plays on from the dial view itself.
#include "game/puzzles/socket_stage.h"

#include <string>
#include <vector>

#include "puzzles_fixture.h"

namespace puzzlestest {
namespace {

class ClockSafe : public PuzzlesFixture {
 protected:
  void holdGears(int count) {
    hold({16});
    v().BlackCount = count;
    parts().bar().BtextFun();
  }
  void openSafe() {
    openCloseup(7);
    tapCentre(puzzle(7)->child("rc"));
  }
  void putGear() {
    select(16);
    tapCentre(puzzle(7)->child("mc1"));
    rt().advanceMs(400);  // the gear fades in
  }
  rt::Clip* socket(int i) { return puzzle(7)->child("s" + std::to_string(i)); }
  bool filled(int i) { return state::isDone(v(), state::piece(6 + i)); }
};

TEST_F(ClockSafe, TheSocketsFillInOrderAndStayFilledWhenTheSafeIsSeenAgain) {
  holdGears(2);
  openSafe();
  ASSERT_EQ(puzzle(7)->currentFrame(), 2);
  EXPECT_FALSE(closeupBack(7)->visible);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(socket(i)->alpha, 0);

  // A tap without the gear selected does nothing.
  tapCentre(puzzle(7)->child("mc1"));
  EXPECT_FALSE(filled(1));

  putGear();
  EXPECT_TRUE(filled(1));
  EXPECT_FALSE(filled(2));
  EXPECT_EQ(v().BlackCount, 1);
  EXPECT_EQ(socket(1)->alpha, 1);
  EXPECT_FALSE(ads().inputLocked());
  EXPECT_EQ(parts().bar().icon(16)->currentFrame(), 1);  // deselected

  putGear();
  EXPECT_TRUE(filled(2));
  EXPECT_EQ(v().BlackCount, 0);
  EXPECT_EQ(v().array, std::vector<int>{});  // the last gear left the bar
  EXPECT_EQ(puzzle(7)->currentFrame(), 2);   // waits for more

  leave(7);
  openSafe();
  EXPECT_EQ(socket(1)->alpha, 1);
  EXPECT_EQ(socket(2)->alpha, 1);
  EXPECT_EQ(socket(3)->alpha, 0);
  EXPECT_EQ(socket(4)->alpha, 0);
}

TEST_F(ClockSafe, TheFourthGearLeadsToTheDialsWhichOpenThroughTheSharedLife) {
  const puzzles::PuzzleRow& r = row(7);
  holdGears(4);
  openSafe();
  ASSERT_EQ(puzzle(7)->currentFrame(), 2);
  for (int i = 0; i < 3; ++i) putGear();
  EXPECT_EQ(puzzle(7)->currentFrame(), 2);
  putGear();
  ASSERT_EQ(puzzle(7)->currentFrame(), r.frames.view);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(face(7, i), 1);

  // Without the prerequisite the combination stays shut and the hint hidden.
  EXPECT_FALSE(puzzle(7)->child("hint")->visible);
  allButOne(7, 1);
  tapDial(7, 1);
  EXPECT_FALSE(solved(7));

  // Every later visit passes the sockets straight to the dials, from face 1.
  meet(r);
  leave(7);
  openSafe();
  ASSERT_EQ(puzzle(7)->currentFrame(), r.frames.view);
  EXPECT_TRUE(puzzle(7)->child("hint")->visible);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(face(7, i), 1);
  allButOne(7, 3);
  tapDial(7, 3);
  EXPECT_TRUE(solved(7));
  EXPECT_FALSE(live(2, 2));
  EXPECT_TRUE(live(3, 1));

  // The run plays on from the dial view: the close-up's Down_btn comes back on
  // the frame after it, input stays locked until the unlock frame.
  rt().advanceMs(150);
  EXPECT_EQ(puzzle(7)->currentFrame(), r.frames.view);
  EXPECT_FALSE(closeupBack(7)->visible);
  rt().advanceMs(100);
  EXPECT_GE(puzzle(7)->currentFrame(), r.frames.showBack);
  EXPECT_TRUE(closeupBack(7)->visible);
  EXPECT_TRUE(ads().inputLocked());
  runOut();
  EXPECT_EQ(puzzle(7)->currentFrame(), r.frames.reward);
  EXPECT_FALSE(ads().inputLocked());
  EXPECT_TRUE(armed(puzzle(7)->child("pt2"), "pt2"));
}

}  // namespace
}  // namespace puzzlestest
