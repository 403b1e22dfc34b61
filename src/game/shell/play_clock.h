// The play clock (seconds of unpaused play, shown as mm:ss, and the score) and
// the 360-second countdown, both skipping their ticks while play is paused.
#pragma once

#include <string>

#include "game/context/context.h"

namespace shell {

class PlayClock {
 public:
  static constexpr int kPointsPerSecond = 7;
  static constexpr int kCountdownStart = 360;

  explicit PlayClock(context::Context& ctx) : ctx_(ctx) {}

  // Whether a tick is skipped: the app in the background, the options menu,
  // the network lost, the walkthrough dialog, the intermission; and for the
  // countdown also the game being over.
  bool paused(bool countdown) const;

  void gametimer();  // one tick of the play clock
  void timerFun();   // one tick of the countdown
  void initAds();    // starts the countdown cycle

  // gid = a new repeating 1-second timer running gametimer.
  void startPlayClock();
  void startCountdown();

  // "mm:ss", two digits each; minutes past 99 keep all their digits.
  static std::string clockText(int seconds);

 private:
  context::Context& ctx_;
};

}  // namespace shell
