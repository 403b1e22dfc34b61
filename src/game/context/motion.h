// Passing movements that answer the player without changing the game: the
// wiggle of a thing that a tap reached but that did nothing, the shake of the
// selected item's icon with it, the shudder of a puzzle whose controls show
// its solution before it may open, the turn of the hourglass. Each moves only
// the picture (the clip's nudge): no frame, place, field, sound or timer.
#pragma once

#include "runtime/runtime.h"

namespace context {

class Motion {
 public:
  static constexpr double kWigglePx = 3;
  static constexpr int kWiggleMs = 200;
  static constexpr double kShakePx = 2;
  static constexpr int kShakeMs = 240;
  static constexpr double kShudderPx = 2.5;
  static constexpr double kShudderDegrees = 0.8;
  static constexpr int kShudderMs = 520;
  static constexpr int kTurnMs = 600;

  explicit Motion(rt::Runtime& runtime) : runtime_(runtime) {}

  // A tap reached the clip and changed nothing: a short small side-to-side wiggle.
  void wiggle(rt::Clip& clip);
  // The selected icon beside a refused use: a smaller, quicker shake.
  void shake(rt::Clip& clip);
  // "Right, but not yet": the puzzle view trembles about its centre and
  // settles; counted for the driver.
  void notYet(rt::Clip& puzzle);
  int notYetCount() const { return notYet_; }
  // Half a turn of the clip about its centre, then back at rest (the hourglass
  // turned over when the countdown starts again).
  void turnOver(rt::Clip& clip);

 private:
  rt::Runtime& runtime_;
  int notYet_ = 0;
};

}  // namespace context
