// Test-driven device facility: injected events reach the registered callbacks.
#include "backends/headless/scripted_device.h"

namespace headless {

bool ScriptedDevice::setNetwork(bool on) {
  if (on == network_) return false;
  network_ = on;
  fireNetworkChange();
  return true;
}

}  // namespace headless
