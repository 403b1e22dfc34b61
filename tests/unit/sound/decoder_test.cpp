// Decoding the game's OGG Vorbis files, and refusing data that is not one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "backends/native/ogg_sound.h"
#include "sound_files.h"

namespace {

using native::decodeOgg;
using native::Pcm;

double rms(const Pcm& p, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += double(p.samples[i]) * p.samples[i];
  return std::sqrt(sum / double(to - from));
}

struct SoundFile {
  const char* file;
  int rate;
  std::size_t frames;
};

TEST(OggDecoder, CommittedSoundsDecodeToTheirLengthAndRateAndAreAudible) {
  const SoundFile files[] = {
      {"button.ogg", 44100, 3528},     // 80 ms
      {"click.ogg", 44100, 2205},      // 50 ms
      {"object.ogg", 44100, 17640},    // 400 ms
      {"bgsound.ogg", 22050, 564480},  // 25.6 s: 96 steps of 5880 samples
  };
  for (const SoundFile& f : files) {
    std::string error;
    const auto pcm = decodeOgg(soundtest::readSound(f.file), &error);
    ASSERT_TRUE(pcm) << f.file << ": " << error;
    EXPECT_EQ(pcm->channels, 1) << f.file;
    EXPECT_EQ(pcm->rate, f.rate) << f.file;
    EXPECT_EQ(pcm->frames(), f.frames) << f.file;
    const float peak =
        std::abs(*std::max_element(pcm->samples.begin(), pcm->samples.end(),
                                   [](float a, float b) { return std::abs(a) < std::abs(b); }));
    EXPECT_GT(peak, 0.3f) << f.file;
    EXPECT_LT(peak, 0.95f) << f.file << ": leaves room for other sounds";
    EXPECT_GT(rms(*pcm, 0, pcm->samples.size()), 0.02) << f.file;
  }
}

TEST(OggDecoder, MusicJoinsItsEndToItsStartWithoutAStepOrAFade) {
  const auto pcm = decodeOgg(soundtest::readSound("bgsound.ogg"), nullptr);
  ASSERT_TRUE(pcm);
  const auto& s = pcm->samples;
  float largestStep = 0;
  for (std::size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
  // Played in a loop, the last sample runs into the first like any two neighbours.
  EXPECT_LT(std::abs(s.front() - s.back()), 0.5f * largestStep);
  // The first and the last quarter second are as loud as the music is elsewhere.
  const std::size_t q = static_cast<std::size_t>(pcm->rate / 4);
  const double whole = rms(*pcm, 0, s.size());
  EXPECT_GT(rms(*pcm, 0, q), 0.4 * whole);
  EXPECT_GT(rms(*pcm, s.size() - q, s.size()), 0.4 * whole);
}

TEST(OggDecoder, DataThatIsNotVorbisFailsWithAReason) {
  const std::string real = soundtest::readSound("button.ogg");
  ASSERT_GT(real.size(), 200u);
  std::string garbage(4096, '\0');
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 7919 + 13) % 251);
  std::string wrongPages = real;
  wrongPages[0] = 'X';  // "OggS" no more
  const struct {
    const char* what;
    std::string data;
  } cases[] = {
      {"empty", ""},
      {"garbage", garbage},
      {"a RIFF header", std::string("RIFF\x24\x00\x00\x00WAVEfmt ", 16) + std::string(64, '\0')},
      {"the first page spoilt", wrongPages},
      {"cut inside the headers", real.substr(0, 120)},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(decodeOgg(c.data, &error)) << c.what;
    EXPECT_EQ(error.rfind("the sound data ", 0), 0u) << c.what << ": " << error;
    EXPECT_GT(error.size(), std::string("the sound data ").size()) << c.what;
  }
  std::string error;
  decodeOgg(garbage, &error);
  EXPECT_NE(error.find("not an OGG stream"), std::string::npos) << error;
}

// The CRC of an OGG page: polynomial 0x04c11db7, unreflected, over the page with
// its CRC field zeroed.
std::uint32_t oggCrc(const std::string& page) {
  std::uint32_t crc = 0;
  for (const char ch : page) {
    crc ^= static_cast<std::uint32_t>(static_cast<unsigned char>(ch)) << 24;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
  }
  return crc;
}

// The sound with its last page claiming `samples` samples (the stream's length),
// the page's CRC made right again.
std::string claimingLength(std::string ogg, std::uint64_t samples) {
  const std::size_t page = ogg.rfind("OggS");
  const std::size_t segments = static_cast<unsigned char>(ogg[page + 26]);
  std::size_t size = 27 + segments;
  for (std::size_t i = 0; i < segments; ++i) size += static_cast<unsigned char>(ogg[page + 27 + i]);
  for (int i = 0; i < 8; ++i)
    ogg[page + 6 + static_cast<std::size_t>(i)] = static_cast<char>(samples >> (8 * i));
  ogg.replace(page + 22, 4, std::string(4, '\0'));
  const std::uint32_t crc = oggCrc(ogg.substr(page, size));
  for (int i = 0; i < 4; ++i)
    ogg[page + 22 + static_cast<std::size_t>(i)] = static_cast<char>(crc >> (8 * i));
  return ogg;
}

TEST(OggDecoder, ALengthPastTheLimitIsRefusedBeforeMemoryIsTakenForIt) {
  const std::string real = soundtest::readSound("button.ogg");
  // The page rewritten with its own length is the same sound.
  const auto same = decodeOgg(claimingLength(real, 3528), nullptr);
  ASSERT_TRUE(same);
  EXPECT_EQ(same->frames(), 3528u);
  // Near four billion samples would take 16 GB before a single one is decoded.
  std::string error;
  EXPECT_FALSE(decodeOgg(claimingLength(real, 0xFFFFFF00u), &error));
  EXPECT_EQ(
      error,
      "the sound data lasts longer than the limit of 57600000 samples (10 minutes of stereo at 48 kHz)");
}

}  // namespace
