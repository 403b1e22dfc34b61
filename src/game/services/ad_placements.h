// Ad placements: banner, interstitials, the video ad, the boot loader's break,
// and the ad-free flag.
#pragma once

#include <memory>

#include "game/context/context.h"
#include "platform/store.h"

namespace services {

// Name of the store that keeps the ad-free flag (key "adFree").
inline constexpr const char* kAdFreeStore = "adFreeQIR";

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
  std::shared_ptr<platform::Store> adStore_;
  bool adFree_ = false;
};

}  // namespace services
