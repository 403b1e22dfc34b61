// The keys a play script presses, by the names it writes and the names the
// devices report for them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace driver {

// The device's name of the key a script writes (matched without regard to
// case); nullopt for a name the driver does not know.
std::optional<std::string> deviceKeyName(std::string_view written);
// The script's name of a key the device reported: the same table read the
// other way; "other" for a key the game gives no meaning of its own.
std::string scriptKeyName(std::string_view device);
// The names a script may write, blank-separated (for error messages).
std::string knownKeyNames();

}  // namespace driver
