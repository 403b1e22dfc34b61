// Sound effects and the background music.
#include "game/device/sound.h"

#include "game/shell/ads.h"

namespace device {

void Sound::playSound(const std::string& name) {
  auto& f = ads_.fields;
  if (f.ef_mut) return;
  f.subSoundObj = name;
  if (platform::Audio* a = ads_.platform().audio) a->play(name, 0);
}

void Sound::playMusic() {
  auto& f = ads_.fields;
  // Nothing to play before the first-entry set-up has created the music.
  if (!f.bgSndObj) return;
  if (platform::Audio* a = ads_.platform().audio) f.bgChannel = a->play(*f.bgSndObj, -1);
}

void Sound::startMusic() {
  auto& f = ads_.fields;
  f.bgSndObj = kMusic;
  if (!f.bg_mut) playMusic();
}

void Sound::soundFun_new() {
  const auto& f = ads_.fields;
  const auto& v = ads_.myVar();
  if (!f.gametimeStart || f.timedeactive || v.monVal || v.Hint_clicked || f.bg_mut) return;
  stopAll();
  playMusic();
}

void Sound::BgonFun() {
  playMusic();
}

void Sound::stopAll() {
  if (platform::Audio* a = ads_.platform().audio) a->stopAll();
  ads_.fields.bgChannel = 0;
}

}  // namespace device
