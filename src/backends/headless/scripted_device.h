// A device facility for tests: network, activation and keys are driven by the test.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/device_events.h"

namespace headless {

class ScriptedDevice : public platform::DeviceEvents {
 public:
  explicit ScriptedDevice(bool networkActive = true, std::string cpuArchitecture = "x86")
      : network_(networkActive), cpu_(std::move(cpuArchitecture)) {}

  bool networkActive() const override { return network_; }
  std::string cpuArchitecture() const override { return cpu_; }
  void setKeepAwake(bool on) override { keepAwake_ = on; }
  void openUrl(const std::string& url) override { urls_.push_back(url); }
  // Recorded among the addresses as "page:" and the page's path.
  void openPage(const std::string& page) override { urls_.push_back("page:" + page); }
  void exitApp() override { ++exitRequests_; }

  // ---- for tests ----
  // Switches the network; the change callbacks run only when the state changes.
  // Returns whether it changed.
  bool setNetwork(bool on);
  // Run the registered callbacks, in the order they were registered.
  void activate() { fireActivate(); }  // application activation
  void deactivate() { fireDeactivate(); }
  void stageActivate() { fireStageActivate(); }
  void key(const std::string& name) { fireKey(name); }
  void invoke() { fireInvoke(); }
  void setCpuArchitecture(std::string cpu) { cpu_ = std::move(cpu); }

  bool keepAwake() const { return keepAwake_; }
  const std::vector<std::string>& openedUrls() const { return urls_; }
  int exitRequests() const { return exitRequests_; }

 private:
  bool network_;
  std::string cpu_;
  bool keepAwake_ = false;
  int exitRequests_ = 0;
  std::vector<std::string> urls_;
};

}  // namespace headless
