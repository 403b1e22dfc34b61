// The curves of the passing movements.
#include "game/context/motion.h"

#include <cmath>

namespace context {

namespace {

// The centre of what the clip draws, in its own coordinates.
rt::Vec2 centreOf(const rt::Clip& clip) {
  const rt::Rect r = clip.stageBounds();
  if (r.empty()) return {};
  return clip.globalToLocal(r.centre());
}

// Side to side, `cycles` times over `ms`, fading out.
rt::Runtime::NudgeCurve sideToSide(double px, double ms, double cycles) {
  return [px, ms, cycles](double t) {
    rt::Clip::Nudge n;
    const double k = std::clamp(t / ms, 0.0, 1.0);
    n.dx = px * std::sin(2 * M_PI * cycles * k) * (1 - k);
    return n;
  };
}

}  // namespace

void Motion::wiggle(rt::Clip& clip) {
  // The envelope takes some of the swing away: scale it so the first peak is ~kWigglePx.
  runtime_.nudge(clip, kWiggleMs, sideToSide(kWigglePx * 1.25, kWiggleMs, 2.5));
}

void Motion::shake(rt::Clip& clip) {
  runtime_.nudge(clip, kShakeMs, sideToSide(kShakePx * 1.25, kShakeMs, 3.5));
}

void Motion::notYet(rt::Clip& puzzle) {
  ++notYet_;
  const rt::Vec2 pivot = centreOf(puzzle);
  runtime_.nudge(puzzle, kShudderMs, [pivot](double t) {
    rt::Clip::Nudge n;
    const double k = std::clamp(t / kShudderMs, 0.0, 1.0);
    const double settle = (1 - k) * (1 - k);
    // A quick tremble up and down with a slight rock, dying away.
    n.dy = kShudderPx * std::sin(2 * M_PI * 7 * k) * settle;
    n.turn = kShudderDegrees * std::sin(2 * M_PI * 5 * k + 1) * settle;
    n.pivot = pivot;
    return n;
  });
}

void Motion::turnOver(rt::Clip& clip) {
  const rt::Vec2 pivot = centreOf(clip);
  runtime_.nudge(clip, kTurnMs, [pivot](double t) {
    rt::Clip::Nudge n;
    n.turn = 180 * rt::Runtime::ease(t / kTurnMs);
    n.pivot = pivot;
    return n;
  });
}

}  // namespace context
