// Outside services where the platform has none (desktop, browser): every call does nothing.
#pragma once

#include "platform/services.h"

namespace native {

class NoAdService : public platform::AdService {
 public:
  bool supported() const override { return false; }
  void showBanner(const std::string&) override {}
  void destroyBanner() override {}
  void loadInterstitial(const std::string&) override {}
  bool interstitialReady() const override { return false; }
  void showInterstitial() override {}
  void onEvent(platform::ServiceEvent) override {}
};

class NoVideoAdService : public platform::VideoAdService {
 public:
  bool supported() const override { return false; }
  void configure(const std::string&, const std::string&) override {}
  void request() override {}
  bool ready() const override { return false; }
  void show() override {}
  void onEvent(platform::ServiceEvent) override {}
};

class NoRatingService : public platform::RatingService {
 public:
  bool supported() const override { return false; }
  void openRatingPage() override {}
  void onEvent(platform::ServiceEvent) override {}
};

}  // namespace native
