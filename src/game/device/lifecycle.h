// The app's lifecycle and connectivity: network checks, going to the background
// and coming back, key presses, leaving the game.
#pragma once

#include <string>

#include "game/context/context.h"
#include "game/device/sound.h"
#include "runtime/runtime.h"

namespace device {

class Lifecycle {
 public:
  Lifecycle(context::Context& ctx, Sound& sound) : ctx_(ctx), sound_(sound) {}
  // The exit dialog Symbol1copy96_34 (where the art has one).
  void registerScripts(rt::ScriptRegistry& scripts);

  // The network check, run on the boot frame and on every network change.
  void isConnectionOn();
  // Stage activation: the game is in front again.
  void onResume();
  // Application activation: the screen stays awake while the game is in front.
  void handleActivate();
  // Application deactivation: everything holds and a game under way is saved.
  void handleDeactivate();
  // Any key press saves a game under way; the key is not consumed.
  void handleKeys(const std::string& key);
  // The exit dialog's ok button: a game under way is saved, then the app closes.
  void okBtnFun();

  // Saves a game under way (`once`) into the store and flushes it.
  void saveFun();

 private:
  context::Context& ctx_;
  Sound& sound_;
};

}  // namespace device
