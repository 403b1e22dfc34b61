// Ad placements. The boot loader's timing is real; the calls into the ad
// services are the places where the placements come in.
#include "game/services/ad_placements.h"

#include "game/state/rooms.h"

namespace services {

namespace {
// The boot loader waits this long on its first frame before its animation plays.
constexpr int kBootWaitMs = 5000;
}  // namespace

void AdPlacements::init() {
  // Reading the ad-free flag and configuring the services come with the ad placements.
}

void AdPlacements::registerScripts(rt::ScriptRegistry& scripts) {
  scripts.on("Symbol1copy2_27", 1, [this](rt::Clip& c) {
    c.stop();
    preloadInterstitialAd();
    VideoAdRequestFun();
    rt::ClipRef self = c.ref();
    ctx_.runtime.setTimeout(
        kBootWaitMs,
        [self] {
          if (auto clip = self.lock()) clip->gotoAndPlay(2);
        },
        self);
  });
  scripts.on("Symbol1copy2_27", 240, [this](rt::Clip&) {
    if (!adFree_ && !ctx_.myVar.gamedeactive) showPendingInterstitial();
  });
  scripts.on("Symbol1copy2_27", 244, [this](rt::Clip& c) {
    c.stop();
    ctx_.runtime.root()->gotoAndStop(state::kTitleLabel);
  });
}

void AdPlacements::preloadInterstitialAd() {}
void AdPlacements::VideoAdRequestFun() {}
void AdPlacements::showPendingInterstitial() {}
void AdPlacements::showSmartBanner() {}
void AdPlacements::destroyAd() {}

}  // namespace services
