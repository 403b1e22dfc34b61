// A device facility for tests: network, activation and keys are driven by the test.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/device.h"

namespace headless {

class ScriptedDevice : public platform::Device {
 public:
  explicit ScriptedDevice(bool networkActive = true, std::string cpuArchitecture = "x86")
      : network_(networkActive), cpu_(std::move(cpuArchitecture)) {}

  bool networkActive() const override { return network_; }
  void onNetworkChange(std::function<void()> fn) override { network_fns_.push_back(std::move(fn)); }
  void onActivate(std::function<void()> fn) override { activate_fns_.push_back(std::move(fn)); }
  void onDeactivate(std::function<void()> fn) override { deactivate_fns_.push_back(std::move(fn)); }
  void onStageActivate(std::function<void()> fn) override { stage_fns_.push_back(std::move(fn)); }
  void onKey(std::function<void(const std::string& key)> fn) override { key_fns_.push_back(std::move(fn)); }
  std::string cpuArchitecture() const override { return cpu_; }
  void setKeepAwake(bool on) override { keepAwake_ = on; }
  void openUrl(const std::string& url) override { urls_.push_back(url); }
  void exitApp() override { ++exitRequests_; }

  // ---- for tests ----
  // Switches the network; the change callbacks run only when the state changes.
  // Returns whether it changed.
  bool setNetwork(bool on);
  // Run the registered callbacks, in the order they were registered.
  void activate();  // application activation
  void deactivate();
  void stageActivate();
  void key(const std::string& name);
  void setCpuArchitecture(std::string cpu) { cpu_ = std::move(cpu); }

  bool keepAwake() const { return keepAwake_; }
  const std::vector<std::string>& openedUrls() const { return urls_; }
  int exitRequests() const { return exitRequests_; }
  // Number of callbacks registered, per kind.
  std::size_t activateListeners() const { return activate_fns_.size(); }
  std::size_t deactivateListeners() const { return deactivate_fns_.size(); }
  std::size_t stageActivateListeners() const { return stage_fns_.size(); }
  std::size_t keyListeners() const { return key_fns_.size(); }
  std::size_t networkListeners() const { return network_fns_.size(); }

 private:
  bool network_;
  std::string cpu_;
  bool keepAwake_ = false;
  int exitRequests_ = 0;
  std::vector<std::string> urls_;
  std::vector<std::function<void()>> network_fns_, activate_fns_, deactivate_fns_, stage_fns_;
  std::vector<std::function<void(const std::string&)>> key_fns_;
};

}  // namespace headless
