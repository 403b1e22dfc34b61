// Recording outside services for tests.
#include "backends/headless/recording_services.h"

#include <utility>

namespace headless {

// The service overrides turn a call and its arguments into one line of text and append it to the
// log, which a test reads or drains. Events go the other way: onEvent stores a callback and the
// test's emit runs it. The services emit nothing by themselves, so a shown interstitial leaves a
// log line and a cleared ready flag, but no event.
std::vector<std::string> ServiceRecorder::takeCalls() {
  return std::exchange(calls_, {});
}

void ServiceRecorder::emit(const platform::ServiceEvent& event) {
  // Copies first: a listener may register another while it runs.
  const auto copy = listeners_;
  // A listener added during this loop misses the current event and gets the next one.
  for (const auto& f : copy)
    if (f) f(event);
}

void RecordingAdService::showBanner(platform::BannerKind kind) {
  record(kind == platform::BannerKind::Adaptive ? "showBanner(adaptive)" : "showBanner(standard)");
}

bool RecordingAdService::loadInterstitial(const std::string& unitId) {
  record("loadInterstitial(" + unitId + ")");
  return !refuse_;
}

void RecordingAdService::showInterstitial() {
  record("showInterstitial()");
  ready_ = false;
}

void RecordingVideoAdService::configure(const std::string& appId, const std::string& zoneId,
                                        bool consentRequired, const std::string& consentString) {
  zone_ = zoneId;
  record("configure(" + appId + ", " + zoneId + ", " + (consentRequired ? "consent required" : "no consent") +
         ", " + consentString + ")");
}

void RecordingRatingService::create(const platform::RatePromptValues& v) {
  record("create(" + v.appId + ", " + v.title + ", " + v.message + ", " + v.rateLabel + ", " + v.laterLabel +
         ", " + v.neverLabel + ", " + std::to_string(v.first) + ", " + std::to_string(v.second) + ", " +
         std::to_string(v.third) + ")");
}

}  // namespace headless
