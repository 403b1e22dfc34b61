// The options menu: music and effects switches, rating button, privacy link.
#pragma once

#include "game/context/context.h"
#include "game/device/sound.h"

namespace device {

class OptionsMenu {
 public:
  // Where the menu stands: on screen, and out of view above the stage.
  static constexpr double kOpenY = 0;
  static constexpr double kClosedY = -590;

  OptionsMenu(context::Context& ctx, Sound& sound) : ctx_(ctx), sound_(sound) {}

  // Frame scripts of the close control, the sound switches and the privacy link.
  void registerScripts(rt::ScriptRegistry& scripts);

  // Press on menubtn: opens the menu and pauses the clocks.
  void menubtnFun();
  // Tap on the close control: closes the menu, the clocks go on.
  void menuTween();
  // Taps on the music and effects switches.
  void bg_fun();
  void e_fun();
  // Press on the privacy link: the privacy-policy page in the browser.
  void PrivacyFun();
  // Tap on the reveal switch: the tap reveal off or on again. The choice is
  // kept in a store of its own (not in the saved game, whose keys stay as
  // they are), so it outlives a new game and a restart of the app.
  void rv_fun();
  bool revealOn() const;
  // Tap on the wiggle switch: the answer to a tap that does nothing (the thing
  // tapped wiggles) off or on again, kept beside the reveal's choice.
  void cue_fun();
  bool cueOn() const;
  // Tap on the names switch: the caption under the focus ring, off at first,
  // kept in the same store as the reveal's switch.
  void nm_fun();
  bool namesOn() const;

  // The store that keeps the player's options and its key for the reveal.
  static constexpr const char* kOptionsStore = "clockmaker_options";
  static constexpr const char* kRevealKey = "reveal";
  static constexpr const char* kCueKey = "cue";
  static constexpr const char* kNamesKey = "names";

  // The sound switch clip (class Symbol214copy_491) in the menu, or nullptr.
  rt::Clip* switches() const;

 private:
  // Shows frame 2 when muted, frame 1 when on.
  static void showSwitch(rt::Clip* sw, bool muted);
  // An on/off option of the options store (on unless stored off) and its flip.
  bool optionOn(const char* key, bool fallbackOff) const;
  bool flipOption(const char* key, bool& fallbackOff);
  context::Context& ctx_;
  Sound& sound_;
  bool revealOff_ = false;  // where the device keeps no stores
  bool cueOff_ = false;
  bool namesOn_ = false;  // the same
};

}  // namespace device
