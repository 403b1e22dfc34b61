// Outside services chosen "unsupported": they say so, and every call does nothing.
#pragma once

#include "platform/services.h"

namespace native {

// These classes fill the three service interfaces where a service is unsupported: the queries
// answer false, and the other calls return without using their arguments. They add no fields, so
// calls may come in whatever order and leave nothing behind.
class NoAdService : public platform::AdService {
 public:
  bool supported() const override { return false; }
  void init(const std::string&) override {}
  void showBanner(platform::BannerKind) override {}
  void destroyBanner() override {}
  // False means that no load was started, so there is no result to wait for.
  bool loadInterstitial(const std::string&) override { return false; }
  bool interstitialReady() const override { return false; }
  void showInterstitial() override {}
  // The listener is dropped, not kept, so no event ever reaches it.
  void onEvent(platform::ServiceListener) override {}
};

class NoVideoAdService : public platform::VideoAdService {
 public:
  bool supported() const override { return false; }
  void configure(const std::string&, const std::string&, bool, const std::string&) override {}
  void request(const std::string&) override {}
  void show(std::uint64_t) override {}
  void onEvent(platform::ServiceListener) override {}
};

class NoRatingService : public platform::RatingService {
 public:
  bool supported() const override { return false; }
  void create(const platform::RatePromptValues&) override {}
  void launched() override {}
  void openRatingPage() override {}
  void onEvent(platform::ServiceListener) override {}
};

}  // namespace native
