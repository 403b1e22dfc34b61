// Leaving the app and coming back: what holds, what resumes, and the screen
// kept awake while the game is in front, on every processor.
#include <gtest/gtest.h>

#include "shell_fixture.h"

namespace {

// The tests send the scripted device's leave and return events to a running game. Each hold test
// notes a frame or a clock reading, lets time pass while away, expects no change, then returns and
// expects movement again.
class Lifecycle : public shelltest::ShellFixture {
 protected:
  // Looked up at each call because the first test replaces the platform in its loop; a kept
  // reference would dangle.
  headless::ScriptedDevice& device() { return platform->device(); }
};

TEST_F(Lifecycle, HandlersAreRegisteredOnEveryProcessor) {
  for (const char* cpu : {"x86", "ARM", "unknown"}) {
    SCOPED_TRACE(cpu);
    // The game goes first, as it was built on the facilities of the platform that is replaced
    // below.
    game.reset();
    headless::HeadlessOptions o;
    o.cpuArchitecture = cpu;
    platform = std::make_unique<headless::HeadlessPlatform>(assetDir(), o);
    std::string error;
    game = game::Game::create(platform->facilities(), &error);
    ASSERT_TRUE(game) << error;
    EXPECT_EQ(device().deactivateListeners(), 1u);
    EXPECT_EQ(device().activateListeners(), 1u);
    EXPECT_EQ(device().keyListeners(),
              3u);  // the back key's, the tap reveal's space bar, the focus ring's keys
    EXPECT_EQ(device().stageActivateListeners(), 1u);
    EXPECT_TRUE(device().keepAwake()) << "the game starts in front";
    device().deactivate();
    EXPECT_FALSE(device().keepAwake());
    device().activate();
    EXPECT_TRUE(device().keepAwake());
  }
}

TEST_F(Lifecycle, TheBootLoaderHoldsWhileAwayAndPlaysOnFromTheSameFrame) {
  rt::Clip* loader = named("LoadMC");
  // The loader waits 5000 ms, so this leaves 500 ms of playing, about 15 frames at 30 a second.
  rt().advanceMs(5500);  // into its "a2" section
  ASSERT_EQ(loader->currentLabel(), "a2");
  device().deactivate();
  const int frame = loader->currentFrame();
  EXPECT_TRUE(ads().fields.LoderComplete);
  EXPECT_TRUE(v().gamedeactive);
  rt().advanceMs(3000);
  EXPECT_EQ(loader->currentFrame(), frame);
  device().stageActivate();
  EXPECT_FALSE(ads().fields.LoderComplete);
  EXPECT_FALSE(v().gamedeactive);
  rt().advanceMs(500);
  EXPECT_GT(loader->currentFrame(), frame);
}

TEST_F(Lifecycle, TheIntermissionHoldsWhileAway) {
  toFirstScene();
  rt::Clip* n = named("nMc");
  ASSERT_NE(n, nullptr);
  n->gotoAndStop("adv");
  rt::Clip* ins = n->child("ins");
  ASSERT_NE(ins, nullptr);
  // Set playing so that it is moving when the app leaves; a stopped clip would pass the hold check
  // regardless.
  ins->gotoAndPlay(5);
  rt().advanceMs(100);
  device().deactivate();
  const int frame = ins->currentFrame();
  EXPECT_TRUE(ads().fields.adStatus);
  rt().advanceMs(1000);
  EXPECT_EQ(ins->currentFrame(), frame);
  device().stageActivate();
  EXPECT_FALSE(ads().fields.adStatus);
  rt().advanceMs(500);
  EXPECT_GT(ins->currentFrame(), frame);
}

TEST_F(Lifecycle, AwayTheClocksStopAndTheMusicReturnsWithTheGame) {
  toFirstScene();
  rt().advanceMs(1000);
  const int seconds = ads().fields.timerunss;
  device().deactivate();
  EXPECT_TRUE(ads().fields.timedeactive);
  rt().advanceMs(5000);
  EXPECT_EQ(ads().fields.timerunss, seconds);
  // Empties the record, so the next take lists only what the return starts.
  platform->audio().takePlayed();
  device().stageActivate();
  EXPECT_FALSE(ads().fields.timedeactive);
  EXPECT_EQ(platform->audio().takePlayed(), std::vector<std::string>{device::Sound::kMusic});
  rt().advanceMs(1000);
  // Exactly one more: the 5 seconds away are not caught up.
  EXPECT_EQ(ads().fields.timerunss, seconds + 1);
}

TEST_F(Lifecycle, ComingBackClearsTimedeactiveAlsoOutsidePlay) {
  toTitle();
  // Set by hand, so the check does not depend on what leaving does on the title.
  ads().fields.timedeactive = true;
  device().stageActivate();
  EXPECT_FALSE(ads().fields.timedeactive);
}

}  // namespace
