// The rating prompt. Setting it up and opening the rating page come with the
// rating prompt; the buttons are already armed at their places.
#include "game/services/rate_prompt.h"

#include "game/shell/ads.h"

namespace services {

void RatePrompt::init() {}

void RatePrompt::rateBtnFun() {
  ads_.runtime().log("rateBtnFun");
}

}  // namespace services
