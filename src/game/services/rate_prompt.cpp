// The rating prompt. Setting it up and opening the rating page come with the
// rating prompt; the buttons are already armed at their places.
#include "game/services/rate_prompt.h"

namespace services {

void RatePrompt::init() {}

void RatePrompt::rateBtnFun() {
  ctx_.runtime.log("rateBtnFun");
}

}  // namespace services
