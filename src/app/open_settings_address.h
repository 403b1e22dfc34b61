// Opening an address of the settings from outside the game (the local rating
// provider's "Rate Now"), by the game's own rule: http and https addresses,
// and pages shipped with the game, nothing else; and which services the
// settings give to the local provider.
#pragma once

#include <string>

#include "backends/native/local_services.h"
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

// The services the settings give to the local provider; its "Rate Now" opens
// the rating page of the settings.
inline native::LocalProviderChoice localProviderChoice(const context::Settings& settings,
                                                       platform::Device& device) {
  native::LocalProviderChoice choice;
  choice.ads = settings.ads == context::Provider::Local;
  choice.videoAds = settings.videoAds == context::Provider::Local;
  choice.rating = settings.rating == context::Provider::Local;
  choice.openRatingPage = [&device, address = settings.ratingPageAddress] {
    openSettingsAddress(device, address);
  };
  return choice;
}

}  // namespace app
