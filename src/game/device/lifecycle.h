// The app's lifecycle and connectivity: network checks, going to the background
// and coming back, key presses.
#pragma once

#include <string>

namespace shell {
class Ads;
}

namespace device {

class Lifecycle {
 public:
  explicit Lifecycle(shell::Ads& ads) : ads_(ads) {}
  // The network check, run on the boot frame and on every network change.
  void isConnectionOn();
  // Stage activation.
  void onResume();
  // Application activation and deactivation, key presses.
  void handleActivate();
  void handleDeactivate();
  void handleKeys(const std::string& key);

 private:
  shell::Ads& ads_;
};

}  // namespace device
