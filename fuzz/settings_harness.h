// What the settings harness does with one input, shared with the unit test
// that replays the inputs kept in tests/data/fuzz/settings/: the settings file
// either reads, with every address one the game may open, or is refused with
// one line naming what is wrong. Anything else (a crash, a sanitizer report,
// a message over several lines, an address let through) is a bug.
#pragma once

#include <string>
#include <string_view>

#include "game/context/settings.h"

namespace fuzzwork {

inline bool settingsSound(std::string_view input) {
  std::string error;
  const auto s = context::parseSettings(input, &error);
  if (!s) return !error.empty() && error.find('\n') == std::string::npos && error.rfind("settings.json: ", 0) == 0;
  for (const std::string* a : {&s->walkthroughAddress, &s->privacyAddress, &s->ratingPageAddress})
    if (!context::addressKind(*a)) return false;
  return true;
}

}  // namespace fuzzwork
