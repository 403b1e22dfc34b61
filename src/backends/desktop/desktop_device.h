// The device facility on the desktop: window focus is the activation, keys come from SDL.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "backends/native/file_store.h"
#include "platform/device_events.h"

namespace desktop {

class DesktopDevice : public platform::DeviceEvents {
 public:
  explicit DesktopDevice(native::LogFn log = {}) : log_(std::move(log)) {}

  // The desktop has no network information: always reported up, never changing.
  bool networkActive() const override { return true; }
  std::string cpuArchitecture() const override;
  void setKeepAwake(bool on) override;
  void openUrl(const std::string& url) override;
  void exitApp() override { exitRequested_ = true; }

  // ---- for the app's loop ----
  bool exitRequested() const { return exitRequested_; }

 private:
  native::LogFn log_;
  bool exitRequested_ = false;
};

}  // namespace desktop
