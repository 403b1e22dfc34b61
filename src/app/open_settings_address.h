// Opening an address of the settings from outside the game (the local rating
// provider's "Rate Now"), by the game's own rule: http and https addresses,
// and pages shipped with the game, nothing else.
#pragma once

#include <string>

#include "game/context/settings.h"
#include "platform/device.h"

namespace app {

// False when the address is refused.
inline bool openSettingsAddress(platform::Device& device, const std::string& address) {
  const auto kind = context::addressKind(address);
  if (!kind) return false;
  if (*kind == context::AddressKind::Web) {
    device.openUrl(address);
  } else {
    device.openPage(address);
  }
  return true;
}

}  // namespace app
