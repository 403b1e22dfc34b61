// The use of an item on a target that takes it once, told on the tin robot
// (tgt17, Symbol133_594, item 17, in close-up 4 of the front door scene): only
// the selected right item is taken, the use runs under the input lock until the
// second-to-last frame, and the finished frame offers the battery (item 10).
#include <string>
#include <vector>

#include "game/items/pickup.h"
#include "game/scenes/scene_controller.h"
#include "targets_fixture.h"

namespace targettest {
namespace {

class TargetUseTest : public TargetFixture {
 protected:
  void SetUp() override {
    TargetFixture::SetUp();
    enter("f6");
    open(4);
  }
  rt::Clip* robot() { return find("tgt17"); }
  rt::Clip* keyhole() { return part("tgt17", "mc1"); }
  rt::Clip* key() { return part("tgt17", "d2"); }
  rt::Clip* battery() { return part("tgt17", "pt2"); }
};

TEST_F(TargetUseTest, WaitsOnFrameOneForItsItem) {
  ASSERT_NE(robot(), nullptr);
  EXPECT_EQ(robot()->currentFrame(), 1);
  EXPECT_FALSE(robot()->isPlaying());
  EXPECT_EQ(hcount1(robot()), 17);
  EXPECT_EQ(key()->alpha, 0);
  EXPECT_TRUE(waiting(keyhole()));
}

// Nothing selected, the item held but not selected, or another item selected:
// the tap changes nothing at all.
TEST_F(TargetUseTest, AnyOtherSelectionDoesNothing) {
  struct Case {
    std::string what;
    std::vector<int> heldItems;
    int selected;  // 0: none
  };
  const std::vector<Case> cases = {
      {"nothing held", {}, 0},
      {"item 17 held, not selected", {17}, 0},
      {"item 10 selected", {17, 10}, 10},
      {"item 16 selected", {17, 16}, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    for (int id : c.heldItems) hold({id});
    if (c.selected) select(c.selected);
    const std::vector<int> order = v().array;
    tap(keyhole());
    rt().advanceMs(1000);
    EXPECT_EQ(flag(v().HitArr, 17), 1);
    EXPECT_EQ(v().array, order);
    EXPECT_FALSE(locked());
    EXPECT_EQ(robot()->currentFrame(), 1);
    EXPECT_EQ(key()->alpha, 0);
    EXPECT_TRUE(waiting(keyhole()));
    if (c.selected) {
      EXPECT_EQ(icon(c.selected)->currentFrame(), 2) << "the selection stays";
    }
  }
}

TEST_F(TargetUseTest, TheUseConsumesTheItemAndLocksInputUntilTheSecondToLastFrame) {
  hold({5, 17, 9});
  select(17);
  tap(keyhole());
  // At the tap: flag written, item out of the bar, lock on, mc1 disarmed.
  EXPECT_EQ(flag(v().HitArr, 17), 0);
  EXPECT_FALSE(held(17));
  EXPECT_EQ(v().array, (std::vector<int>{9, 5}));
  EXPECT_EQ(icon(17)->currentFrame(), 1);
  EXPECT_EQ(icon(17)->x, inventory::kAwayX);
  EXPECT_TRUE(locked());
  EXPECT_FALSE(keyhole()->hasTap(items::kUseHandler));
  // The picture of the key fades in over 0.3 s while the robot waits on frame 1.
  rt().advanceMs(150);
  EXPECT_GT(key()->alpha, 0);
  EXPECT_LT(key()->alpha, 1);
  EXPECT_EQ(robot()->currentFrame(), 1);
  ASSERT_TRUE(stepUntil([&] { return robot()->currentFrame() != 1; }, 20));
  // The fade's end starts the use animation.
  EXPECT_EQ(key()->alpha, 1);
  EXPECT_TRUE(robot()->isPlaying());
  EXPECT_TRUE(locked());
  // Locked on every frame of the animation up to frame 15.
  EXPECT_EQ(unlockFrame("tgt17"), 15);
  ASSERT_TRUE(stepUntil([&] { return !robot()->isPlaying(); }, 5));
  EXPECT_EQ(robot()->currentFrame(), 16);
  EXPECT_FALSE(locked());
}

TEST_F(TargetUseTest, TheFinishedFrameOffersTheBatteryWhichRetiresTheHotspot) {
  hold({17});
  select(17);
  tap(keyhole());
  ASSERT_TRUE(stepUntil([&] { return robot()->currentFrame() == 16; }));
  ASSERT_TRUE(battery()->visible);
  EXPECT_TRUE(battery()->buttonMode);
  EXPECT_TRUE(battery()->hasPress(items::pressHandler("pt2")));
  // A tap on the finished target does nothing more.
  tap(keyhole());
  EXPECT_EQ(robot()->currentFrame(), 16);
  EXPECT_FALSE(locked());
  tap(battery());
  rt().advanceMs(600);
  EXPECT_EQ(flag(v().ObjArr, 10), 0);
  EXPECT_EQ(v().array, std::vector<int>{10});
  EXPECT_FALSE(live(v().MArr7, 4));
}

TEST_F(TargetUseTest, ALaterVisitShowsTheFinishedFrameAtOnce) {
  hold({17});
  select(17);
  tap(keyhole());
  rt().advanceMs(2000);
  close(4);
  reenter();
  open(4);
  // Straight on its finished frame, nothing to fade, the battery still to take.
  EXPECT_EQ(robot()->currentFrame(), 16);
  EXPECT_FALSE(robot()->isPlaying());
  EXPECT_FALSE(locked());
  EXPECT_FALSE(waiting(keyhole()));
  EXPECT_TRUE(battery()->visible);
  EXPECT_TRUE(battery()->hasPress(items::pressHandler("pt2")));
}

TEST_F(TargetUseTest, ALaterVisitOffersNothingOnceTheBatteryIsTaken) {
  v().HitArr[17] = 0.0;
  v().ObjArr[10] = 0.0;
  close(4);
  reenter();
  open(4);
  EXPECT_EQ(robot()->currentFrame(), 16);
  EXPECT_FALSE(battery()->visible);
}

// The close-up shows the used state when closed: the robot has walked.
TEST_F(TargetUseTest, TheCloseUpShowsTheUsedStateOnceClosed) {
  hold({17});
  select(17);
  tap(keyhole());
  rt().advanceMs(2000);
  close(4);
  EXPECT_EQ(m(4)->currentFrame(), 3);
}

}  // namespace
}  // namespace targettest
