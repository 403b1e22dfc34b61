// The one clock: frame ticks, repeating timers, one-shot delays and tweens on
// virtual time; nothing calls into a destroyed clip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/runtime.h"
#include "support/art_builder.h"

namespace {

using testart::addChild;
using testart::addClass;

// Root stops on both of its frames and holds the leaf on frame 1 alone, so sending it to frame 2
// destroys the leaf. The runtime is built on lib and scripts and is declared after them, so it is
// destroyed before they are.
struct Clock : ::testing::Test {
  rt::ArtLibrary lib;
  rt::ScriptRegistry scripts;
  std::unique_ptr<rt::Runtime> r;
  void SetUp() override {
    auto& root = addClass(lib, "Root", 2);
    root.stops = {1, 2};
    addClass(lib, "Leaf", 1);
    addChild(root, "leaf", "Leaf", 1, 1);
    r = std::make_unique<rt::Runtime>(lib, scripts);
    r->createRoot("Root");
  }
};

TEST_F(Clock, TicksFollowTheFrameRateExactly) {
  EXPECT_EQ(r->advanceMs(1000), rt::Runtime::kFps);
  EXPECT_EQ(r->nowMs(), 1000);
  // This step and the next add up to 40 ms and give a single tick between them.
  EXPECT_EQ(r->advanceMs(10), 0);  // less than a frame
  EXPECT_EQ(r->advanceMs(30), 1);
}

TEST_F(Clock, RepeatingTimerFiresEveryPeriodUntilCancelled) {
  int n = 0;
  rt::TimerId id = r->setInterval(1000, [&] { ++n; });
  r->advanceMs(999);
  EXPECT_EQ(n, 0);
  r->advanceMs(1);
  EXPECT_EQ(n, 1);
  // With the first 1000 ms this makes 60000 ms, so one long advance has to fire the timer 59 more
  // times.
  r->advanceMs(59000);
  EXPECT_EQ(n, 60);
  EXPECT_TRUE(r->timerActive(id));
  r->cancelTimer(id);
  EXPECT_FALSE(r->timerActive(id));
  r->advanceMs(5000);
  EXPECT_EQ(n, 60);
}

TEST_F(Clock, DelaysFireOnceAndTimersDueTogetherFireInStartOrder) {
  std::vector<std::string> order;
  r->setTimeout(300, [&] { order.push_back("b300"); });
  r->setTimeout(200, [&] { order.push_back("a200"); });
  r->setTimeout(300, [&] { order.push_back("c300"); });
  // At 100 ms this adds "tick". At 200 ms a200 goes first and makes the size 2, so the guard keeps
  // this quiet from then on. Were the interval first at 200 ms, a second "tick" would show.
  r->setInterval(100, [&] {
    if (order.size() < 2) order.push_back("tick");
  });
  r->advanceMs(1000);
  // At 200 ms the delay started before the interval fires first.
  EXPECT_EQ(order, (std::vector<std::string>{"tick", "a200", "b300", "c300"}));
}

TEST_F(Clock, TimerCancelledByAnEarlierCallbackInTheSameTickDoesNotFire) {
  int fired = 0;
  rt::TimerId second = 0;
  // The lambda holds second by reference, so it sees the id assigned on the next line, before any
  // time passes.
  r->setTimeout(100, [&] { r->cancelTimer(second); });
  second = r->setTimeout(100, [&] { ++fired; });
  r->advanceMs(500);
  EXPECT_EQ(fired, 0);
}

TEST_F(Clock, TimersAndTweensOfADestroyedClipAreDropped) {
  rt::Clip* leaf = r->root()->child("leaf");
  int timerCalls = 0, tweenDone = 0;
  // The ref passed last ties the timer to the leaf; the tween is tied to it by its target.
  r->setInterval(
      100, [&] { ++timerCalls; }, leaf->ref());
  r->tween(*leaf, rt::TweenProp::Alpha, 0, 300, [&] { ++tweenDone; });
  // One period has passed and the tween is halfway, so both are still pending when the leaf goes.
  r->advanceMs(150);
  EXPECT_EQ(timerCalls, 1);
  r->root()->gotoAndStop(2);  // the leaf is gone
  r->advanceMs(1000);
  EXPECT_EQ(timerCalls, 1);
  EXPECT_EQ(tweenDone, 0);
}

TEST_F(Clock, TweenReachesItsTargetExactlyAndCallsBackOnce) {
  rt::Clip* leaf = r->root()->child("leaf");
  leaf->x = 0;
  int done = 0;
  double xWhenDone = -1;
  r->tween(*leaf, rt::TweenProp::X, 390, 300, [&] {
    ++done;
    // Read inside the callback, this shows that the target is set before the callback runs, not
    // just some time later.
    xWhenDone = leaf->x;
  });
  r->advanceMs(150);
  EXPECT_GT(leaf->x, 195);  // ease-out: past the middle at half time
  EXPECT_LT(leaf->x, 390);
  r->advanceMs(1000);
  EXPECT_EQ(done, 1);
  EXPECT_DOUBLE_EQ(xWhenDone, 390);
}

TEST_F(Clock, RotationTweenEndsNormalised) {
  rt::Clip* leaf = r->root()->child("leaf");
  leaf->setRotation(180);
  // The way from 180 to 270 leaves the kept range at once: a value of 210 has to read as -150, and
  // the end, 270, as -90.
  r->tween(*leaf, rt::TweenProp::Rotation, 270, 300);
  r->advanceMs(100);
  EXPECT_GT(leaf->rotation(), -180);
  EXPECT_LE(leaf->rotation(), 180);
  r->advanceMs(300);
  EXPECT_EQ(leaf->rotation(), -90);
}

TEST_F(Clock, NewTweenOfTheSamePropertyReplacesTheOld) {
  rt::Clip* leaf = r->root()->child("leaf");
  int first = 0, second = 0;
  r->tween(*leaf, rt::TweenProp::Y, 100, 300, [&] { ++first; });
  r->advanceMs(100);
  // The old tween is 100 ms into its 300, so its callback is still owed and has to be dropped with
  // it.
  r->tween(*leaf, rt::TweenProp::Y, -50, 300, [&] { ++second; });
  r->advanceMs(1000);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_DOUBLE_EQ(leaf->y, -50);
}

TEST_F(Clock, TickRunsInputThenTimersThenTweensThenTimelines) {
  // The runtime already exists here, so it must look classes up in this library and not in a copy
  // taken when it was built.
  auto& spin = addClass(lib, "Spin", 3);
  (void)spin;
  std::vector<std::string> order;
  rt::Clip* leaf = r->root()->child("leaf");
  // Everything below falls due in the same tick.
  r->setTimeout(0, [&] { order.push_back("timer"); });
  r->tween(*leaf, rt::TweenProp::Alpha, 0, 0, [&] { order.push_back("tween"); });
  // A new clip starts on frame 1, so this tick's timeline step takes it to frame 2 and runs the
  // script.
  scripts.on("Spin", 2, [&](rt::Clip&) { order.push_back("frame"); });
  r->root()->addChild("Spin", "spin");
  r->stepFrame();
  EXPECT_EQ(order, (std::vector<std::string>{"timer", "tween", "frame"}));
}

}  // namespace
