// The page's frame loop rests only while nothing is due, and wakes ahead of the
// first tick that is.
#include "backends/web/logic/frame_rest.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(FrameRest, RestsUntilAheadOfTheEarliestWake) {
  // Times are in microseconds, and -1 as wake or other means nothing is due there. The expected
  // rest is the earlier wake less now less a 20'000 lead: 1'000'000 - 100'000 - 20'000 = 880'000.
  struct Case {
    const char* what;
    std::int64_t now, wake, other, rest;
  };
  // A rest under 50'000 becomes 0: a wake at 70'000 leaves exactly 50'000 and counts, one at
  // 69'999 leaves 49'999 and does not.
  const Case cases[] = {
      {"the clock's timer in 0.9 s", 100'000, 1'000'000, -1, 880'000},
      {"the second runtime's wake comes first", 0, 900'000, 300'000, 280'000},
      {"the second runtime has nothing due", 0, 300'000, -1, 280'000},
      {"only the second runtime has something due", 0, -1, 400'000, 380'000},
      {"nothing due at all: the longest rest", 0, -1, -1, web::kLongestRestUs},
      {"a wake beyond the longest rest", 0, 5'000'000, -1, web::kLongestRestUs},
      {"the next tick is due (a timeline plays)", 1'000'000, 1'033'333, -1, 0},
      {"a wake just past the shortest rest", 0, 70'000, -1, 50'000},
      {"a wake just short of it", 0, 69'999, -1, 0},
      {"a wake already past (a late frame)", 2'000'000, 1'966'666, -1, 0},
      {"the second runtime's next tick is due", 0, 900'000, 33'333, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(web::restUs(c.now, c.wake, c.other), c.rest) << c.what;
}

}  // namespace
