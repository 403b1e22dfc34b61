// The device facility in the browser: page visibility is the activation, keys,
// navigator.onLine, the screen wake lock and new tabs for web addresses.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/device_events.h"

namespace web {

class WebDevice : public platform::DeviceEvents {
 public:
  // navigator.onLine: true when the browser thinks it has a network.
  bool networkActive() const override;
  // A browser reports no processor. The game is made for phones, which are
  // ARM, and registers its leave-and-return handlers (pause and save when the
  // page is hidden, save on a key) only there; so the page says "ARM".
  std::string cpuArchitecture() const override { return "ARM"; }
  // The Screen Wake Lock where the browser has one (taken again when the page
  // comes back, as the browser drops it when the page is hidden).
  void setKeepAwake(bool on) override;
  // A new tab, without a link back to the game's page.
  void openUrl(const std::string& url) override;
  void openPage(const std::string& page) override;
  // A page cannot close the browser's tab: the game stops and says so.
  void exitApp() override;
  // The page's live region says it.
  void announce(const std::string& text) override;

  // ---- for the app's loop ----
  bool exitRequested() const { return exitRequested_; }

 private:
  bool exitRequested_ = false;
};

}  // namespace web
