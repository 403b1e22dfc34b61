// Sound effects and the background music.
#include "game/device/sound.h"

namespace device {

// Checks the mute flags in the context's fields and passes sounds on to the platform's audio,
// which may be absent. Calls are counted before those tests, so a muted effect still adds one to
// requests_. Music needs startMusic first: it sets bgSndObj, without which playMusic returns
// early.
void Sound::playSound(const std::string& name) {
  ++requests_;
  auto& f = ctx_.fields;
  if (f.ef_mut) return;
  f.subSoundObj = name;
  if (platform::Audio* a = ctx_.platform.audio) a->play(name, 0);
}

void Sound::playAside(const std::string& name) {
  ++requests_;
  if (ctx_.fields.ef_mut) return;
  if (platform::Audio* a = ctx_.platform.audio) a->play(name, 0);
}

void Sound::playMusic() {
  ++requests_;
  auto& f = ctx_.fields;
  // Nothing to play before the first-entry set-up has created the music.
  if (!f.bgSndObj) return;
  if (platform::Audio* a = ctx_.platform.audio) f.bgChannel = a->play(*f.bgSndObj, -1);
}

void Sound::startMusic() {
  auto& f = ctx_.fields;
  f.bgSndObj = kMusic;
  if (!f.bg_mut) playMusic();
}

void Sound::soundFun_new() {
  const auto& f = ctx_.fields;
  const auto& v = ctx_.myVar;
  if (!f.gametimeStart || f.timedeactive || v.monVal || v.Hint_clicked || f.bg_mut) return;
  // Stopping after playMusic instead would silence the new music and zero its bgChannel.
  stopAll();
  playMusic();
}

void Sound::BgonFun() {
  playMusic();
}

void Sound::stopAll() {
  ++requests_;
  if (platform::Audio* a = ctx_.platform.audio) a->stopAll();
  ctx_.fields.bgChannel = 0;
}

}  // namespace device
