// The game's settings, supplied with the build in settings.json beside the
// art: the services' identifiers, the addresses the game opens and which
// provider serves each outside service. Checked when the game starts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace context {

// The settings file, by its path in the asset folder.
inline constexpr const char* kSettingsFile = "settings.json";

// Who serves an outside service.
enum class Provider {
  Unsupported,  // the service reports itself unsupported: the game runs without it
  Local,        // the provider built into the desktop and browser forms (and the tests' scripted one)
};

// What an address is, when the game may open it at all.
enum class AddressKind {
  Web,          // http:// or https:// with a host
  ShippedPage,  // a page shipped with the game: "pages/<name>.html"
};

// Whether the game may open `address`, and how; nullopt for anything else
// (another scheme such as javascript: or file:, a path outside pages/, white
// space or control characters, more than 2000 characters).
std::optional<AddressKind> addressKind(std::string_view address);

struct Settings {
  std::string bannerUnitId = "local-banner";                  // bta
  std::string interstitialUnitId = "local-interstitial";      // ita
  std::string videoAppId = "local-video-app";                 // android_app_id
  std::string videoZoneId = "local-video-zone";               // android_video_zone
  std::string walkthroughAddress = "pages/walkthrough.html";  // my_VIDEO_ID
  std::string privacyAddress = "pages/privacy.html";
  std::string ratingPageAddress = "pages/rate.html";
  std::string ratingAppId = "123456";
  Provider ads = Provider::Unsupported;
  Provider videoAds = Provider::Unsupported;
  Provider rating = Provider::Local;
};

// Reads the settings file. Every key must be present with a value of its
// kind, and no other key: on the first fault nullopt, and *error names the key
// and what is wrong in one line.
std::optional<Settings> parseSettings(std::string_view text, std::string* error);

const char* providerName(Provider p);

}  // namespace context
