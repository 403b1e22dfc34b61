// Recording outside services for tests.
#include "backends/headless/recording_services.h"

#include <utility>

namespace headless {

std::vector<std::string> ServiceRecorder::takeCalls() {
  return std::exchange(calls_, {});
}

void ServiceRecorder::emit(const std::string& event) {
  // Copies first: a listener may register another while it runs.
  const auto copy = listeners_;
  for (const auto& f : copy)
    if (f) f(event);
}

void RecordingAdService::showInterstitial() {
  record("showInterstitial()");
  ready_ = false;
}

void RecordingVideoAdService::show() {
  record("show()");
  ready_ = false;
}

}  // namespace headless
