// The two targets that close their close-up and let it play on: the pendulum
// hook in the grandfather clock (item 9) and the front door's lock (item 20),
// which ends the game. Neither unlocks input itself: the close-up's own
// animation does.
#include <string>

#include "targets_fixture.h"

namespace targettest {
namespace {

class ClosingTargetTest : public TargetFixture {
 protected:
  // The close-up's frame on the first tick with input unlocked; 0 if it stayed locked.
  int closeupUnlockFrame(int k, int maxFrames = 400) {
    for (int i = 0; i < maxFrames; ++i) {
      rt().stepFrame();
      if (!locked()) return m(k)->currentFrame();
    }
    return 0;
  }
};

TEST_F(ClosingTargetTest, ThePendulumClosesTheClockWhichPlaysOnToFrame26) {
  enter("f1");
  open(4);
  hold({9});
  select(9);
  tap(part("tgt9", "mc1"));
  EXPECT_EQ(flag(v().HitArr, 9), 0);
  EXPECT_FALSE(held(9));
  EXPECT_TRUE(locked());
  // The hook's animation runs in the open view up to its frame 38 ...
  ASSERT_TRUE(stepUntil([&] { return find("tgt9") && find("tgt9")->currentFrame() == 38; }));
  EXPECT_EQ(m(4)->currentFrame(), 2);
  EXPECT_EQ(v().TopCount, 4);
  // ... and on frame 39 the clock is closed where it stands and plays on from frame 3.
  rt().stepFrame();
  EXPECT_EQ(m(4)->currentFrame(), 3);
  EXPECT_TRUE(m(4)->isPlaying());
  EXPECT_EQ(find("tgt9"), nullptr);
  EXPECT_EQ(v().TopCount, 0);
  EXPECT_FALSE(v().HitClip);
  EXPECT_TRUE(named("Right_btn")->visible);
  EXPECT_EQ(d(4)->currentFrame(), 3) << "the scene shows the running clock";
  EXPECT_TRUE(locked());
  // The clock's own frame 25 ends the lock; frame 26 is where it rests.
  EXPECT_EQ(closeupUnlockFrame(4), 25);
  rt().stepFrame();
  EXPECT_EQ(m(4)->currentFrame(), 26);
  EXPECT_FALSE(m(4)->isPlaying());
  rt().advanceMs(1000);
  EXPECT_EQ(m(4)->currentFrame(), 26);
}

TEST_F(ClosingTargetTest, ThePendulumHangsOnItsHookOnLaterVisits) {
  v().HitArr[9] = 0.0;
  enter("f1");
  EXPECT_EQ(m(4)->currentFrame(), 26);
  open(4);
  EXPECT_EQ(find("tgt9")->currentFrame(), 40);
  EXPECT_FALSE(find("tgt9")->isPlaying());
  EXPECT_FALSE(waiting(part("tgt9", "mc1")));
  EXPECT_FALSE(locked());
  EXPECT_EQ(m(4)->currentFrame(), 2) << "the open view stays open";
}

TEST_F(ClosingTargetTest, TheFrontDoorKeyEndsTheGameOnTheEndScreenWithTheScore) {
  enter("f6");
  rt().advanceMs(3000);  // some seconds of play on the clock
  open(5);
  hold({4, 20});
  select(20);
  tap(part("tgt20", "mc1"));
  EXPECT_EQ(flag(v().HitArr, 20), 0);
  EXPECT_FALSE(held(20));
  EXPECT_TRUE(locked());
  // The key turns; on its frame 20 the door closes and plays the end from frame 3.
  ASSERT_TRUE(stepUntil([&] { return m(5)->currentFrame() >= 3; }));
  EXPECT_EQ(m(5)->currentFrame(), 3);
  EXPECT_EQ(v().TopCount, 0);
  EXPECT_FALSE(named("Right_btn")->visible);
  EXPECT_FALSE(named("Left_btn")->visible);
  // Locked for the whole end sequence, which ends on the end screen.
  bool lockedThroughout = true;
  ASSERT_TRUE(stepUntil([&] {
    if (root()->currentLabel() == "finalpages") return true;
    lockedThroughout = lockedThroughout && locked();
    return false;
  }));
  EXPECT_TRUE(lockedThroughout);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(ads().fields.gameStatus);
  EXPECT_GT(ads().fields.score, 0);
  EXPECT_EQ(ads().fields.score, 7 * ads().fields.timerunss);
  EXPECT_EQ(named("total_txt")->text(), std::to_string(ads().fields.score));
  // The game is over: the play clock has stopped and the score stays.
  EXPECT_FALSE(rt().timerActive(ads().fields.gid));
  const int score = ads().fields.score;
  rt().advanceMs(3000);
  EXPECT_EQ(ads().fields.score, score);
}

}  // namespace
}  // namespace targettest
