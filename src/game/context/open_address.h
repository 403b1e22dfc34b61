// Opening an address from the settings in the external browser, and the
// prefix of every debug line of the outside services.
#pragma once

#include <string>

#include "game/context/context.h"

namespace context {

// Every debug line of the ad, video and rating services starts with this.
inline constexpr const char* kServiceLog = "[services] ";

// Opens a web address (http or https) or a page shipped with the game in the
// external browser. Anything else is refused with a log line; so is every
// address when the platform has no device.
void openAddress(const Context& ctx, const std::string& address);

}  // namespace context
