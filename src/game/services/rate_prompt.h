// The rating prompt and the rate buttons.
#pragma once

#include "game/context/context.h"

namespace services {

class RatePrompt {
 public:
  explicit RatePrompt(context::Context& ctx) : ctx_(ctx) {}
  // Creation of the root: the rating prompt is set up.
  void init();
  // Press on a rate button: the rating page.
  void rateBtnFun();

 private:
  context::Context& ctx_;
};

}  // namespace services
