// The part of a device facility every backend shares: the registered event
// callbacks and their fan-out. Backends derive from it and call the fire* members.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/device.h"

namespace platform {

class DeviceEvents : public Device {
 public:
  void onNetworkChange(std::function<void()> fn) override { network_.push_back(std::move(fn)); }
  void onActivate(std::function<void()> fn) override { activate_.push_back(std::move(fn)); }
  void onDeactivate(std::function<void()> fn) override { deactivate_.push_back(std::move(fn)); }
  void onStageActivate(std::function<void()> fn) override { stage_.push_back(std::move(fn)); }
  void onKey(std::function<void(const std::string& key)> fn) override { key_.push_back(std::move(fn)); }
  void onInvoke(std::function<void()> fn) override { invoke_.push_back(std::move(fn)); }

  // Run the callbacks of one kind in the order they were registered.
  void fireNetworkChange() { fire(network_); }
  void fireActivate() { fire(activate_); }
  void fireDeactivate() { fire(deactivate_); }
  void fireStageActivate() { fire(stage_); }
  void fireInvoke() { fire(invoke_); }
  void fireKey(const std::string& name) {
    const auto copy = key_;  // a callback may register further callbacks while it runs
    for (const auto& f : copy)
      if (f) f(name);
  }

  // Forgets every callback, for a new game on the same device (the old
  // game's callbacks must not outlive it).
  void clearListeners() {
    network_.clear();
    activate_.clear();
    deactivate_.clear();
    stage_.clear();
    key_.clear();
    invoke_.clear();
  }

  // Number of callbacks registered, per kind.
  std::size_t networkListeners() const { return network_.size(); }
  std::size_t activateListeners() const { return activate_.size(); }
  std::size_t deactivateListeners() const { return deactivate_.size(); }
  std::size_t stageActivateListeners() const { return stage_.size(); }
  std::size_t keyListeners() const { return key_.size(); }
  std::size_t invokeListeners() const { return invoke_.size(); }

 private:
  static void fire(const std::vector<std::function<void()>>& fns) {
    const auto copy = fns;
    for (const auto& f : copy)
      if (f) f();
  }
  std::vector<std::function<void()>> network_, activate_, deactivate_, stage_, invoke_;
  std::vector<std::function<void(const std::string&)>> key_;
};

}  // namespace platform
