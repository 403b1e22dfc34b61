// Real time to game time for a front end's frame loop: each frame moves the
// game's clock on by the wall-clock time since the last frame, never backwards
// and at most kMaxStepUs, so that after a stall (a busy tab, a dragged window,
// a debugger) the game does not fast-forward through what it missed.
#pragma once

#include <cstdint>

namespace rt {

class FrameClock {
 public:
  static constexpr std::int64_t kMaxStepUs = 250'000;

  // The step for one frame: the wall-clock time from lastUs to nowUs, kept
  // within [0, kMaxStepUs].
  static std::int64_t stepUs(std::int64_t nowUs, std::int64_t lastUs);

  // The loop begins at wall-clock time wallUs with the game's clock at gameUs.
  void start(std::int64_t wallUs, std::int64_t gameUs);
  // A frame at wall-clock time wallUs: returns the game's new clock.
  std::int64_t advance(std::int64_t wallUs);
  // The same after the loop chose to sleep: a step up to maxStepUs counts in
  // full (the loop slept that long on purpose, so nothing was missed).
  std::int64_t advance(std::int64_t wallUs, std::int64_t maxStepUs);
  // The time up to wallUs does not count (the page was hidden): the game's
  // clock goes on from where it stopped.
  void resume(std::int64_t wallUs) { lastUs_ = wallUs; }

  std::int64_t gameUs() const { return gameUs_; }

 private:
  std::int64_t lastUs_ = 0;
  std::int64_t gameUs_ = 0;
};

}  // namespace rt
