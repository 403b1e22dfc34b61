// Sound effects and the background music, honouring the two mute switches.
#pragma once

#include <string>

namespace shell {
class Ads;
}

namespace device {

class Sound {
 public:
  explicit Sound(shell::Ads& ads) : ads_(ads) {}
  // Fire-and-forget effect; silent while the effects are muted.
  void playSound(const std::string& name);
  // Creates the music bgSound and, unless it is muted, plays it looping from its start.
  void startMusic();
  // Stops every sound that is playing, the music included.
  void stopAll();

 private:
  shell::Ads& ads_;
};

}  // namespace device
