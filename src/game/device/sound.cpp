// Sound effects and the background music.
#include "game/device/sound.h"

#include "game/shell/ads.h"

namespace device {

void Sound::playSound(const std::string& name) {
  auto& f = ads_.fields;
  if (f.ef_mut || !ads_.platform().audio) return;
  f.subSoundObj = name;
  ads_.platform().audio->play(name, 0);
}

void Sound::startMusic() {
  auto& f = ads_.fields;
  f.bgSndObj = "bgSound";
  if (f.bg_mut || !ads_.platform().audio) return;
  f.bgChannel = ads_.platform().audio->play(*f.bgSndObj, -1);
}

void Sound::stopAll() {
  if (ads_.platform().audio) ads_.platform().audio->stopAll();
  ads_.fields.bgChannel = 0;
}

}  // namespace device
