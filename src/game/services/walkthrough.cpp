// The walkthrough offer. The dialog and the video come with the walkthrough;
// the button is already armed at its place.
#include "game/services/walkthrough.h"

namespace services {

void Walkthrough::walk_fun() {
  ctx_.runtime.log("walk_fun");
}

}  // namespace services
