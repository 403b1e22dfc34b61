// SDL2 audio device, callback and locking around the software mixer.
#include "backends/desktop/sdl_audio.h"

#include <SDL.h>

#include <iostream>

namespace desktop {

namespace {

// Holds the device's lock for one change from the game's thread.
class DeviceLock {
 public:
  // While this lock is held SDL does not run the callback, so the mixer never changes in the
  // middle of a mix. A value returned from the locked scope is computed before the destructor
  // unlocks.
  explicit DeviceLock(SDL_AudioDeviceID d) : d_(d) { SDL_LockAudioDevice(d_); }
  ~DeviceLock() { SDL_UnlockAudioDevice(d_); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID d_;
};

}  // namespace

SdlAudio::SdlAudio(native::LogFn log) : log_(std::move(log)) {
  if (!log_) log_ = [](const std::string& line) { std::cerr << line << '\n'; };
}

SdlAudio::~SdlAudio() {
  close();
}

// The device must be closed before the mixer is reset, because the callback dereferences mixer_.
// open() also comes here when no device could be opened, and then only the subsystem is left to
// quit.
void SdlAudio::close() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a running callback
  device_ = 0;
  mixer_.reset();
  if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  started_ = false;
}

bool SdlAudio::open() {
  if (device_ != 0) return true;
  if (tried_) return false;
  // Set before the attempt, so a failure at either step below is final and later calls return
  // false at once.
  tried_ = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log_(std::string("no sound: cannot start SDL audio: ") + SDL_GetError());
    return false;
  }
  started_ = true;
  SDL_AudioSpec want{};
  want.freq = kWantedRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudio::callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // SDL converts format and channels for us; the mixer follows the device's rate.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    log_(std::string("no sound: cannot open an audio device: ") + SDL_GetError());
    close();
    return false;
  }
  mixer_.emplace(have.freq);
  // SDL opens a device paused, so the callback cannot run until this call; the mixer has to exist
  // by then.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

int SdlAudio::outputRate() const {
  return mixer_ ? mixer_->outputRate() : 0;
}

void SdlAudio::callback(void* self, std::uint8_t* stream, int len) {
  auto* audio = static_cast<SdlAudio*>(self);
  // len counts bytes and a stereo float frame takes 8 of them, so 8192 bytes are 1024 frames.
  const auto frames = static_cast<std::size_t>(len) / (2 * sizeof(float));
  // SDL hands out a buffer of floats (AUDIO_F32SYS) with the lock held.
  audio->mixer_->mix(reinterpret_cast<float*>(static_cast<void*>(stream)), frames);
}

bool SdlAudio::load(const std::string& name, const std::string& encoded) {
  std::string error;
  if (!native::probeOgg(encoded, &error)) {
    log_("sound \"" + name + "\": " + error);
    return false;
  }
  silent_.load(name, encoded);
  // Channels already playing keep their own reference to the old data.
  sounds_[name] = Sound{encoded, nullptr};
  return true;
}

// On failure the entry is erased and the iterator is invalid, so callers must not use it after
// false.
bool SdlAudio::decoded(std::map<std::string, Sound>::iterator it) {
  if (it->second.pcm) return true;
  std::string error;
  auto pcm = native::decodeOgg(it->second.encoded, &error);
  if (!pcm) {
    log_("sound \"" + it->first + "\": " + error);
    sounds_.erase(it);
    return false;
  }
  it->second.pcm = std::make_shared<const native::Pcm>(std::move(*pcm));
  it->second.encoded.clear();
  it->second.encoded.shrink_to_fit();
  return true;
}

bool SdlAudio::decodeOne() {
  for (auto it = sounds_.begin(); it != sounds_.end(); ++it) {
    if (it->second.pcm) continue;
    // The result is ignored because either way one sound fewer is waiting. Returning at once also
    // avoids advancing an iterator that a failed decode has erased.
    decoded(it);
    return true;
  }
  return false;
}

platform::ChannelId SdlAudio::play(const std::string& name, int loops) {
  const auto it = sounds_.find(name);
  // Decoding happens before the lock is taken, so a slow first play does not hold up the callback.
  if (it == sounds_.end() || !decoded(it)) return 0;
  if (!open()) return silent_.play(name, loops);
  DeviceLock lock(device_);
  return mixer_->play(it->second.pcm, loops);
}

void SdlAudio::stop(platform::ChannelId channel) {
  // Silent channel ids are handed out only after open() has failed for good, so ids from silent_
  // and from the mixer never mix in one run.
  if (device_ == 0) return silent_.stop(channel);
  DeviceLock lock(device_);
  mixer_->stop(channel);
}

bool SdlAudio::playing(platform::ChannelId channel) const {
  if (device_ == 0) return silent_.playing(channel);
  DeviceLock lock(device_);
  return mixer_->playing(channel);
}

void SdlAudio::stopAll() {
  if (device_ == 0) return silent_.stopAll();
  DeviceLock lock(device_);
  mixer_->stopAll();
}

}  // namespace desktop
