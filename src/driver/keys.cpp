// The table of keys a play script may press (docs/driver.md lists them).
#include "driver/keys.h"

namespace driver {

namespace {

// Both directions of the key naming come from one constant table: a script's word is looked up to
// get the device's name, and a reported device name is looked up to get the script's word. Each
// lookup scans from the top and stops at the first match, so row order decides between rows that
// share a name.
struct KeyName {
  const char* written;  // in a script, lower case (any case is accepted)
  const char* device;   // as the devices report it
  const char* what;
};

// "back" and "escape" both map to BACK, so the reverse lookup of BACK gives "back", the earlier
// row; swapping them would change that answer.
constexpr KeyName kKeys[] = {
    {"back", "BACK", "the device's back key (Escape on the desktop and in the browser)"},
    {"space", "Space", "the space bar: the tap reveal"},
    {"other", "Unidentified", "any key the game gives no meaning of its own (it saves, as every key does)"},
    {"escape", "BACK", "Escape: the back key (as `back`)"},
    {"tab", "Tab", "the focus ring to the next control"},
    {"shift+tab", "Shift+Tab", "the focus ring to the control before"},
    {"right", "Right", "the focus ring to the next control"},
    {"left", "Left", "the focus ring to the control before"},
    {"up", "Up", "the focus ring to the line above"},
    {"down", "Down", "the focus ring to the line below"},
    {"enter", "Return", "taps the control the focus ring is on"},
    {"pagedown", "PageDown", "the focus ring to the bar's next control"},
    {"pageup", "PageUp", "the focus ring to the bar's control before"},
    {"pada", "PadA", "a game controller's A: as enter"},
    {"padb", "PadB", "a game controller's B: as back"},
    {"padl", "PadL", "a game controller's left shoulder: as pageup"},
    {"padr", "PadR", "a game controller's right shoulder: as pagedown"},
    {"padup", "PadUp", "a game controller's d-pad: as up"},
    {"paddown", "PadDown", "a game controller's d-pad: as down"},
    {"padleft", "PadLeft", "a game controller's d-pad: as left"},
    {"padright", "PadRight", "a game controller's d-pad: as right"},
};

// Only A to Z are folded, whatever the locale, so "Shift+Tab" matches "shift+tab". The size check
// first keeps b[i] in range.
bool sameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> deviceKeyName(std::string_view written) {
  for (const KeyName& k : kKeys)
    if (sameLetters(written, k.written)) return std::string(k.device);
  return std::nullopt;
}

// Matches exact case, unlike the lookup by written name. The fallback "other" is itself a row, so
// the result can always be passed back to deviceKeyName, though an unlisted key then becomes
// "Unidentified".
std::string scriptKeyName(std::string_view device) {
  for (const KeyName& k : kKeys)
    if (device == k.device) return k.written;
  return "other";
}

std::string knownKeyNames() {
  std::string out;
  for (const KeyName& k : kKeys) out += (out.empty() ? "" : " ") + std::string(k.written);
  return out;
}

}  // namespace driver
