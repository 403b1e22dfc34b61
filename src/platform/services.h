// Outside services: banner and interstitial ads, video ads, the rating prompt.
#pragma once

#include <functional>
#include <string>

namespace platform {

// An event reported by a service ("loaded", "closed", "failed", ...).
using ServiceEvent = std::function<void(const std::string& event)>;

class AdService {
 public:
  virtual ~AdService() = default;
  virtual bool supported() const = 0;
  virtual void showBanner(const std::string& unitId) = 0;
  virtual void destroyBanner() = 0;
  virtual void loadInterstitial(const std::string& unitId) = 0;
  virtual bool interstitialReady() const = 0;
  virtual void showInterstitial() = 0;
  virtual void onEvent(ServiceEvent fn) = 0;
};

class VideoAdService {
 public:
  virtual ~VideoAdService() = default;
  virtual bool supported() const = 0;
  virtual void configure(const std::string& appId, const std::string& zoneId) = 0;
  virtual void request() = 0;
  virtual bool ready() const = 0;
  virtual void show() = 0;
  virtual void onEvent(ServiceEvent fn) = 0;
};

class RatingService {
 public:
  virtual ~RatingService() = default;
  virtual bool supported() const = 0;
  virtual void openRatingPage() = 0;
  virtual void onEvent(ServiceEvent fn) = 0;
};

}  // namespace platform
