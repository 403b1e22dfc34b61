// Walking the seven scenes with the arrows; the selection; the input lock.
#include <gtest/gtest.h>

#include "shell_fixture.h"

namespace {

using shelltest::ShellFixture;

using Navigation = ShellFixture;

TEST_F(Navigation, ArrowsFollowTheSceneChainWithoutWrapping) {
  toFirstScene();
  struct Step {
    const char* arrow;
    const char* from;
    const char* to;
  };
  const Step steps[] = {
      {"Left_btn", "main", "main"}, {"Right_btn", "main", "f1"}, {"Right_btn", "f1", "f2"},
      {"Left_btn", "f2", "f1"},     {"Left_btn", "f1", "main"},  {"Right_btn", "main", "f1"},
      {"Right_btn", "f1", "f2"},    {"Right_btn", "f2", "f3"},   {"Right_btn", "f3", "f4"},
      {"Right_btn", "f4", "f5"},    {"Right_btn", "f5", "f6"},   {"Right_btn", "f6", "f6"},
      {"Left_btn", "f6", "f5"},
  };
  named("Left_btn")->visible = true;  // in scene 1 it can show after a close-up closes
  for (const Step& s : steps) {
    ASSERT_EQ(label(), s.from);
    platform->audio().takePlayed();
    rt::Clip* arrow = named(s.arrow);
    // Call the handler directly where the arrow is hidden (Left in scene 1).
    arrow->visible = true;
    press(arrow);
    EXPECT_EQ(label(), s.to) << s.arrow << " from " << s.from;
    EXPECT_EQ(platform->audio().takePlayed(), std::vector<std::string>{"Button"})
        << s.arrow << " from " << s.from;
  }
}

TEST_F(Navigation, SceneFramesShowTheArrowsOnlyWithNoCloseUpOpen) {
  toFirstScene();
  EXPECT_TRUE(named("Right_btn")->visible);
  EXPECT_FALSE(named("Left_btn")->visible);  // scene 1 does not touch it
  press("Right_btn");
  EXPECT_TRUE(named("Left_btn")->visible);
  // A close-up left open: the arrows stay as they were.
  named("Right_btn")->visible = false;
  named("Left_btn")->visible = false;
  v().TopCount = 2;
  root()->gotoAndStop("f2");
  EXPECT_FALSE(named("Right_btn")->visible);
  EXPECT_FALSE(named("Left_btn")->visible);
  EXPECT_EQ(ads().fields.Rstr, "f3");
  EXPECT_EQ(ads().fields.Tstr, "f1");
}

TEST_F(Navigation, RightClearsTheSelectionAndLeftKeepsIt) {
  toFirstScene();
  v().array = {2, 1};
  press("Right_btn");
  parts().bar().icon(2)->gotoAndStop(2);
  parts().bar().slot(0)->gotoAndStop(2);
  press("Left_btn");
  EXPECT_EQ(parts().bar().icon(2)->currentFrame(), 2);
  EXPECT_EQ(parts().bar().slot(0)->currentFrame(), 2);
  press("Right_btn");
  EXPECT_EQ(parts().bar().icon(2)->currentFrame(), 1);
  EXPECT_EQ(parts().bar().slot(0)->currentFrame(), 1);
  // Right in scene 7 deselects and stays.
  root()->gotoAndStop("f6");
  parts().bar().icon(1)->gotoAndStop(2);
  press("Right_btn");
  EXPECT_EQ(label(), "f6");
  EXPECT_EQ(parts().bar().icon(1)->currentFrame(), 1);
}

TEST_F(Navigation, InputLockIsOneSwitchThatTheLastCallDecides) {
  toFirstScene();
  ads().DisabledFunc();
  ads().DisabledFunc();
  press("Right_btn");
  EXPECT_EQ(label(), "main");  // nothing takes a tap while locked
  ads().EnabledFunc();         // one unlock ends every lock before it
  press("Right_btn");
  EXPECT_EQ(label(), "f1");
}

TEST_F(Navigation, InputSwitchClips) {
  toFirstScene();
  rt::Clip* lock = root()->addChild("darf_449_474", "lock");
  EXPECT_FALSE(lock->mouseEnabled);
  EXPECT_EQ(lock->currentFrame(), 1);
  lock->gotoAndPlay(2);
  EXPECT_TRUE(ads().inputLocked());
  rt().advanceMs(10 * 1000 / rt::Runtime::kFps);
  EXPECT_FALSE(ads().inputLocked());
  EXPECT_EQ(lock->currentFrame(), 10);
  EXPECT_FALSE(lock->isPlaying());

  // A clip that takes no taps lets them through to what lies beneath.
  rt::Clip* glass = root()->addChild("Symbol32_707", "glass");
  glass->x = named("Right_btn")->x - 50;
  glass->y = named("Right_btn")->y - 50;
  press("Right_btn");
  EXPECT_EQ(label(), "f1");
}

}  // namespace
