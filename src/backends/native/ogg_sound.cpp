// OGG Vorbis decoding with Debian's stb_vorbis (its implementation is compiled here only).
#include "backends/native/ogg_sound.h"

#include <climits>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wunused"
#pragma GCC diagnostic ignored "-Wnull-dereference"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#ifndef __clang__  // g++'s own warnings, unknown to em++ (clang)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuseless-cast"
#endif
#define STB_VORBIS_NO_STDIO
#include <stb/stb_vorbis.h>
#pragma GCC diagnostic pop
// stb_vorbis leaves these one-letter macros defined.
#undef L
#undef C
#undef R

namespace native {

namespace {

// Turns a whole OGG Vorbis stream in memory into interleaved float samples, or only checks that it
// opens. Both public functions open the decoder through openOgg, which gets its wording for
// stb_vorbis failures from reason(), and each then has to close it on every way out. The decoder
// reads the caller's bytes in place, so they must stay alive until that close. Nothing is kept
// between calls.
std::string reason(int code) {
  switch (code) {
    case VORBIS_outofmem:
      return "out of memory";
    case VORBIS_feature_not_supported:
      return "uses a Vorbis feature that is not supported (floor 0)";
    case VORBIS_too_many_channels:
      return "has too many channels";
    case VORBIS_unexpected_eof:
      return "ends too early (truncated)";
    case VORBIS_invalid_setup:
    case VORBIS_invalid_stream:
      return "has a broken Vorbis header";
    case VORBIS_missing_capture_pattern:
      return "is not an OGG stream (no OggS page)";
    case VORBIS_invalid_stream_structure_version:
    case VORBIS_continued_packet_flag_invalid:
    case VORBIS_incorrect_stream_serial_number:
    case VORBIS_invalid_first_page:
    case VORBIS_cant_find_last_page:
      return "has broken OGG pages";
    case VORBIS_bad_packet_type:
      return "is an OGG stream but not Vorbis audio";
    case VORBIS_ogg_skeleton_not_supported:
      return "holds an Ogg Skeleton stream, which is not supported";
    default:
      return "cannot be decoded (stb_vorbis error " + std::to_string(code) + ")";
  }
}

// The decoder over the encoded bytes, or nullptr with *error saying why.
stb_vorbis* openOgg(std::string_view encoded, std::string* error) {
  // Gives a null decoder as its value, so a failing check is a single return; a null `error` is
  // accepted and the reason is then lost.
  auto fail = [&](const std::string& why) -> stb_vorbis* {
    if (error) *error = "the sound data " + why;
    return nullptr;
  };
  if (encoded.empty()) return fail("is empty");
  // stb_vorbis takes the length as an int, so a larger size would be changed by the cast below.
  if (encoded.size() > static_cast<std::size_t>(INT_MAX)) return fail("is too large");
  int code = 0;
  stb_vorbis* v = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(encoded.data()),
                                         static_cast<int>(encoded.size()), &code, nullptr);
  return v ? v : fail(reason(code));
}

}  // namespace

// Does not decode the sound through, so true is no promise that decodeOgg succeeds: a stream with
// good headers and no audio passes here and is refused there.
bool probeOgg(std::string_view encoded, std::string* error) {
  stb_vorbis* v = openOgg(encoded, error);
  if (!v) return false;
  const stb_vorbis_info info = stb_vorbis_get_info(v);
  // `info` is a copy, so it can still be read after the decoder is gone.
  stb_vorbis_close(v);
  if (info.channels < 1 || info.sample_rate < 1) {
    if (error) *error = "the sound data has no channels or no sample rate";
    return false;
  }
  return true;
}

std::optional<Pcm> decodeOgg(std::string_view encoded, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<Pcm> {
    if (error) *error = "the sound data " + why;
    return std::nullopt;
  };
  stb_vorbis* v = openOgg(encoded, error);
  if (!v) return std::nullopt;

  // The channel count fixed here sets the interleaving for everything below.
  const stb_vorbis_info info = stb_vorbis_get_info(v);
  Pcm pcm;
  pcm.channels = info.channels;
  pcm.rate = static_cast<int>(info.sample_rate);
  if (pcm.channels < 1 || pcm.rate < 1) {
    stb_vorbis_close(v);
    return fail("has no channels or no sample rate");
  }
  // The length comes from the last page's header, which a damaged file may set to
  // anything: it is checked before memory is taken for it, and so is what the
  // decoding gives.
  const auto channels = static_cast<std::size_t>(pcm.channels);
  const std::string tooLong = "lasts longer than the limit of " + std::to_string(kMaxSoundSamples) +
                              " samples (10 minutes of stereo at 48 kHz)";
  // A length of 0 means that none could be found; nothing is reserved then, and the check in the
  // loop alone keeps the limit.
  if (const unsigned length = stb_vorbis_stream_length_in_samples(v); length > 0) {
    // The limit counts samples of all channels, 57,600,000 in all: 28,800,000 stereo frames just
    // pass, while 30,000,000 make 60,000,000 and are refused.
    if (static_cast<std::size_t>(length) * channels > kMaxSoundSamples) {
      stb_vorbis_close(v);
      return fail(tooLong);
    }
    pcm.samples.reserve(static_cast<std::size_t>(length) * channels);
  }

  // Room for 4096 frames per read, which is 8192 floats in stereo.
  std::vector<float> block(4096 * channels);
  while (true) {
    // The size passed in counts floats, but the result counts frames per channel; 0 marks the end.
    const int frames = stb_vorbis_get_samples_float_interleaved(v, pcm.channels, block.data(),
                                                                static_cast<int>(block.size()));
    if (frames <= 0) break;
    // The stream may hold more than its header told, so the limit is checked again before each
    // block is added.
    if (pcm.samples.size() + static_cast<std::size_t>(frames) * channels > kMaxSoundSamples) {
      stb_vorbis_close(v);
      return fail(tooLong);
    }
    // Only the filled part is taken: 1000 stereo frames copy 2000 floats of the 8192.
    pcm.samples.insert(pcm.samples.end(), block.begin(),
                       block.begin() + static_cast<std::ptrdiff_t>(frames) * pcm.channels);
  }
  stb_vorbis_close(v);
  // Refusing an empty result means that a returned Pcm always has samples.
  if (pcm.samples.empty()) return fail("holds no audio");
  return pcm;
}

}  // namespace native
