// Sound effects and the background music, honouring the two mute switches.
#pragma once

#include <cstdint>
#include <string>

#include "game/context/context.h"

namespace device {

class Sound {
 public:
  // The library sound of the background music.
  static constexpr const char* kMusic = "bgSound";

  explicit Sound(context::Context& ctx) : ctx_(ctx) {}
  // One effect, played once from its start; effects overlap freely. Silent
  // while the effects are muted.
  void playSound(const std::string& name);
  // The same, for a sound outside the game's own record (the tap reveal's):
  // silent while the effects are muted, and not remembered as the last effect.
  void playAside(const std::string& name);
  // The first-entry set-up: creates the music and, unless it is muted, plays
  // it looping without end.
  void startMusic();
  // Resume, network back, walkthrough declined: when play may have music
  // (running, in the foreground, online, no walkthrough dialog, not muted),
  // stops every sound and starts the music from its beginning, so that only
  // one copy plays.
  void soundFun_new();
  // The music switch turned on: starts the music from its beginning, looping,
  // with no test and without stopping anything.
  void BgonFun();
  // Stops every sound that is playing, the music included.
  void stopAll();
  // How many times the game has asked for a sound, effect or music, to play or
  // to stop (also while muted): a tap that asked for none made no sound.
  std::uint64_t requests() const { return requests_; }

 private:
  void playMusic();
  context::Context& ctx_;
  std::uint64_t requests_ = 0;
};

}  // namespace device
