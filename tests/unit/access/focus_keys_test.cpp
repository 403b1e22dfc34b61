// The keys the focus ring listens for, by the names the browser and the play
// scripts give them (the desktop's are checked with its key names).
#include <gtest/gtest.h>

#include "game/shell/focus.h"

namespace {

using A = shell::Focus::Action;

TEST(FocusKeys, BrowserAndScriptNamesReachTheSameActions) {
  struct Case {
    const char* key;
    A action;
  };
  const Case cases[] = {
      // The browser's KeyboardEvent.key values, as the page hands them on.
      {"Tab", A::Next},
      {"Shift+Tab", A::Previous},
      {"ArrowRight", A::Next},
      {"ArrowLeft", A::Previous},
      {"ArrowUp", A::Up},
      {"ArrowDown", A::Down},
      {"Enter", A::Tap},
      {"BACK", A::Back},  // Escape, as the page names it
      {"PageDown", A::BarNext},
      {"PageUp", A::BarPrevious},
      // The page's and the desktop's controller buttons.
      {"PadA", A::Tap},
      {"PadB", A::Back},
      {"PadL", A::BarPrevious},
      {"PadR", A::BarNext},
      {"PadUp", A::Up},
      // A play script's keys, in any case.
      {"tab", A::Next},
      {"TAB", A::Next},
      {"enter", A::Tap},
      {"left", A::Previous},
      {"escape", A::Back},
      {"back", A::Back},
      {"pada", A::Tap},
      // Keys the ring leaves alone: the reveal's space bar, letters, nothing.
      {"Space", A::None},
      {"a", A::None},
      {"", A::None},
      {"tabs", A::None},
  };
  for (const Case& c : cases) EXPECT_EQ(shell::Focus::actionOf(c.key), c.action) << '"' << c.key << '"';
}

}  // namespace
