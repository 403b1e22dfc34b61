// The game's settings, supplied with the build: addresses and identifiers.
#pragma once

#include <string_view>

namespace context {

struct Settings {
  // The privacy-policy page, opened from the options menu.
  std::string_view privacyUrl = "https://clockmaker.example/privacy";
};

inline constexpr Settings kSettings{};

}  // namespace context
