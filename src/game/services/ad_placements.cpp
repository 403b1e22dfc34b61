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
  // The ad-free flag lives in a store of its own, opened as the saved game's is.
  if (platform::StoreProvider* stores = ctx_.platform.stores) {
    adStore_ = stores->open(kAdFreeStore);
    if (const auto flag = adStore_->get("adFree")) {
      if (flag->is_boolean()) {
        adFree_ = flag->get<bool>();
      } else {
        ctx_.runtime.log(std::string("store ") + kAdFreeStore + ": adFree holds " + flag->dump() +
                         ", not true or false; ads stay on");
      }
    }
  }
  // Configuring the services comes with the ad placements.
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
