// The app's lifecycle and connectivity: network checks, going to the background
// and coming back, key presses, leaving the game.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/context/context.h"
#include "game/device/sound.h"
#include "runtime/runtime.h"

namespace device {

// What the network check asks of the ad placements, which sit above this part.
struct NetworkHooks {
  std::function<bool()> adFree;       // the ad-free flag is set
  std::function<void()> renewBanner;  // the banner is removed and shown anew
};

class Lifecycle {
 public:
  Lifecycle(context::Context& ctx, Sound& sound) : ctx_(ctx), sound_(sound) {}
  void setNetworkHooks(NetworkHooks hooks) { hooks_ = std::move(hooks); }
  // The exit dialog Symbol1copy96_34 and the network check's clip
  // Symbol6copy7_500 (the "Check again" of the offline pop-up).
  void registerScripts(rt::ScriptRegistry& scripts);

  // The network check, run on the boot frame and on every network change:
  // offline during a game, the clocks stop at once and 2000 ms later the
  // sounds stop and the pop-up popUp shows, unless the network is back by then.
  void isConnectionOn();
  // Stage activation: the game is in front again.
  void onResume();
  // Application activation: the screen stays awake while the game is in front.
  void handleActivate();
  // Application deactivation: everything holds and a game under way is saved.
  void handleDeactivate();
  // Any key press saves a game under way; the key is not consumed. Where the
  // back key does not leave the app (Escape on the desktop), it opens the exit
  // dialog on the title and the instructions, and closes it again.
  void handleKeys(const std::string& key);
  // The exit dialog's ok button: a game under way is saved, then the app closes.
  void okBtnFun();

  // The name the devices give the back key (Escape on the desktop).
  static constexpr const char* kBackKey = "BACK";
  // The root's instance of the exit dialog Symbol1copy96_34.
  static constexpr const char* kExitDialog = "exitDlg";

  // Saves a game under way (`once`) into the store and flushes it.
  void saveFun();

  // Progress kept as it is made. Called after every tick: when the tick moved
  // the game on (an item taken or used, a fixture opened, a puzzle solved, a
  // room entered, the end reached; see state::progressMark) a save is due. It
  // is written at once, or, once a backend has asked to write it itself
  // (writeProgressAfterFrames), when it calls saveProgress() after showing its
  // frame: however many steps the ticks of that frame made, one write.
  void tickDone();
  void writeProgressAfterFrames() { deferred_ = true; }
  // Writes the save that is due, if one is (never during another write).
  void saveProgress();
  bool progressDue() const { return due_; }
  // Saves written since the start (for the driver and the measurements).
  int savesWritten() const { return saves_; }

 private:
  void showOfflinePopup();
  void toggleExitDialog();

  context::Context& ctx_;
  Sound& sound_;
  NetworkHooks hooks_;
  std::vector<rt::TimerId> popupTimers_;    // pop-ups due in 2000 ms
  std::optional<std::uint64_t> savedMark_;  // progress of the last save of this game
  bool due_ = false, deferred_ = false, writing_ = false;
  int saves_ = 0;
};

}  // namespace device
