// The desktop's sound facility: the software mixer on SDL2's audio device.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "backends/desktop/silent_audio.h"
#include "backends/native/file_store.h"
#include "backends/native/mixer.h"
#include "platform/audio.h"

namespace desktop {

// A sound's headers are checked when it is loaded; it is decoded in an idle
// moment (decodeOne()) or at its first play, so start-up does not wait for the
// decoding of every sound. The device (stereo float at 48 kHz,
// or the rate SDL offers) opens with open() or at the first play; the mixer
// runs in SDL's audio callback, and every change from the game's thread is
// made with the device locked. Without a device (none can be opened) the
// facility logs one line and stays silent, behaving as SilentAudio does.
class SdlAudio : public platform::Audio {
 public:
  static constexpr int kWantedRate = 48000;

  explicit SdlAudio(native::LogFn log = {});
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the audio device once; true if it is open. A failure is logged once
  // and not tried again.
  bool open();
  bool deviceOpen() const { return device_ != 0; }
  // The device's rate, 0 while no device is open.
  int outputRate() const;

  bool load(const std::string& name, const std::string& encoded) override;
  // Decodes one loaded sound not decoded yet; false when none is left.
  bool decodeOne();
  platform::ChannelId play(const std::string& name, int loops) override;
  void stop(platform::ChannelId channel) override;
  bool playing(platform::ChannelId channel) const override;
  void stopAll() override;

 private:
  static void callback(void* self, std::uint8_t* stream, int len);
  void close();

  native::LogFn log_;
  struct Sound {
    std::string encoded;                     // until decoded
    std::shared_ptr<const native::Pcm> pcm;  // null until decoded
  };
  // Decodes the sound now if it is not yet; false (logged, the sound dropped)
  // when it cannot be decoded.
  bool decoded(std::map<std::string, Sound>::iterator it);
  std::map<std::string, Sound> sounds_;
  bool tried_ = false;
  bool started_ = false;                // SDL's audio subsystem is ours to quit
  std::uint32_t device_ = 0;            // SDL_AudioDeviceID
  std::optional<native::Mixer> mixer_;  // only touched with the device locked
  SilentAudio silent_;                  // stands in while there is no device
};

}  // namespace desktop
