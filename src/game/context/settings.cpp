// Reading and checking the settings file.
#include "game/context/settings.h"

#include <array>
#include <nlohmann/json.hpp>

namespace context {

namespace {

// Turns the text of the settings file into a Settings value, or into one error line for the first
// fault found. parseSettings walks two tables that pair each JSON key with a pointer to the member
// it fills, then goes over the file's own keys to refuse strangers, so a new setting needs both a
// member and a table row. addressKind decides which addresses are acceptable; it is applied here
// while loading and again by openAddress before an address is opened.
constexpr std::size_t kMaxAddress = 2000;
constexpr std::size_t kMaxId = 200;

bool lowerPrefix(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// Refuses the space, control characters, DEL and every byte of a non-ASCII UTF-8 character. An
// empty text passes, so callers test for that themselves.
bool plainAscii(std::string_view s) {
  for (unsigned char c : s)
    if (c <= 0x20 || c >= 0x7f) return false;
  return true;
}

// A name of a shipped page: letters, digits, '-' and '_' only.
bool pageName(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

struct TextKey {
  const char* key;
  std::string Settings::*field;
  bool address;  // checked as an address the game may open
  const char* what;
};

constexpr std::array kTextKeys = {
    TextKey{"bannerUnitId", &Settings::bannerUnitId, false, "the banner's ad unit id"},
    TextKey{"interstitialUnitId", &Settings::interstitialUnitId, false, "the interstitial's ad unit id"},
    TextKey{"videoAppId", &Settings::videoAppId, false, "the video ad service's application id"},
    TextKey{"videoZoneId", &Settings::videoZoneId, false, "the video ad service's zone id"},
    TextKey{"walkthroughAddress", &Settings::walkthroughAddress, true, "the walkthrough's address"},
    TextKey{"privacyAddress", &Settings::privacyAddress, true, "the privacy page's address"},
    TextKey{"ratingPageAddress", &Settings::ratingPageAddress, true, "the rating page's address"},
    TextKey{"ratingAppId", &Settings::ratingAppId, false, "the rating service's application id"},
};

struct ProviderKey {
  const char* key;
  Provider Settings::*field;
};

constexpr std::array kProviderKeys = {
    ProviderKey{"adsProvider", &Settings::ads},
    ProviderKey{"videoAdsProvider", &Settings::videoAds},
    ProviderKey{"ratingProvider", &Settings::rating},
};

}  // namespace

std::optional<AddressKind> addressKind(std::string_view a) {
  if (a.empty() || a.size() > kMaxAddress || !plainAscii(a)) return std::nullopt;
  for (std::string_view scheme : {std::string_view("https://"), std::string_view("http://")}) {
    if (!lowerPrefix(a, scheme)) continue;
    const std::string_view rest = a.substr(scheme.size());
    const std::size_t end = rest.find_first_of("/?#");
    const std::string_view host = rest.substr(0, end);
    // A host of its own: no user name in front of it, no empty one.
    if (host.empty() || host.find('@') != std::string_view::npos || host.front() == '.' ||
        host.front() == ':')
      return std::nullopt;
    return AddressKind::Web;
  }
  constexpr std::string_view kDir = "pages/", kExt = ".html";
  // The strict size test leaves at least one character for the name and keeps prefix and extension
  // from overlapping: "pages/a.html" has 12 characters against 6 + 5, which leaves "a". As
  // pageName allows neither '.' nor '/', the path cannot lead out of pages/.
  if (a.size() > kDir.size() + kExt.size() && a.substr(0, kDir.size()) == kDir &&
      a.substr(a.size() - kExt.size()) == kExt &&
      pageName(a.substr(kDir.size(), a.size() - kDir.size() - kExt.size())))
    return AddressKind::ShippedPage;
  return std::nullopt;
}

const char* providerName(Provider p) {
  return p == Provider::Local ? "local" : "unsupported";
}

std::optional<Settings> parseSettings(std::string_view text, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<Settings> {
    *error = std::string(kSettingsFile) + ": " + why;
    return std::nullopt;
  };
  // The final false turns parse exceptions off; a syntax error then comes back as a discarded
  // value, tested next.
  const nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) return fail("is not valid JSON");
  if (!j.is_object()) return fail("must hold one object of settings");

  // The defaults in Settings do not survive a successful read, because each table key must be
  // present and overwrites its member.
  Settings s;
  for (const TextKey& k : kTextKeys) {
    const auto it = j.find(k.key);
    if (it == j.end()) return fail(std::string("\"") + k.key + "\" is missing (" + k.what + ")");
    if (!it->is_string()) return fail(std::string("\"") + k.key + "\" must be a text (" + k.what + ")");
    const std::string v = it->get<std::string>();
    if (k.address) {
      if (!addressKind(v))
        return fail(std::string("\"") + k.key +
                    "\" is not an address the game opens: only http:// and https:// addresses or a page "
                    "shipped with the game (pages/<name>.html)");
    } else if (v.empty() || v.size() > kMaxId || !plainAscii(v)) {
      return fail(std::string("\"") + k.key + "\" must be 1 to 200 visible ASCII characters (" + k.what +
                  ")");
    }
    s.*k.field = v;
  }
  for (const ProviderKey& k : kProviderKeys) {
    const auto it = j.find(k.key);
    if (it == j.end()) return fail(std::string("\"") + k.key + "\" is missing");
    // A value that is not a string becomes an empty one and so ends in the same error as an
    // unknown provider name.
    const std::string v = it->is_string() ? it->get<std::string>() : std::string();
    if (v == "unsupported") {
      s.*k.field = Provider::Unsupported;
    } else if (v == "local") {
      s.*k.field = Provider::Local;
    } else {
      return fail(std::string("\"") + k.key + "\" must be \"unsupported\" or \"local\"");
    }
  }
  // A misspelt key is already reported above as missing; this pass catches extra ones, and lets
  // "$comment" through as a place for notes.
  for (const auto& item : j.items()) {
    bool known = item.key() == "$comment";
    for (const TextKey& k : kTextKeys) known = known || item.key() == k.key;
    for (const ProviderKey& k : kProviderKeys) known = known || item.key() == k.key;
    if (!known) {
      // The key is outside input: only its first characters, without control characters, go into the line.
      std::string shown;
      for (char c : item.key().substr(0, 40)) shown += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
      return fail("\"" + shown + "\" is not a setting");
    }
  }
  return s;
}

}  // namespace context
