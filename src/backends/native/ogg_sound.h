// Decoding a whole OGG Vorbis file held in memory into PCM samples.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace native {

// Decoded sound: float samples in -1..1, interleaved (channels per frame).
struct Pcm {
  int channels = 0;
  int rate = 0;  // frames per second
  std::vector<float> samples;

  std::size_t frames() const {
    return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
  }
};

// Sounds that decode to more samples than this (all channels counted) are refused:
// ten minutes of stereo at 48 kHz (the longest shipped sound lasts 25.6 s).
inline constexpr std::size_t kMaxSoundSamples = std::size_t{48000} * 2 * 600;

// Decodes the complete stream. On data that is not an OGG Vorbis stream (or is
// broken, or holds no audio) returns nothing and sets *error to the reason.
std::optional<Pcm> decodeOgg(std::string_view encoded, std::string* error);

// Reads only the stream's headers: whether it is OGG Vorbis with channels and a
// rate (a sound can then be decoded later, when it is first needed). On failure
// returns false and sets *error to the reason, as decodeOgg would.
bool probeOgg(std::string_view encoded, std::string* error);

}  // namespace native
