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
  // As on the desktop unless a test says it is a phone.
  bool backKeyLeavesApp() const override { return backLeaves_; }

  // ---- for tests ----
  // Switches the network; the change callbacks run only when the state changes.
  // Returns whether it changed.
  bool setNetwork(bool on);
  // Switches the network without a change event, as when a phone misses one:
  // only a check that looks (the offline pop-up's "Check again") sees it.
  void setNetworkUnannounced(bool on) { network_ = on; }
  // Run the registered callbacks, in the order they were registered.
  void activate() { fireActivate(); }  // application activation
  void deactivate() { fireDeactivate(); }
  void stageActivate() { fireStageActivate(); }
  void key(const std::string& name) { fireKey(name); }
  void invoke() { fireInvoke(); }
  void setCpuArchitecture(std::string cpu) { cpu_ = std::move(cpu); }
  void setBackKeyLeavesApp(bool on) { backLeaves_ = on; }

  bool keepAwake() const { return keepAwake_; }
  const std::vector<std::string>& openedUrls() const { return urls_; }
  int exitRequests() const { return exitRequests_; }

 private:
  bool network_;
  std::string cpu_;
  bool keepAwake_ = false;
  bool backLeaves_ = false;
  int exitRequests_ = 0;
  std::vector<std::string> urls_;
};

}  // namespace headless
