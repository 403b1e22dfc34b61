// The network check: the offline pop-up after 2000 ms during a game, the
// clocks stopped while offline, the music and the banner back with the network.
#include <gtest/gtest.h>

#include <algorithm>

#include "shell_fixture.h"

namespace {

class Network : public shelltest::ShellFixture {
 protected:
  bool popUpShown() { return named("popUp")->visible; }
  bool musicStarted() {
    const auto played = platform->audio().takePlayed();
    return std::find(played.begin(), played.end(), device::Sound::kMusic) != played.end();
  }
  headless::ScriptedDevice& device() { return platform->device(); }
};

TEST_F(Network, LosingItDuringPlayStopsTheClocksThenShowsThePopUp) {
  toFirstScene();
  rt().advanceMs(2000);
  const int seconds = ads().fields.timerunss;
  const double countdown = ads().fields.timeCnt;
  const int stops = platform->audio().stopAllCount();
  device().setNetwork(false);
  EXPECT_TRUE(v().monVal);
  rt().advanceMs(1900);
  EXPECT_FALSE(popUpShown());
  EXPECT_EQ(ads().fields.timerunss, seconds);
  EXPECT_EQ(ads().fields.timeCnt, countdown);
  rt().advanceMs(200);
  EXPECT_TRUE(popUpShown());
  EXPECT_GT(platform->audio().stopAllCount(), stops);
  platform->audio().takePlayed();

  device().setNetwork(true);
  EXPECT_FALSE(popUpShown());
  EXPECT_FALSE(v().monVal);
  EXPECT_TRUE(musicStarted());
  rt().advanceMs(1000);
  EXPECT_EQ(ads().fields.timerunss, seconds + 1);
}

// The check that found the network gone may be answered by one that finds it
// back before the pop-up is due: then no pop-up comes at all.
TEST_F(Network, APopUpDueAfterTheNetworkCameBackDoesNotShow) {
  toFirstScene();
  device().setNetwork(false);
  rt().advanceMs(1000);
  device().setNetwork(true);
  rt().advanceMs(3000);
  EXPECT_FALSE(popUpShown());
  EXPECT_FALSE(v().monVal);
}

TEST_F(Network, OfflineOutsideAGameShowsNothing) {
  toTitle();
  device().setNetwork(false);
  rt().advanceMs(3000);
  EXPECT_FALSE(popUpShown());
  EXPECT_FALSE(v().monVal);
  // Next does not check again: the pop-up waits for the next change.
  press("play_btn");
  press("next_btn");
  rt().advanceMs(3000);
  EXPECT_FALSE(popUpShown());
  EXPECT_FALSE(ads().fields.hasWifi);
}

TEST_F(Network, OnTheEndScreenThePopUpShowsButTheMusicDoesNotReturn) {
  toFirstScene();
  ads().endOfGame();
  ASSERT_EQ(label(), "finalpages");
  device().setNetwork(false);
  rt().advanceMs(2000);
  EXPECT_TRUE(popUpShown());
  platform->audio().takePlayed();
  device().setNetwork(true);
  EXPECT_FALSE(popUpShown());
  EXPECT_FALSE(musicStarted());
}

// The ad-free flag is read from its own store at start; a player without ads
// who loses the network gets the clocks back with it all the same.
TEST_F(Network, AnAdFreeGamesClocksComeBackWithTheNetwork) {
  const std::pair<nlohmann::json, bool> flags[] = {{true, true}, {false, false}, {"yes", false}};
  for (const auto& [stored, adFree] : flags) {
    SCOPED_TRACE(stored.dump());
    game.reset();
    platform = std::make_unique<headless::HeadlessPlatform>(assetDir());
    platform->memoryStores()->setDeviceCopy("adFreeQIR", {{"adFree", stored}});
    std::string error;
    game = game::Game::create(platform->facilities(), &error);
    ASSERT_TRUE(game) << error;
    EXPECT_EQ(parts().adPlacements().adFree(), adFree);
    toFirstScene();
    device().setNetwork(false);
    rt().advanceMs(2500);
    const int seconds = ads().fields.timerunss;
    device().setNetwork(true);
    rt().advanceMs(2000);
    EXPECT_EQ(ads().fields.timerunss, seconds + 2);
  }
}

}  // namespace
