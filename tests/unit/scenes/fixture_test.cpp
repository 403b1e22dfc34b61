// Openable fixtures: their five shapes, their flags and their opened look on
// every later visit.
#include <string>
#include <vector>

#include "game/scenes/fixtures.h"
#include "game/shell/ads.h"
#include "scene_fixture.h"

namespace scenetest {
namespace {

class FixtureTest : public SceneFixture {
 protected:
  // The fixture `name` inside close-up k of scene f1, opening the close-up when
  // the fixture stands in its open view.
  rt::Clip* fixture(int k, const std::string& name, bool inOpenView) {
    if (inOpenView && v().TopCount != k) tap(d(k));
    return m(k)->child(name);
  }
  void stepUntilStopped(rt::Clip* c) {
    for (int n = 0; n < 100 && c->isPlaying(); ++n) rt().stepFrame();
  }
};

TEST_F(FixtureTest, TappedFixtureShowsItsOpenedFrameOnEveryLaterVisit) {
  struct Case {
    const char* name;
    int k;            // close-up of scene f1 that holds it
    bool inOpenView;  // or on the close-up's closed appearance
    int flag;
    int opened;  // frame shown once open
  };
  const std::vector<Case> cases = {
      {"fix12", 7, true, 12, 2},  // Symbol38_181: at once, its last frame
      {"fix14", 7, true, 14, 2},  // Symbol93_188: at once, frame 2
      {"fix9", 2, false, 9, 15},  // Symbol40_737: animated, its last frame
  };
  for (const Case& c : cases) {
    start();
    enter("f1");
    rt::Clip* f = fixture(c.k, c.name, c.inOpenView);
    ASSERT_NE(f, nullptr) << c.name;
    EXPECT_EQ(f->currentFrame(), 1) << c.name;
    EXPECT_EQ(v().openArr[static_cast<std::size_t>(c.flag)], state::Elem{static_cast<double>(c.flag)})
        << c.name;
    rt::Clip* mc1 = f->child("mc1");
    EXPECT_TRUE(mc1->buttonMode) << c.name;
    tap(mc1);
    EXPECT_EQ(v().openArr[static_cast<std::size_t>(c.flag)], state::Elem{0.0}) << c.name;
    stepUntilStopped(f);
    EXPECT_EQ(f->currentFrame(), c.opened) << c.name;
    EXPECT_FALSE(ads().inputLocked()) << c.name;
    if (c.inOpenView) tapDown(c.k);

    // Again: the opened frame at once, no animation, no lock.
    reenter();
    f = fixture(c.k, c.name, c.inOpenView);
    ASSERT_NE(f, nullptr) << c.name;
    EXPECT_EQ(f->currentFrame(), c.opened) << c.name;
    EXPECT_FALSE(f->isPlaying()) << c.name;
    EXPECT_FALSE(ads().inputLocked()) << c.name;
  }
}

TEST_F(FixtureTest, AnimatedDoorLocksInputFromFrameTwoToFifteen) {
  enter("f1");
  rt::Clip* door = m(2)->child("fix9");
  tap(door->child("mc1"));
  EXPECT_EQ(door->currentFrame(), scenes::kOpeningFirstFrame);
  while (door->currentFrame() < scenes::kOpeningLastFrame) {
    ASSERT_TRUE(ads().inputLocked()) << door->currentFrame();
    // Nothing takes a tap meanwhile.
    tap(d(1));
    ASSERT_EQ(v().TopCount, 0);
    rt().stepFrame();
  }
  EXPECT_EQ(door->currentFrame(), scenes::kOpeningLastFrame);
  EXPECT_FALSE(ads().inputLocked());
  rt().stepFrame();
  EXPECT_EQ(door->currentFrame(), scenes::kOpeningLastFrame);
}

TEST_F(FixtureTest, GemPlateSetsItsFlagOnlyAfterThePendulumIsUsed) {
  enter("f1");
  // Shown before item 9 has been used: it stays on frame 1, flag 5 unset.
  m(4)->gotoAndStop(26);
  rt::Clip* plate = m(4)->child("fix5");
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->currentFrame(), 1);
  EXPECT_EQ(v().openArr[5], state::Elem{5.0});
  // After it, the clock's finished frame shows the plate, which sets the flag at once.
  v().HitArr[9] = 0.0;
  reenter();
  ASSERT_EQ(m(4)->currentFrame(), 26);
  EXPECT_EQ(m(4)->child("fix5")->currentFrame(), 2);
  EXPECT_EQ(v().openArr[5], state::Elem{0.0});
}

TEST_F(FixtureTest, PendulumSetsItsFlagWhenItReachesFrameSeven) {
  enter("f1");
  tap(d(7));
  rt::Clip* pendulum = m(7)->child("fix4");
  ASSERT_EQ(pendulum->currentFrame(), 1);
  while (pendulum->currentFrame() < 6) rt().stepFrame();
  EXPECT_EQ(v().openArr[4], state::Elem{4.0});
  rt().stepFrame();
  EXPECT_EQ(pendulum->currentFrame(), 7);
  EXPECT_EQ(v().openArr[4], state::Elem{0.0});
  // It swings on and on.
  for (int n = 0; n < 8; ++n) rt().stepFrame();
  EXPECT_EQ(pendulum->currentFrame(), 1);
  EXPECT_TRUE(pendulum->isPlaying());
}

TEST_F(FixtureTest, MarkersSetTheirFlagsBeingShown) {
  enter("f1");
  EXPECT_EQ(v().openArr[17], state::Elem{17.0});
  EXPECT_EQ(v().openArr[13], state::Elem{13.0});
  tap(d(7));
  EXPECT_EQ(v().openArr[17], state::Elem{0.0});
  EXPECT_EQ(v().openArr[13], state::Elem{0.0});
  // The flags nothing sets stay as they began.
  EXPECT_EQ(v().openArr[1], state::Elem{1.0});
  EXPECT_EQ(v().openArr[18], state::Elem{18.0});
}

}  // namespace
}  // namespace scenetest
