// The rating prompt: the service decides when its dialog shows; the game
// reports each launch, logs the answers and opens the rating page from the
// rate buttons.
#include "game/services/rate_prompt.h"

#include "game/context/open_address.h"

namespace services {

void RatePrompt::log(const std::string& line) const {
  ctx_.runtime.log(context::kServiceLog + line);
}

// Guards the uses of ctx_.platform.rating: true only when the service exists and reports support.
bool RatePrompt::supported() const {
  return ctx_.platform.rating && ctx_.platform.rating->supported();
}

void RatePrompt::RatePromptExample() {
  if (!supported()) {
    log("the rating prompt service is not supported here");
    return;
  }
  platform::RatingService& rating = *ctx_.platform.rating;
  platform::RatePromptValues v;
  v.appId = ctx_.settings.ratingAppId;
  v.title = "Rate This App";
  v.message = "If you like this app, please rate it!";
  v.rateLabel = "Rate Now";
  v.laterLabel = "Ask Me Later";
  v.neverLabel = "Don't ask again";
  v.first = 0;
  v.second = 3;
  v.third = 0;
  rating.create(v);
  // The device is optional. Without one no launch is reported through this path, but the prompt is
  // still created and its events are heard.
  if (ctx_.platform.device) ctx_.platform.device->onInvoke([this] { onInvoke(); });
  // Both callbacks capture this object, so it must outlive the device's and the service's use of
  // them. The five known answers lead only to log lines; none of them changes the game's state.
  rating.onEvent([this](const platform::ServiceEvent& e) {
    if (e.type == "rated") {
      onDidRate();
    } else if (e.type == "later") {
      onDeclinedToRate();
    } else if (e.type == "never") {
      onWillNeverRate();
    } else if (e.type == "notdisplayed") {
      onRateNotDisplayed();
    } else if (e.type == "displayed") {
      onRateDisplayed();
    } else {
      log("rating event " + e.type);
    }
  });
  log("rating prompt created");
}

void RatePrompt::onInvoke() {
  log("onInvoke");
  // Support is asked again because the launch arrives later, through the device's callback, and
  // not as part of the set-up.
  if (supported()) ctx_.platform.rating->launched();
}

void RatePrompt::onDidRate() {
  log("onDidRate");
}
void RatePrompt::onDeclinedToRate() {
  log("onDeclinedToRate");
}
void RatePrompt::onWillNeverRate() {
  log("onWillNeverRate");
}
void RatePrompt::onRateDisplayed() {
  log("onRateDisplayed");
}
void RatePrompt::onRateNotDisplayed() {
  log("onRateNotDisplayed");
}

void RatePrompt::rateBtnFun() {
  log("rateBtnFun");
  showRatingsPageNow();
}

// Goes straight to the rating page without the dialog, so its three answers play no part. Where
// the service is not supported, a press leaves only a log line.
void RatePrompt::showRatingsPageNow() {
  if (!supported()) return log("showRatingsPageNow: not supported");
  ctx_.platform.rating->openRatingPage();
}

}  // namespace services
