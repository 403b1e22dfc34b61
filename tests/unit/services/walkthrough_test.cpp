// The walkthrough offer: the dialog, the video advertisement in front of the
// walkthrough when one is ready, and the walkthrough page.
#include <gtest/gtest.h>

#include "services_fixture.h"

namespace {

using servicestest::Strings;

class WalkthroughTest : public servicestest::ServicesFixture {
 protected:
  void SetUp() override {
    startGame();
    toFirstScene();
  }
  rt::Clip* dialog() { return named("watch_vid"); }
  rt::Clip* yes() { return dialog()->find("vid_Btn"); }
  rt::Clip* no() { return dialog()->find("vidNo_Btn"); }
  void openDialog() {
    press("walk_btn");
    ASSERT_TRUE(dialog()->visible);
    ASSERT_TRUE(v().Hint_clicked);
  }
  // The scripted video service delivers advertisement `ad` of the zone it was configured with.
  void filled(std::uint64_t ad) { video().emit({"filled", video().zone(), ad}); }
  void closed(std::uint64_t ad) { video().emit({"closed", video().zone(), ad}); }
  const std::string page = "page:pages/walkthrough.html";
};

TEST_F(WalkthroughTest, WithAnAdvertisementReadyItPlaysFirstAndTheSecondRequestOpensAtOnce) {
  filled(7);
  EXPECT_EQ(game->dump()["Ads"]["RequestFilled"], true);
  const int stops = platform->audio().stopAllCount();
  openDialog();
  EXPECT_GT(platform->audio().stopAllCount(), stops);  // the music is off while it is open
  video().takeCalls();
  press(yes());
  EXPECT_EQ(video().takeCalls(), Strings{"show(7)"});
  EXPECT_TRUE(dialog()->visible);  // under the advertisement until it closes
  EXPECT_TRUE(opened().empty());

  closed(7);
  EXPECT_FALSE(dialog()->visible);
  EXPECT_FALSE(v().Hint_clicked);
  EXPECT_TRUE(v().screenDismiss);
  EXPECT_EQ(opened(), Strings{page});
  EXPECT_EQ(video().takeCalls(), Strings{"request(" + settings().videoZoneId + ")"});  // the next one at once

  // Another advertisement is ready, but one has been seen in this run.
  filled(8);
  openDialog();
  press(yes());
  EXPECT_TRUE(video().takeCalls().empty());
  EXPECT_FALSE(dialog()->visible);
  EXPECT_EQ(opened(), (Strings{page, page}));
}

TEST_F(WalkthroughTest, WithoutAnAdvertisementYesOpensTheWalkthroughAtOnce) {
  openDialog();
  press(yes());
  EXPECT_FALSE(dialog()->visible);
  EXPECT_FALSE(v().Hint_clicked);
  EXPECT_FALSE(v().screenDismiss);
  EXPECT_EQ(opened(), Strings{page});
  EXPECT_FALSE(has(video().calls(), "show(0)"));
}

TEST_F(WalkthroughTest, AnAdvertisementOfAnotherZoneIsNotTheOneShown) {
  video().emit({"filled", "some-other-zone", 5});
  // Nothing of the configured zone was delivered: the request counts as not filled.
  EXPECT_EQ(game->dump()["Ads"]["RequestFilled"], false);
  EXPECT_EQ(game->dump()["Ads"]["zoneStr"], "some-other-zone");
  openDialog();
  press(yes());
  EXPECT_EQ(opened(), Strings{page});
}

TEST_F(WalkthroughTest, ANotFilledAnswerAsksForTheNextAtOnce) {
  filled(3);
  video().takeCalls();
  video().emit({"notfilled", video().zone(), 0});
  EXPECT_EQ(game->dump()["Ads"]["RequestFilled"], false);
  EXPECT_EQ(video().takeCalls(), Strings{"request(" + settings().videoZoneId + ")"});
}

TEST_F(WalkthroughTest, AnAdvertisementClosedWhileTheDialogIsShutOnlyAsksForTheNext) {
  filled(4);
  video().takeCalls();
  closed(4);
  EXPECT_EQ(video().takeCalls(), Strings{"request(" + settings().videoZoneId + ")"});
  EXPECT_TRUE(opened().empty());
  EXPECT_FALSE(v().screenDismiss);
  EXPECT_EQ(game->dump()["Ads"]["RequestFilled"], false);
}

TEST_F(WalkthroughTest, NoClosesTheDialogAndRestartsTheMusic) {
  openDialog();
  platform->audio().takePlayed();
  press(no());
  EXPECT_FALSE(dialog()->visible);
  EXPECT_FALSE(v().Hint_clicked);
  EXPECT_FALSE(v().no_Clicked);
  EXPECT_TRUE(opened().empty());
  EXPECT_EQ(platform->audio().takePlayed(), Strings{device::Sound::kMusic});
}

TEST_F(WalkthroughTest, TheClocksStandStillWhileTheDialogIsOpen) {
  rt().advanceMs(2000);
  const int seconds = ads().fields.timerunss;
  const double countdown = ads().fields.timeCnt;
  openDialog();
  rt().advanceMs(5000);
  EXPECT_EQ(ads().fields.timerunss, seconds);
  EXPECT_EQ(ads().fields.timeCnt, countdown);
  press(no());
  rt().advanceMs(1000);
  EXPECT_EQ(ads().fields.timerunss, seconds + 1);
}

class WalkthroughWithoutVideo : public servicestest::ServicesFixture {};

TEST_F(WalkthroughWithoutVideo, AnUnsupportedVideoServiceOpensTheWalkthroughAtOnce) {
  startWith([](headless::HeadlessPlatform& p) { p.videoAds().setSupported(false); });
  EXPECT_EQ(video().listeners(), 0u);  // never set up, so nothing is ever delivered
  EXPECT_TRUE(video().calls().empty());
  toFirstScene();
  press("walk_btn");
  press(named("watch_vid")->find("vid_Btn"));
  EXPECT_FALSE(named("watch_vid")->visible);
  EXPECT_EQ(opened(), Strings{"page:pages/walkthrough.html"});
  EXPECT_TRUE(video().calls().empty());
}

}  // namespace
