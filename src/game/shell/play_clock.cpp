// The play clock, the countdown and the score.
#include "game/shell/play_clock.h"

#include <algorithm>
#include <cmath>

namespace shell {

namespace {

std::string twoDigits(int v) {
  std::string s = std::to_string(v);
  return s.size() < 2 ? "0" + s : s;
}

}  // namespace

std::string PlayClock::clockText(int seconds) {
  return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
}

bool PlayClock::paused(bool countdown) const {
  const state::AdsFields& f = ctx_.fields;
  const state::MyVar& v = ctx_.myVar;
  if (!f.gametimeStart || f.timedeactive || f.gametimePause || v.monVal || v.Hint_clicked) return true;
  // The intermission clip in its section labelled "adv".
  if (rt::Clip* n = ctx_.named("nMc"); n && n->currentLabel() == "adv") return true;
  return countdown && f.gameStatus;
}

void PlayClock::gametimer() {
  if (paused(false)) return;
  state::AdsFields& f = ctx_.fields;
  // Both stop at their bounds, whatever a continued save held: no count overflows.
  f.timerunss =
      f.timerunss >= 0 && f.timerunss < state::kMaxClockSeconds ? f.timerunss + 1 : state::kMaxClockSeconds;
  f.min = twoDigits(f.timerunss / 60);
  f.sec = twoDigits(f.timerunss % 60);
  f.score = f.score >= 0 && f.score <= state::kMaxScore - kPointsPerSecond ? f.score + kPointsPerSecond
                                                                           : state::kMaxScore;
  if (rt::Clip* tmt = ctx_.named("tmt"))
    if (rt::Clip* t = tmt->child("timer_txt")) t->setText(*f.min + ":" + *f.sec);
}

void PlayClock::timerFun() {
  if (paused(true)) return;
  state::AdsFields& f = ctx_.fields;
  f.timeCnt -= 1;
  if (!(f.timeCnt <= kCountdownStart)) f.timeCnt = kCountdownStart;  // also a value that is no number
  if (rt::Clip* t = ctx_.named("txt1"))
    t->setText(std::to_string(static_cast<long long>(std::lround(std::max(f.timeCnt, 0.0)))));
  if (f.timeCnt <= 0) {
    f.timeCnt = kCountdownStart;
    // Started anew, so the next tick comes one second after this one.
    startCountdown();
    // The glass is turned over for the new round.
    if (rt::Clip* tmt = ctx_.named("tmt"))
      if (rt::Clip* glass = tmt->child("glass")) ctx_.motion.turnOver(*glass);
  }
}

void PlayClock::initAds() {
  state::AdsFields& f = ctx_.fields;
  if (!f.gameStatus) {
    f.timeCnt = kCountdownStart;
    f.gameStatus = false;
    startCountdown();
  } else {
    ctx_.runtime.cancelTimer(f.tInt);
  }
}

void PlayClock::startPlayClock() {
  // Never two play clocks at once: each would count every second.
  ctx_.runtime.cancelTimer(ctx_.fields.gid);
  ctx_.fields.gid = ctx_.runtime.setInterval(1000, [this] { gametimer(); });
}

void PlayClock::startCountdown() {
  state::AdsFields& f = ctx_.fields;
  ctx_.runtime.cancelTimer(f.tInt);
  f.tInt = ctx_.runtime.setInterval(1000, [this] { timerFun(); });
}

}  // namespace shell
