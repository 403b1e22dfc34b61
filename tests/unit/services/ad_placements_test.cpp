// The ad placements: the ad-free flag and its store, the boot loader's
// interstitial, the banner from the first scene to the end screen and back
// with the network, and the answers of the banner and interstitial service.
#include <gtest/gtest.h>

#include "services_fixture.h"

namespace {

using servicestest::Strings;

class AdPlacementsTest : public servicestest::ServicesFixture {
 protected:
  // A game whose ad-free store holds `flag` on the device before it starts.
  void startAdFree(bool flag) {
    startWith([flag](headless::HeadlessPlatform& p) {
      p.memoryStores()->setDeviceCopy("adFreeQIR", {{"adFree", flag}});
    });
  }
  std::optional<nlohmann::json> onDevice() {
    const auto copy = platform->memoryStores()->deviceCopy("adFreeQIR");
    if (!copy || !copy->contains("adFree")) return std::nullopt;
    return (*copy)["adFree"];
  }
};

TEST_F(AdPlacementsTest, FirstStartWritesTheFlagFalseAndSetsUpEveryService) {
  startGame();
  EXPECT_EQ(onDevice(), nlohmann::json(false));  // written at once
  EXPECT_EQ(adService().calls().front(), "init(" + settings().bannerUnitId + ")");
  EXPECT_EQ(adService().listeners(), 1u);
  EXPECT_EQ(rating().calls().front(),
            "create(123456, Rate This App, If you like this app, please rate it!, Rate Now, "
            "Ask Me Later, Don't ask again, 0, 3, 0)");
  EXPECT_EQ(video().calls().front(),
            "configure(" + settings().videoAppId + ", " + settings().videoZoneId + ", consent required, 0)");
  EXPECT_TRUE(named("kjlkjlcopy2_70") == nullptr || named("kjlkjlcopy2_70")->visible);
}

TEST_F(AdPlacementsTest, AdFreeSkipsWhatTestsTheFlagAndStillMakesTheOtherCalls) {
  startAdFree(true);
  const Strings setUp = adService().takeCalls();
  EXPECT_FALSE(has(setUp, "init(" + settings().bannerUnitId + ")"));
  EXPECT_EQ(adService().listeners(), 0u);       // no reload after a dismissed interstitial: nobody hears it
  EXPECT_EQ(onDevice(), nlohmann::json(true));  // the store keeps what it held
  // The boot loader still loads, but shows nothing even when it is ready.
  EXPECT_TRUE(has(setUp, "loadInterstitial(" + settings().interstitialUnitId + ")"));
  adService().setInterstitialReady(true);
  bootToTitle();
  EXPECT_FALSE(has(adService().calls(), "showInterstitial()"));
  // The first scene's banner does not test the flag.
  press("play_btn");
  press("next_btn");
  EXPECT_TRUE(has(adService().takeCalls(), "showBanner(adaptive)"));
  // No banner re-created when the network returns.
  platform->device().setNetwork(false);
  platform->device().setNetwork(true);
  EXPECT_TRUE(adService().takeCalls().empty());
  // The video ad service is still set up for the walkthrough.
  EXPECT_EQ(video().listeners(), 1u);
  // kjlkjlcopy2_70 hides itself.
  for (const auto& c : root()->children()) {
    if (c->className() == "kjlkjlcopy2_70") {
      EXPECT_FALSE(c->visible);
    }
  }
  // The intermission's show does not test the flag either.
  rt::Clip* n = named("nMc");
  adService().setInterstitialReady(true);
  n->gotoAndStop("adv");
  rt().advanceMs(4000);
  EXPECT_TRUE(has(adService().takeCalls(), "showInterstitial()"));
  EXPECT_EQ(n->currentLabel(), "ends");
  EXPECT_FALSE(ads().inputLocked());
}

TEST_F(AdPlacementsTest, TheBootInterstitialShowsOnlyIfItLoadedInTime) {
  struct Case {
    const char* what;
    bool ready;
    bool shown;
  };
  for (const Case c : {Case{"loaded", true, true}, Case{"not loaded", false, false}}) {
    startGame();
    adService().setInterstitialReady(c.ready);
    bootToTitle();
    EXPECT_EQ(has(adService().calls(), "showInterstitial()"), c.shown) << c.what;
    EXPECT_EQ(logged("The interstitial is not yet preloaded!"), !c.shown) << c.what;
    // The first video advertisement is asked for by the boot loader.
    EXPECT_TRUE(has(video().calls(), "request(" + settings().videoZoneId + ")")) << c.what;
  }
}

TEST_F(AdPlacementsTest, NoInterstitialWhileTheAppIsInTheBackground) {
  startGame();
  adService().setInterstitialReady(true);
  v().gamedeactive = true;
  parts().adPlacements().showPendingInterstitial();
  EXPECT_FALSE(has(adService().calls(), "showInterstitial()"));
}

TEST_F(AdPlacementsTest, TheBannerFromTheFirstSceneToTheEndAndBackWithTheNetwork) {
  startGame();
  toFirstScene();
  EXPECT_TRUE(has(adService().takeCalls(), "showBanner(adaptive)"));
  platform->device().setNetwork(false);
  platform->device().setNetwork(true);
  EXPECT_EQ(adService().takeCalls(), (Strings{"destroyBanner()", "showBanner(adaptive)"}));
  // A banner that fails during play is replaced by the standard one.
  adService().emit({"failed", "banner", 0});
  EXPECT_EQ(adService().takeCalls(), Strings{"showBanner(standard)"});
  root()->gotoAndStop("finalpages");
  EXPECT_EQ(adService().takeCalls(), Strings{"destroyBanner()"});
  // Off the play screen a failed banner is not replaced.
  adService().emit({"failed", "banner", 0});
  EXPECT_TRUE(adService().takeCalls().empty());
}

TEST_F(AdPlacementsTest, TheServicesAnswersLeadToTheNextLoad) {
  startGame();
  adService().takeCalls();
  const std::string load = "loadInterstitial(" + settings().interstitialUnitId + ")";
  adService().emit({"failed", "interstitial", 0});
  EXPECT_EQ(adService().takeCalls(), Strings{load});
  adService().emit({"dismissed", "interstitial", 0});
  EXPECT_EQ(adService().takeCalls(), Strings{load});
  adService().emit({"received", "interstitial", 0});
  ASSERT_NE(named("ftxt"), nullptr);
  EXPECT_EQ(named("ftxt")->text(), "success");
  adService().emit({"presented", "interstitial", 0});
  adService().emit({"left", "", 0});
  EXPECT_TRUE(adService().takeCalls().empty());
  // A refused load is logged and nothing else follows.
  adService().setRefuseLoads(true);
  parts().adPlacements().preloadInterstitialAd();
  EXPECT_EQ(adService().takeCalls(), Strings{load});
  EXPECT_TRUE(logged("refused"));
}

TEST_F(AdPlacementsTest, UnsupportedServicesOnlyLog) {
  startWith([](headless::HeadlessPlatform& p) { p.ads().setSupported(false); });
  toFirstScene();
  root()->gotoAndStop("finalpages");
  EXPECT_TRUE(adService().calls().empty());
  EXPECT_EQ(adService().listeners(), 0u);
  EXPECT_TRUE(logged("[services] showSmartBanner: not supported"));
}

}  // namespace
