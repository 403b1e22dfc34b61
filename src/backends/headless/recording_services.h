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
  // Sends an event ("loaded", "closed", ...) to every listener, in registration order.
  void emit(const std::string& event);
  std::size_t listeners() const { return listeners_.size(); }

 protected:
  void record(std::string call) { calls_.push_back(std::move(call)); }
  void listen(platform::ServiceEvent fn) { listeners_.push_back(std::move(fn)); }

 private:
  std::vector<std::string> calls_;
  std::vector<platform::ServiceEvent> listeners_;
};

class RecordingAdService : public platform::AdService, public ServiceRecorder {
 public:
  explicit RecordingAdService(bool supported = true) : supported_(supported) {}
  bool supported() const override { return supported_; }
  void showBanner(const std::string& unitId) override { record("showBanner(" + unitId + ")"); }
  void destroyBanner() override { record("destroyBanner()"); }
  void loadInterstitial(const std::string& unitId) override { record("loadInterstitial(" + unitId + ")"); }
  bool interstitialReady() const override { return ready_; }
  // Recorded; a shown interstitial is used up, so it is no longer ready.
  void showInterstitial() override;
  void onEvent(platform::ServiceEvent fn) override { listen(std::move(fn)); }

  void setSupported(bool on) { supported_ = on; }
  void setInterstitialReady(bool on) { ready_ = on; }

 private:
  bool supported_;
  bool ready_ = false;
};

class RecordingVideoAdService : public platform::VideoAdService, public ServiceRecorder {
 public:
  explicit RecordingVideoAdService(bool supported = true) : supported_(supported) {}
  bool supported() const override { return supported_; }
  void configure(const std::string& appId, const std::string& zoneId) override {
    record("configure(" + appId + ", " + zoneId + ")");
  }
  void request() override { record("request()"); }
  bool ready() const override { return ready_; }
  // Recorded; a shown video is used up, so it is no longer ready.
  void show() override;
  void onEvent(platform::ServiceEvent fn) override { listen(std::move(fn)); }

  void setSupported(bool on) { supported_ = on; }
  void setReady(bool on) { ready_ = on; }

 private:
  bool supported_;
  bool ready_ = false;
};

class RecordingRatingService : public platform::RatingService, public ServiceRecorder {
 public:
  explicit RecordingRatingService(bool supported = true) : supported_(supported) {}
  bool supported() const override { return supported_; }
  void openRatingPage() override { record("openRatingPage()"); }
  void onEvent(platform::ServiceEvent fn) override { listen(std::move(fn)); }

  void setSupported(bool on) { supported_ = on; }

 private:
  bool supported_;
};

}  // namespace headless
