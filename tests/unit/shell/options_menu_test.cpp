// The options menu: opening and closing it pauses and resumes the clocks; the
// switches show their state; the privacy link opens the privacy page.
#include "game/device/options_menu.h"

#include <gtest/gtest.h>

#include "game/context/settings.h"
#include "menu_fixture.h"

namespace {

using shelltest::MenuFixture;
using Strings = std::vector<std::string>;

using OptionsMenuTest = MenuFixture;

TEST_F(OptionsMenuTest, OpeningPausesTheClocksAndClosingLetsThemGoOn) {
  toFirstScene();
  rt().advanceMs(3000);
  ASSERT_EQ(ads().fields.timerunss, 3);
  EXPECT_EQ(menu()->y, device::OptionsMenu::kClosedY);
  audio().takePlayed();

  openMenu();
  EXPECT_EQ(audio().takePlayed(), Strings{"Button"});
  EXPECT_EQ(menu()->y, device::OptionsMenu::kOpenY);
  EXPECT_TRUE(ads().fields.gametimePause);
  EXPECT_EQ(named("ntxt")->currentLabel(), "end");
  EXPECT_FALSE(ads().inputLocked());
  rt().advanceMs(10000);
  EXPECT_EQ(ads().fields.timerunss, 3);
  EXPECT_EQ(ads().fields.score, 21);
  EXPECT_EQ(ads().fields.timeCnt, 357);
  EXPECT_EQ(musicCopies(), 1);  // the music plays on while the menu is open

  closeMenu();
  EXPECT_EQ(audio().takePlayed(), Strings{"Button"});
  EXPECT_EQ(menu()->y, device::OptionsMenu::kClosedY);
  EXPECT_FALSE(ads().fields.gametimePause);
  rt().advanceMs(2000);
  EXPECT_EQ(ads().fields.timerunss, 5);
  EXPECT_EQ(ads().fields.score, 35);
  EXPECT_EQ(ads().fields.timeCnt, 355);
  EXPECT_EQ(named("tmt")->child("timer_txt")->text(), "00:05");
}

TEST_F(OptionsMenuTest, ItStaysOpenUntilClosedAndCoversThePlayScreen) {
  toFirstScene();
  openMenu();
  rt().advanceMs(60000);
  EXPECT_EQ(menu()->y, 0);
  // The arrows lie under the menu: a tap there reaches the menu, not them.
  press("Right_btn");
  EXPECT_EQ(label(), "main");
  closeMenu();
  press("Right_btn");
  EXPECT_EQ(label(), "f1");
}

TEST_F(OptionsMenuTest, TheSwitchesShowTheMuteStateWhenTheMenuIsMade) {
  struct Case {
    bool bgMuted, efMuted;
    int bgFrame, efFrame;
  };
  for (const Case& c :
       {Case{false, false, 1, 1}, Case{true, false, 2, 1}, Case{false, true, 1, 2}, Case{true, true, 2, 2}}) {
    start();
    toFirstScene();
    ads().fields.bg_mut = c.bgMuted;
    ads().fields.ef_mut = c.efMuted;
    // The menu is made afresh when the scenes are entered again.
    root()->gotoAndStop("finalpages");
    root()->gotoAndStop("main");
    EXPECT_EQ(musicSwitch()->currentFrame(), c.bgFrame) << c.bgMuted << c.efMuted;
    EXPECT_EQ(effectsSwitch()->currentFrame(), c.efFrame) << c.bgMuted << c.efMuted;
    EXPECT_TRUE(musicSwitch()->buttonMode);
    EXPECT_TRUE(effectsSwitch()->buttonMode);
  }
}

TEST_F(OptionsMenuTest, EachSwitchTogglesOnlyItsOwnSound) {
  toFirstScene();
  openMenu();
  press(musicSwitch());
  EXPECT_TRUE(ads().fields.bg_mut);
  EXPECT_FALSE(ads().fields.ef_mut);
  EXPECT_EQ(effectsSwitch()->currentFrame(), 1);
  press(effectsSwitch());
  press(effectsSwitch());
  press(effectsSwitch());
  EXPECT_TRUE(ads().fields.ef_mut);
  EXPECT_TRUE(ads().fields.bg_mut);
  EXPECT_EQ(musicSwitch()->currentFrame(), 2);
  EXPECT_EQ(effectsSwitch()->currentFrame(), 2);
  EXPECT_TRUE(ads().fields.gametimePause);  // the switches leave the menu open
}

TEST_F(OptionsMenuTest, ThePrivacyLinkOpensThePrivacyPage) {
  toFirstScene();
  openMenu();
  EXPECT_TRUE(privacyLink()->buttonMode);
  EXPECT_TRUE(closeControl()->buttonMode);
  press(privacyLink());
  // The shipped privacy page, which the settings name.
  EXPECT_EQ(platform->device().openedUrls(), Strings{"page:pages/privacy.html"});
  EXPECT_TRUE(ads().fields.gametimePause);
}

TEST_F(OptionsMenuTest, OpeningTwiceThenClosingOnceLetsTheClocksGoOn) {
  toFirstScene();
  openMenu();
  parts().menu().menubtnFun();
  EXPECT_EQ(menu()->y, 0);
  closeMenu();
  EXPECT_FALSE(ads().fields.gametimePause);
  rt().advanceMs(1000);
  EXPECT_EQ(ads().fields.timerunss, 1);
}

}  // namespace
