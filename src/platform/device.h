// Device facility: network information, activation events, keys, web addresses.
#pragma once

#include <functional>
#include <string>

namespace platform {

class Device {
 public:
  virtual ~Device() = default;
  // Whether some network interface is up.
  virtual bool networkActive() const = 0;
  // Called on every network change.
  virtual void onNetworkChange(std::function<void()> fn) = 0;
  // Application (or page) activation and deactivation, stage activation, keys.
  virtual void onActivate(std::function<void()> fn) = 0;
  virtual void onDeactivate(std::function<void()> fn) = 0;
  virtual void onStageActivate(std::function<void()> fn) = 0;
  virtual void onKey(std::function<void(const std::string& key)> fn) = 0;
  // "ARM", "x86", ... as the platform reports it.
  virtual std::string cpuArchitecture() const = 0;
  virtual void setKeepAwake(bool on) = 0;
  // Opens a web address in the external browser.
  virtual void openUrl(const std::string& url) = 0;
  virtual void exitApp() = 0;
};

}  // namespace platform
