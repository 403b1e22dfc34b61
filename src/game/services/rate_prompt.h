// The rating prompt and the rate buttons.
#pragma once

#include <string>

#include "game/context/context.h"

namespace services {

class RatePrompt {
 public:
  explicit RatePrompt(context::Context& ctx) : ctx_(ctx) {}
  // Creation of the root: the prompt is created with its nine values, the
  // launch and the service's five events are heard.
  void RatePromptExample();
  void onInvoke();  // the app's launch
  void onDidRate();
  void onDeclinedToRate();
  void onWillNeverRate();
  void onRateDisplayed();
  void onRateNotDisplayed();
  // Press on a rate button: the rating page at once.
  void rateBtnFun();
  void showRatingsPageNow();

 private:
  void log(const std::string& line) const;
  bool supported() const;

  context::Context& ctx_;
};

}  // namespace services
