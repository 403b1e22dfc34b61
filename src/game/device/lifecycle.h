// The app's lifecycle and connectivity: network checks, going to the background
// and coming back, key presses.
#pragma once

#include <string>

#include "game/context/context.h"

namespace device {

class Lifecycle {
 public:
  explicit Lifecycle(context::Context& ctx) : ctx_(ctx) {}
  // The network check, run on the boot frame and on every network change.
  void isConnectionOn();
  // Stage activation.
  void onResume();
  // Application activation and deactivation, key presses.
  void handleActivate();
  void handleDeactivate();
  void handleKeys(const std::string& key);

 private:
  context::Context& ctx_;
};

}  // namespace device
