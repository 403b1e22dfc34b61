// Ad placements: the ad-free flag, the banner, the interstitials of the boot
// loader and the intermission, and the set-up of the video ad service.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "game/context/context.h"
#include "platform/services.h"
#include "platform/store.h"

namespace services {

// Name of the store that keeps the ad-free flag (key "adFree").
inline constexpr const char* kAdFreeStore = "adFreeQIR";
// The boot loader waits this long on its first frame before its animation plays.
inline constexpr int kBootWaitMs = 5000;

class AdPlacements {
 public:
  explicit AdPlacements(context::Context& ctx);
  // Scripts of the boot loader Symbol1copy2_27, the intermission nMc (with ins
  // and Symbol69copy3_30) and kjlkjlcopy2_70.
  void registerScripts(rt::ScriptRegistry& scripts);

  // ---- creation of the root, in this order ----
  // Opens "adFreeQIR"; an absent or false adFree is written false and flushed.
  void openAdFreeStore();
  void BannerAdExample();
  // The video ad service with its events going to `listener`.
  void VideoAdExample(platform::ServiceListener listener);

  // ---- the placements ----
  void showSmartBanner();
  void banner_new();
  void showAdBottomCenter();
  void destroyAd();
  void preloadInterstitialAd();
  void showPendingInterstitial();
  void VideoAdRequestFun();

  // ---- the banner and interstitial service's events ----
  void onFailedReceiveAd(const platform::ServiceEvent& e);
  void onReceiveAd();
  void onScreenPresented();
  void onScreenDismissed();
  void onLeaveApplication();

  bool adFree() const { return adFree_; }
  const std::string& videoZone() const { return android_video_zone; }
  // The fields of the ad set-up, by name, for the driver's dump.
  void addToDump(nlohmann::json& ads) const;

 private:
  void log(const std::string& line) const;
  bool adsSupported() const;
  bool videoSupported() const;

  context::Context& ctx_;
  std::shared_ptr<platform::Store> sharedObj;
  bool adFree_ = false;
  // Settings.
  std::string bta, ita, android_app_id, android_video_zone;
  std::string cur_app_id, cur_video_zone;
};

}  // namespace services
