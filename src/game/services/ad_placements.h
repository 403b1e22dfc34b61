// Ad placements: banner, interstitials, the video ad, the boot loader's break,
// and the ad-free flag.
#pragma once

namespace rt {
class ScriptRegistry;
}
namespace shell {
class Ads;
}

namespace services {

class AdPlacements {
 public:
  explicit AdPlacements(shell::Ads& ads) : ads_(ads) {}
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
  shell::Ads& ads_;
  bool adFree_ = false;
};

}  // namespace services
