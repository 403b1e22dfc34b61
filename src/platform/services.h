// Outside services: banner and interstitial ads, video ads, the rating prompt.
// Each may report itself unsupported; then every call does nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// An event reported by a service.
struct ServiceEvent {
  // Banner and interstitial service: "failed", "received", "presented",
  // "dismissed", "left". Video service: "filled", "notfilled", "closed",
  // "opened", "clicked", "expiring", "left". Rating service: "rated",
  // "later", "never", "displayed", "notdisplayed".
  std::string type;
  // Banner and interstitial service: "banner" or "interstitial", what the
  // event concerns. Video service: the zone id the event concerns ("" none).
  std::string about;
  // Video service: the advertisement the event carries (0: none).
  std::uint64_t ad = 0;
};
using ServiceListener = std::function<void(const ServiceEvent& event)>;

enum class BannerKind {
  Adaptive,  // as wide as the screen
  Standard,  // the standard fixed size
};

class AdService {
 public:
  virtual ~AdService() = default;
  virtual bool supported() const = 0;
  virtual void init(const std::string& bannerUnitId) = 0;
  // A banner centred horizontally at the bottom edge, replacing any shown.
  virtual void showBanner(BannerKind kind) = 0;
  virtual void destroyBanner() = 0;
  // Starts loading an interstitial without showing it on arrival; false
  // when the service refuses the request.
  virtual bool loadInterstitial(const std::string& unitId) = 0;
  virtual bool interstitialReady() const = 0;
  virtual void showInterstitial() = 0;
  virtual void onEvent(ServiceListener fn) = 0;
};

class VideoAdService {
 public:
  virtual ~VideoAdService() = default;
  virtual bool supported() const = 0;
  virtual void configure(const std::string& appId, const std::string& zoneId, bool consentRequired,
                         const std::string& consentString) = 0;
  // Asks for an advertisement of the zone: "filled" or "notfilled" follows.
  virtual void request(const std::string& zoneId) = 0;
  // Shows a delivered advertisement: "opened", then "closed" when it ends.
  virtual void show(std::uint64_t ad) = 0;
  virtual void onEvent(ServiceListener fn) = 0;
};

// The values the rating prompt is created with, in the service's order.
struct RatePromptValues {
  std::string appId, title, message, rateLabel, laterLabel, neverLabel;
  // What these govern is the service's own affair.
  int first = 0, second = 0, third = 0;
};

class RatingService {
 public:
  virtual ~RatingService() = default;
  virtual bool supported() const = 0;
  virtual void create(const RatePromptValues& values) = 0;
  // The app has been launched: the service may show its prompt.
  virtual void launched() = 0;
  // Opens the app's rating page at once, with no dialog.
  virtual void openRatingPage() = 0;
  virtual void onEvent(ServiceListener fn) = 0;
};

}  // namespace platform
