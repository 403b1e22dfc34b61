// Ad, video ad and rating services for tests: calls are recorded, events injected.
#pragma once

#include <string>
#include <vector>

#include "platform/services.h"

namespace headless {

// What every recording service shares: the call log and the event listeners.
class ServiceRecorder {
 public:
  // Calls made so far, as "name(argument, ...)", oldest first.
  const std::vector<std::string>& calls() const { return calls_; }
  std::vector<std::string> takeCalls();
  // Sends an event to every listener, in registration order.
  void emit(const platform::ServiceEvent& event);
  std::size_t listeners() const { return listeners_.size(); }
  // Forgets the listeners, for a new game on the same services.
  void clearListeners() { listeners_.clear(); }

 protected:
  void record(std::string call) { calls_.push_back(std::move(call)); }
  void listen(platform::ServiceListener fn) { listeners_.push_back(std::move(fn)); }

 private:
  std::vector<std::string> calls_;
  std::vector<platform::ServiceListener> listeners_;
};

class RecordingAdService : public platform::AdService, public ServiceRecorder {
 public:
  explicit RecordingAdService(bool supported = true) : supported_(supported) {}
  bool supported() const override { return supported_; }
  void init(const std::string& unitId) override { record("init(" + unitId + ")"); }
  void showBanner(platform::BannerKind kind) override;
  void destroyBanner() override { record("destroyBanner()"); }
  // Recorded; refused while refuseLoads is set.
  bool loadInterstitial(const std::string& unitId) override;
  bool interstitialReady() const override { return ready_; }
  // Recorded; a shown interstitial is used up, so it is no longer ready.
  void showInterstitial() override;
  void onEvent(platform::ServiceListener fn) override { listen(std::move(fn)); }

  void setSupported(bool on) { supported_ = on; }
  void setInterstitialReady(bool on) { ready_ = on; }
  void setRefuseLoads(bool on) { refuse_ = on; }

 private:
  bool supported_;
  bool ready_ = false;
  bool refuse_ = false;
};

class RecordingVideoAdService : public platform::VideoAdService, public ServiceRecorder {
 public:
  explicit RecordingVideoAdService(bool supported = true) : supported_(supported) {}
  bool supported() const override { return supported_; }
  void configure(const std::string& appId, const std::string& zoneId, bool consentRequired,
                 const std::string& consentString) override;
  void request(const std::string& zoneId) override { record("request(" + zoneId + ")"); }
  void show(std::uint64_t ad) override { record("show(" + std::to_string(ad) + ")"); }
  void onEvent(platform::ServiceListener fn) override { listen(std::move(fn)); }

  void setSupported(bool on) { supported_ = on; }
  // The zone of the last configure ("" before it).
  const std::string& zone() const { return zone_; }

 private:
  bool supported_;
  std::string zone_;
};

class RecordingRatingService : public platform::RatingService, public ServiceRecorder {
 public:
  explicit RecordingRatingService(bool supported = true) : supported_(supported) {}
  bool supported() const override { return supported_; }
  void create(const platform::RatePromptValues& v) override;
  void launched() override { record("launched()"); }
  void openRatingPage() override { record("openRatingPage()"); }
  void onEvent(platform::ServiceListener fn) override { listen(std::move(fn)); }

  void setSupported(bool on) { supported_ = on; }

 private:
  bool supported_;
};

}  // namespace headless
