// Device facility: network information, activation events, keys, web addresses.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct NetworkInterface {
  std::string name;
  bool active = false;
};

class Device {
 public:
  virtual ~Device() = default;
  // Whether some network interface is up.
  virtual bool networkActive() const = 0;
  // The network interfaces in the platform's order; nullopt where the platform
  // offers no network information. By default one interface that is up
  // exactly when networkActive() says so.
  virtual std::optional<std::vector<NetworkInterface>> networkInterfaces() const {
    return std::vector<NetworkInterface>{{"network", networkActive()}};
  }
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
  // Opens a web address (http or https) in the external browser.
  virtual void openUrl(const std::string& url) = 0;
  // Opens a page shipped with the game, named by its path in the asset folder
  // ("pages/privacy.html"), in the external browser.
  virtual void openPage(const std::string& page) = 0;
  // The application's launch: called once, when the app has started.
  virtual void onInvoke(std::function<void()> fn) = 0;
  virtual void exitApp() = 0;
  // Whether the system's own action for the back key leaves the app (a
  // phone's back key, a browser's back): the game then leaves the key to it.
  // Where the key has no such action (Escape on the desktop), the game uses it.
  virtual bool backKeyLeavesApp() const { return true; }
  // Says a short text to assistive technology (the name of the control the
  // keys have focused); where the platform has no reader it does nothing.
  virtual void announce(const std::string& /*text*/) {}
};

}  // namespace platform
