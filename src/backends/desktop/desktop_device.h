// The device facility on the desktop: window focus is the activation, keys come from SDL.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "backends/native/file_store.h"
#include "platform/device.h"

namespace desktop {

class DesktopDevice : public platform::Device {
 public:
  explicit DesktopDevice(native::LogFn log = {}) : log_(std::move(log)) {}

  // The desktop has no network information: always reported up, never changing.
  bool networkActive() const override { return true; }
  void onNetworkChange(std::function<void()> fn) override { network_.push_back(std::move(fn)); }
  void onActivate(std::function<void()> fn) override { activate_.push_back(std::move(fn)); }
  void onDeactivate(std::function<void()> fn) override { deactivate_.push_back(std::move(fn)); }
  void onStageActivate(std::function<void()> fn) override { stage_.push_back(std::move(fn)); }
  void onKey(std::function<void(const std::string& key)> fn) override { key_.push_back(std::move(fn)); }
  std::string cpuArchitecture() const override;
  void setKeepAwake(bool on) override;
  void openUrl(const std::string& url) override;
  void exitApp() override { exitRequested_ = true; }

  // ---- for the app's loop ----
  void fireActivate();
  void fireDeactivate();
  void fireStageActivate();
  void fireKey(const std::string& name);
  bool exitRequested() const { return exitRequested_; }

 private:
  native::LogFn log_;
  bool exitRequested_ = false;
  std::vector<std::function<void()>> network_, activate_, deactivate_, stage_;
  std::vector<std::function<void(const std::string&)>> key_;
};

}  // namespace desktop
