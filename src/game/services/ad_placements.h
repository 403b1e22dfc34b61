// Ad placements: banner, interstitials, the video ad, the boot loader's break,
// and the ad-free flag.
#pragma once

#include "game/context/context.h"

namespace services {

class AdPlacements {
 public:
  explicit AdPlacements(context::Context& ctx) : ctx_(ctx) {}
  // Creation of the root: the ad-free flag is read and the services are set up.
  void init();
  // Scripts of the boot loader clip Symbol1copy2_27.
  void registerScripts(rt::ScriptRegistry& scripts);

  void preloadInterstitialAd();
  void VideoAdRequestFun();
  void showPendingInterstitial();
  void showSmartBanner();
  void destroyAd();
  bool adFree() const { return adFree_; }

 private:
  context::Context& ctx_;
  bool adFree_ = false;
};

}  // namespace services
