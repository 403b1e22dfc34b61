// The play clock, the score and the countdown: what they show, and which
// conditions stop them.
#include "game/shell/play_clock.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

#include "shell_fixture.h"

namespace {

using shelltest::ShellFixture;

class PlayClockTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    toFirstScene();
  }
  shell::PlayClock& clock() { return parts().clock(); }
  std::string clockText() { return named("tmt")->child("timer_txt")->text(); }
  std::string countdownText() { return named("txt1")->text(); }
};

TEST_F(PlayClockTest, ShowsMinutesAndSecondsAndScoresSevenPerCountedSecond) {
  struct Mark {
    int seconds;
    const char* shown;
  };
  const Mark marks[] = {{1, "00:01"},   {59, "00:59"},   {60, "01:00"},   {61, "01:01"},
                        {599, "09:59"}, {5999, "99:59"}, {6000, "100:00"}};
  int counted = 0;
  for (const Mark& m : marks) {
    while (counted < m.seconds) {
      clock().gametimer();
      ++counted;
    }
    EXPECT_EQ(clockText(), m.shown) << m.seconds;
    EXPECT_EQ(ads().fields.timerunss, m.seconds);
    EXPECT_EQ(ads().fields.score, 7 * m.seconds) << m.seconds;
  }
  EXPECT_EQ(*ads().fields.min, "100");
  EXPECT_EQ(*ads().fields.sec, "00");
}

TEST_F(PlayClockTest, CountdownShowsZeroOnItsLastTickThenStartsAgainAt359) {
  const rt::TimerId first = ads().fields.tInt;
  ASSERT_TRUE(rt().timerActive(first));
  for (int tick = 1; tick < 360; ++tick) clock().timerFun();
  EXPECT_EQ(countdownText(), "1");
  clock().timerFun();  // the 360th
  EXPECT_EQ(countdownText(), "0");
  EXPECT_EQ(ads().fields.timeCnt, 360);
  // The timer was started anew: the next tick comes a second after this one.
  EXPECT_FALSE(rt().timerActive(first));
  EXPECT_TRUE(rt().timerActive(ads().fields.tInt));
  clock().timerFun();
  EXPECT_EQ(countdownText(), "359");
}

// One pause condition, switched on and off.
struct Pause {
  const char* what;
  std::function<void(game::Parts&, bool)> set;
  bool stopsPlayClock;  // false: only the countdown stops
};

class PauseConditions : public PlayClockTest, public ::testing::WithParamInterface<Pause> {};

TEST_P(PauseConditions, TicksDoNothingWhilePausedAndNothingIsMadeUpLater) {
  const Pause& p = GetParam();
  rt().advanceMs(2000);
  const int seconds = ads().fields.timerunss;
  const int score = ads().fields.score;
  const double countdown = ads().fields.timeCnt;
  ASSERT_EQ(seconds, 2);
  ASSERT_EQ(countdown, 358);

  p.set(parts(), true);
  rt().advanceMs(5000);  // the timers fire five times each
  clock().gametimer();   // and direct ticks are refused alike
  clock().timerFun();
  EXPECT_EQ(ads().fields.timeCnt, countdown) << p.what;
  if (p.stopsPlayClock) {
    EXPECT_EQ(ads().fields.timerunss, seconds) << p.what;
    EXPECT_EQ(ads().fields.score, score) << p.what;
    EXPECT_EQ(clockText(), "00:02") << p.what;
  } else {
    EXPECT_EQ(ads().fields.timerunss, seconds + 6) << p.what;
    EXPECT_EQ(ads().fields.score, score + 42) << p.what;
  }

  p.set(parts(), false);
  const int before = ads().fields.timerunss;
  rt().advanceMs(1000);  // one tick of each: only one
  EXPECT_EQ(ads().fields.timerunss, before + 1) << p.what;
  if (p.stopsPlayClock) {
    EXPECT_EQ(ads().fields.score, score + 7) << p.what;
  }
  EXPECT_EQ(ads().fields.timeCnt, countdown - 1) << p.what;
}

void nMcAt(game::Parts& parts, int frame) {
  rt::Clip* n = parts.ads().named("nMc");
  ASSERT_NE(n, nullptr);
  n->gotoAndStop(frame);
  // The card ins (and the clip beside it) would end the break on their own
  // after their 110 and 122 frames: they are held, so that only the label decides here.
  for (const auto& c : n->children()) c->stop();
}

INSTANTIATE_TEST_SUITE_P(
    Table, PauseConditions,
    ::testing::Values(
        Pause{"gametimeStart false", [](game::Parts& a, bool on) { a.fields().gametimeStart = !on; }, true},
        Pause{"timedeactive", [](game::Parts& a, bool on) { a.fields().timedeactive = on; }, true},
        Pause{"gametimePause", [](game::Parts& a, bool on) { a.fields().gametimePause = on; }, true},
        Pause{"MyVar.monVal", [](game::Parts& a, bool on) { a.context().myVar.monVal = on; }, true},
        Pause{"MyVar.Hint_clicked", [](game::Parts& a, bool on) { a.context().myVar.Hint_clicked = on; },
              true},
        // nMc's "adv" section: its labelled frame and the frame after it, before "ends".
        Pause{"nMc on adv", [](game::Parts& a, bool on) { nMcAt(a, on ? 2 : 1); }, true},
        Pause{"nMc inside adv", [](game::Parts& a, bool on) { nMcAt(a, on ? 3 : 4); }, true},
        Pause{"gameStatus", [](game::Parts& a, bool on) { a.fields().gameStatus = on; }, false}),
    [](const ::testing::TestParamInfo<Pause>& param) {
      std::string name;
      for (const char* c = param.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });

TEST_F(PlayClockTest, TheIntermissionOutsideItsAdvSectionDoesNotPause) {
  for (int frame : {1, 4, 5}) {  // before "adv", and the "ends" section
    nMcAt(parts(), frame);
    const int before = ads().fields.timerunss;
    const double countdown = ads().fields.timeCnt;
    rt().advanceMs(1000);
    EXPECT_EQ(ads().fields.timerunss, before + 1) << "nMc frame " << frame;
    EXPECT_EQ(ads().fields.timeCnt, countdown - 1) << "nMc frame " << frame;
  }
}

}  // namespace
