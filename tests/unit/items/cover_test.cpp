// The holders behind a cover: the dumbwaiter door that waits for item 8, and the
// umbrella stand's lid that needs no item.
#include <string>

#include "items_fixture.h"

namespace itemstest {
namespace {

class Covers : public ItemsFixture {
 protected:
  // Steps frame by frame until the holder stops; checks the input lock on the way.
  void playOut(rt::Clip* holder, int lockedFrom, int unlockedAt) {
    for (int guard = 0; holder->isPlaying() && guard < 100; ++guard) {
      const int f = holder->currentFrame();
      if (f >= lockedFrom && f < unlockedAt) {
        EXPECT_TRUE(ads().inputLocked()) << "frame " << f;
      }
      rt().stepFrame();
    }
    EXPECT_FALSE(holder->isPlaying());
  }
  rt::Clip* door() { return find("hold9"); }
};

TEST_F(Covers, TheDumbwaiterDoorDoesNotAnswerBeforeItem8IsUsed) {
  enter("f5");
  open(2);
  ASSERT_EQ(door()->currentFrame(), 1);
  rt::Clip* mc1 = part("hold9", "mc1");
  EXPECT_FALSE(mc1->hasTap("mc1_Fun"));
  tap(mc1);
  rt().advanceMs(500);
  EXPECT_EQ(door()->currentFrame(), 1);
  EXPECT_EQ(flag(v().openArr, 8), 8);
  EXPECT_TRUE(live(v().MArr5, 2));
}

TEST_F(Covers, TheOpenedDoorShowsThePendulumOnEveryLaterVisit) {
  v().HitArr[8] = 0.0;  // the winch handle has been used
  enter("f5");
  open(2);
  tap(part("hold9", "mc1"));
  EXPECT_EQ(flag(v().openArr, 8), 0);
  EXPECT_FALSE(live(v().MArr5, 2));  // the winch, in the kitchen, is done
  EXPECT_TRUE(live(v().MArr5, 1));
  EXPECT_TRUE(live(v().MArr6, 2));  // the hatch itself stays until the pendulum is taken
  EXPECT_EQ(door()->currentFrame(), 2);
  EXPECT_TRUE(ads().inputLocked());
  playOut(door(), 2, 14);
  EXPECT_EQ(door()->currentFrame(), 15);
  EXPECT_FALSE(ads().inputLocked());
  EXPECT_EQ(part("hold9", "mc1"), nullptr);
  EXPECT_TRUE(armed(part("hold9", "pt2"), "pt2"));

  // Closed and seen again before the pendulum is taken: open, the pendulum there.
  close(2);
  reenter();
  open(2);
  EXPECT_EQ(door()->currentFrame(), 15);
  EXPECT_FALSE(door()->isPlaying());
  EXPECT_FALSE(ads().inputLocked());
  take(part("hold9", "pt2"));
  EXPECT_EQ(flag(v().ObjArr, 9), 0);
  EXPECT_EQ(v().array.front(), 9);
  EXPECT_FALSE(live(v().MArr6, 2));

  // And after: still open, nothing left in it.
  close(2);
  reenter();
  m(2)->gotoAndStop(2);  // its hotspot is retired: shown as a test aid
  EXPECT_EQ(door()->currentFrame(), 15);
  EXPECT_FALSE(part("hold9", "pt2")->visible);
  EXPECT_FALSE(armed(part("hold9", "pt2"), "pt2"));
}

TEST_F(Covers, TheUmbrellaStandLidOpensOnceAndItsUmbrellaRetiresTheStand) {
  open(1);
  rt::Clip* stand = find("hold29");
  EXPECT_EQ(stand->currentFrame(), 2);  // frame 1 moves on to the shut lid at once
  EXPECT_FALSE(stand->isPlaying());
  rt::Clip* lid = part("hold29", "mc2");
  ASSERT_TRUE(lid->hasTap("mc2Fun"));
  tap(lid);
  EXPECT_EQ(flag(v().openArr, 10), 0);
  EXPECT_EQ(stand->currentFrame(), 3);
  EXPECT_TRUE(ads().inputLocked());
  playOut(stand, 3, 25);
  EXPECT_EQ(stand->currentFrame(), 26);
  EXPECT_FALSE(ads().inputLocked());
  EXPECT_EQ(part("hold29", "mc2"), nullptr);  // no second opening
  EXPECT_EQ(stand->as<items::HolderFields>()->Bcount2, 29);

  close(1);
  reenter();
  open(1);
  EXPECT_EQ(find("hold29")->currentFrame(), 26);
  take(part("hold29", "pt2"));
  EXPECT_EQ(flag(v().ObjArr, 29), 0);
  EXPECT_FALSE(live(v().MArr1, 1));
  EXPECT_TRUE(live(v().MArr1, 2));
}

}  // namespace
}  // namespace itemstest
