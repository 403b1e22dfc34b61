// The frame loops' clock: real time moves the game's clock on, never backwards
// and by at most a quarter second a frame; time away does not count.
#include "runtime/frame_clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using rt::FrameClock;

struct StepCase {
  const char* what;
  std::int64_t lastUs, nowUs, stepUs;
};

TEST(FrameClock, StepIsTheTimeSinceTheLastFrameWithinLimits) {
  const StepCase cases[] = {
      {"one frame at 60 Hz", 1'000'000, 1'016'667, 16'667},
      {"no time passed", 5'000, 5'000, 0},
      {"the clock went back", 900'000, 800'000, 0},
      {"just under the cap", 0, 249'999, 249'999},
      {"exactly the cap", 0, 250'000, 250'000},
      {"a stall of two seconds", 0, 2'000'000, 250'000},
      {"far from zero", 86'400'000'000, 86'400'100'000, 100'000},
  };
  for (const StepCase& c : cases) EXPECT_EQ(FrameClock::stepUs(c.nowUs, c.lastUs), c.stepUs) << c.what;
}

TEST(FrameClock, GameClockStartsWhereTheGameIsAndAddsEachStep) {
  FrameClock clock;
  // The wall clock and the game's clock need not agree: the game may have run before.
  clock.start(10'000'000, 3'000);
  EXPECT_EQ(clock.gameUs(), 3'000);
  const std::vector<std::int64_t> frames = {10'016'000, 10'033'000, 10'033'000, 10'050'000};
  const std::vector<std::int64_t> want = {19'000, 36'000, 36'000, 53'000};
  for (std::size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(clock.advance(frames[i]), want[i]) << i;
  EXPECT_EQ(clock.gameUs(), 53'000);
}

TEST(FrameClock, AStallCountsOnceAtMostTheCapAndTheNextFrameIsNormal) {
  FrameClock clock;
  clock.start(0, 0);
  EXPECT_EQ(clock.advance(5'000'000), FrameClock::kMaxStepUs);
  // The frame after the stall measures from the stall's end, not from before it.
  EXPECT_EQ(clock.advance(5'020'000), FrameClock::kMaxStepUs + 20'000);
}

TEST(FrameClock, ABackwardJumpHoldsTheGameClockAndMeasuresOnFromThere) {
  FrameClock clock;
  clock.start(1'000'000, 0);
  EXPECT_EQ(clock.advance(1'010'000), 10'000);
  EXPECT_EQ(clock.advance(500'000), 10'000);
  EXPECT_EQ(clock.advance(510'000), 20'000);
}

TEST(FrameClock, TimeAwayBeforeAResumeDoesNotCount) {
  FrameClock clock;
  clock.start(0, 0);
  EXPECT_EQ(clock.advance(100'000), 100'000);
  // Hidden at 100 ms, shown again at 60 s: the game goes on from 100 ms.
  clock.resume(60'000'000);
  EXPECT_EQ(clock.gameUs(), 100'000);
  EXPECT_EQ(clock.advance(60'016'000), 116'000);
}

}  // namespace
