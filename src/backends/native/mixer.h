// A small software mixer: decoded sounds on channels, resampled to the output
// rate, summed into stereo float frames and softly clipped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "backends/native/ogg_sound.h"
#include "platform/audio.h"

namespace native {

class Mixer {
 public:
  // Output frames per second; fixed for the mixer's life.
  explicit Mixer(int outputRate);

  int outputRate() const { return outputRate_; }

  // Starts the sound from its beginning on a new channel; loops = 0 plays it
  // once, n > 0 plays it n more times, -1 loops without end. Returns 0 for a
  // sound without frames.
  platform::ChannelId play(std::shared_ptr<const Pcm> sound, int loops);
  void stop(platform::ChannelId channel);
  bool playing(platform::ChannelId channel) const;
  void stopAll();
  std::size_t channelCount() const { return channels_.size(); }

  // Fills `frames` stereo frames (left, right, left, ...) with the sum of every
  // channel, and frees the channels whose sound has played out. Mono sounds go
  // to both sides; of a sound with more than two channels the first two play.
  void mix(float* out, std::size_t frames);

  // The clipper applied to every summed sample: the identity up to
  // kClipKnee, then bending smoothly towards (never past) 1.
  static constexpr float kClipKnee = 0.75f;
  static float softClip(float x);

 private:
  struct Channel {
    platform::ChannelId id = 0;
    std::shared_ptr<const Pcm> sound;
    // Position in the sound's frames: whole + frac / outputRate_ (exact).
    std::size_t whole = 0;
    std::int64_t frac = 0;
    int loops = 0;  // plays still to come after this one; -1 endless
  };
  // Adds one channel into out; false once it has played out.
  bool render(Channel& c, float* out, std::size_t frames) const;

  int outputRate_;
  std::vector<Channel> channels_;
  platform::ChannelId next_ = 0;
};

}  // namespace native
