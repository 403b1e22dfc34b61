// The device facility on the desktop: window focus is the activation, keys come from SDL.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "backends/native/file_store.h"
#include "platform/device_events.h"

namespace desktop {

class DesktopDevice : public platform::DeviceEvents {
 public:
  // `opener`: the program given each address to open (its one argument).
  explicit DesktopDevice(native::LogFn log = {}, std::filesystem::path assetDir = {},
                         std::string opener = "xdg-open")
      : log_(std::move(log)), assetDir_(std::move(assetDir)), opener_(std::move(opener)) {}
  ~DesktopDevice() override;

  // The desktop has no network information: always reported up, never changing.
  bool networkActive() const override { return true; }
  std::string cpuArchitecture() const override;
  void setKeepAwake(bool on) override;
  // Both hand the address to the system's opener (xdg-open) as one argument
  // of its own, with no shell in between.
  void openUrl(const std::string& url) override;
  // The page's file inside the asset folder, as a file:// address.
  void openPage(const std::string& page) override;
  void exitApp() override { exitRequested_ = true; }
  // Escape (the desktop's back key) has no action of the system's.
  bool backKeyLeavesApp() const override { return false; }

  // ---- for the app's loop ----
  bool exitRequested() const { return exitRequested_; }
  // Waits for the openers started so far to finish (for tests and the end).
  void waitForOpeners();

 private:
  void launch(const std::string& address);
  void reap();

  native::LogFn log_;
  std::filesystem::path assetDir_;
  std::string opener_;
  bool exitRequested_ = false;
  std::vector<int> openers_;  // process ids of the openers started
};

}  // namespace desktop
