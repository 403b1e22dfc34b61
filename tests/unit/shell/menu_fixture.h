// The shell fixture with the options menu's controls and the sounds that play.
#pragma once

#include <string>
#include <vector>

#include "shell_fixture.h"

namespace shelltest {

class MenuFixture : public ShellFixture {
 protected:
  headless::RecordingAudio& audio() { return platform->audio(); }

  rt::Clip* menu() { return named("menubg"); }
  rt::Clip* closeControl() { return menu()->child("sytrhujcopy_497"); }
  // The switch clip is found by its class; the test art names it "switches".
  rt::Clip* switches() { return menu()->find("Symbol214copy_491"); }
  rt::Clip* musicSwitch() { return switches()->child("bg_snd"); }
  rt::Clip* effectsSwitch() { return switches()->child("e_snd"); }
  rt::Clip* privacyLink() { return menu()->child("Symbol1copy99_79"); }

  // As a player: press menubtn, tap the close control.
  void openMenu() { press("menubtn"); }
  void closeMenu() { press(closeControl()); }

  // Names of the sounds still playing, oldest first.
  std::vector<std::string> playing() {
    std::vector<std::string> names;
    for (const auto& c : audio().channels()) names.push_back(c.name);
    return names;
  }
  int musicCopies() {
    int n = 0;
    for (const auto& c : audio().channels()) n += c.name == "bgSound" && c.loops == -1;
    return n;
  }
};

}  // namespace shelltest
