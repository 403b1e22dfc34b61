// Test-driven device facility: injected events reach the registered callbacks.
#include "backends/headless/scripted_device.h"

namespace headless {

namespace {

// Copies first: a callback may register further callbacks while it runs.
void fire(const std::vector<std::function<void()>>& fns) {
  const auto copy = fns;
  for (const auto& f : copy)
    if (f) f();
}

}  // namespace

bool ScriptedDevice::setNetwork(bool on) {
  if (on == network_) return false;
  network_ = on;
  fire(network_fns_);
  return true;
}

void ScriptedDevice::activate() {
  fire(activate_fns_);
}
void ScriptedDevice::deactivate() {
  fire(deactivate_fns_);
}
void ScriptedDevice::stageActivate() {
  fire(stage_fns_);
}

void ScriptedDevice::key(const std::string& name) {
  const auto copy = key_fns_;
  for (const auto& f : copy)
    if (f) f(name);
}

}  // namespace headless
