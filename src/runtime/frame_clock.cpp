// The frame loops' step from real time to game time.
#include "runtime/frame_clock.h"

#include <algorithm>

namespace rt {

// Game time grows by the clamped gap since the remembered wall time, which start sets before the
// first advance.
std::int64_t FrameClock::stepUs(std::int64_t nowUs, std::int64_t lastUs) {
  return std::clamp<std::int64_t>(nowUs - lastUs, 0, kMaxStepUs);
}

void FrameClock::start(std::int64_t wallUs, std::int64_t gameUs) {
  lastUs_ = wallUs;
  gameUs_ = gameUs;
}

std::int64_t FrameClock::advance(std::int64_t wallUs) {
  gameUs_ += stepUs(wallUs, lastUs_);
  // Stored even after a clamp, so the excess is dropped, not carried into the next frame.
  lastUs_ = wallUs;
  return gameUs_;
}

std::int64_t FrameClock::advance(std::int64_t wallUs, std::int64_t maxStepUs) {
  // The larger cap wins: a maxStepUs of 100'000 still allows 250'000.
  gameUs_ += std::clamp<std::int64_t>(wallUs - lastUs_, 0, std::max(kMaxStepUs, maxStepUs));
  lastUs_ = wallUs;
  return gameUs_;
}

}  // namespace rt
