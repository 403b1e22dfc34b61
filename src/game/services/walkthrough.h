// The walkthrough offer: its button, its dialog and the video.
#pragma once

#include "game/context/context.h"

namespace services {

class Walkthrough {
 public:
  explicit Walkthrough(context::Context& ctx) : ctx_(ctx) {}
  // Tap on walk_btn.
  void walk_fun();

 private:
  context::Context& ctx_;
};

}  // namespace services
