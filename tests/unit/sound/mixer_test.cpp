// The software mixer driven directly: summing, resampling, looping, freeing channels, clipping.
#include "backends/native/mixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using native::Mixer;
using native::Pcm;

// Feeds the mixer small hand-made sounds and compares its output with values worked out by hand.
// play takes a sound and a repeat count, 0 for once and -1 for endless, and returns a channel id;
// mix then writes interleaved left and right samples and moves each channel on. Nothing advances
// between mix calls, so the tests decide exactly which frames overlap. Sounds whose rate equals
// the mixer's are expected sample for sample, and the others by linear interpolation.
std::shared_ptr<const Pcm> mono(int rate, std::vector<float> samples) {
  auto p = std::make_shared<Pcm>();
  p->channels = 1;
  p->rate = rate;
  p->samples = std::move(samples);
  return p;
}

// Each sample differs from the rest and none is zero, so a wrong read position or a gap shows at
// once. Five frames give 0.05, 0.10, 0.15, 0.20, 0.25; the lengths used here stay well below the
// level where soft clipping starts.
std::shared_ptr<const Pcm> ramp(int rate, int frames) {
  std::vector<float> s;
  for (int i = 0; i < frames; ++i) s.push_back(0.05f * float(i + 1));
  return mono(rate, s);
}

// Mixes `frames` frames in pieces of the given sizes (as the device asks for them).
std::vector<float> mixInPieces(Mixer& m, std::size_t frames, std::vector<std::size_t> pieces) {
  std::vector<float> out(2 * frames, -9.0f);  // the mixer must overwrite everything
  std::size_t done = 0, k = 0;
  while (done < frames) {
    // The piece sizes are used in rotation and the last one is cut to fit: 12 frames in pieces of
    // 5 are asked for as 5, 5 and 2. The list must not be empty, and its sizes must not all be
    // zero, or the loop would never finish.
    const std::size_t n = std::min(frames - done, pieces[k++ % pieces.size()]);
    m.mix(out.data() + 2 * done, n);
    done += n;
  }
  return out;
}

TEST(Mixer, OverlappingEffectsSumAndEachFreesItsChannelWhenDone) {
  Mixer m(48000);
  const auto a = mono(48000, std::vector<float>(10, 0.2f));
  const auto b = mono(48000, std::vector<float>(6, 0.3f));
  const auto ida = m.play(a, 0);
  std::vector<float> out(2 * 3);
  m.mix(out.data(), 3);
  const auto idb = m.play(b, 0);  // starts while a plays; a goes on
  EXPECT_NE(ida, idb);
  EXPECT_EQ(m.channelCount(), 2u);
  const auto rest = mixInPieces(m, 12, {5});
  // Frames 3..8 of a overlap frames 0..5 of b.
  for (std::size_t i = 0; i < 12; ++i) {
    // Three of a's ten frames were mixed before b began, so seven remain: six under b at 0.2 +
    // 0.3, then a's last alone at 0.2, then silence.
    const float want = i < 6 ? 0.5f : (i < 7 ? 0.2f : 0.0f);
    EXPECT_FLOAT_EQ(rest[2 * i], want) << i;
    EXPECT_FLOAT_EQ(rest[2 * i + 1], want) << i;
  }
  EXPECT_FALSE(m.playing(ida));
  EXPECT_FALSE(m.playing(idb));
  EXPECT_EQ(m.channelCount(), 0u);
}

TEST(Mixer, LoopingSoundWrapsSampleExactAtTheSameRate) {
  Mixer m(22050);
  const auto s = ramp(22050, 5);
  const auto id = m.play(s, -1);
  // The uneven pieces make requests begin and end at different places in the five-sample loop,
  // including across its wrap.
  const auto out = mixInPieces(m, 53, {7, 9, 1, 13});
  for (std::size_t i = 0; i < 53; ++i) ASSERT_FLOAT_EQ(out[2 * i], s->samples[i % 5]) << i;
  EXPECT_TRUE(m.playing(id));
}

TEST(Mixer, LoopingSoundWrapsSampleExactWhileResampling) {
  // 22.05 kHz on a 48 kHz device: every output frame k reads the source at
  // exactly k * 22050 / 48000, modulo the length, however long it has played.
  const int length = 7;
  Mixer m(48000);
  const auto s = ramp(22050, length);
  m.play(s, -1);
  const std::size_t frames = 100000;
  const auto out = mixInPieces(m, frames, {1024, 333, 4096});
  // For k = 15, num is 330750, so i is 6 and t is 42750 / 48000 = 0.890625: the last sample, 0.35,
  // is blended towards the first, 0.05, giving about 0.0828.
  auto expected = [&](std::size_t k) {
    // Needs 64 bits: at k = 99999 the product is 2204977950, past the range of a 32-bit int.
    const long long num = static_cast<long long>(k) * 22050;
    const std::size_t i = static_cast<std::size_t>((num / 48000) % length);
    const float t = float(num % 48000) / 48000.0f;
    const float a = s->samples[i], b = s->samples[(i + 1) % length];
    return a + (b - a) * t;
  };
  // Frames 15 and 16 lie on either side of the first wrap. These few are all reported, whereas the
  // full sweep below stops at its first mismatch.
  for (std::size_t k : {0u, 1u, 2u, 15u, 16u, 17u, 99998u, 99999u})
    EXPECT_NEAR(out[2 * k], expected(k), 1e-5) << k;
  for (std::size_t k = 0; k < frames; ++k) ASSERT_NEAR(out[2 * k], expected(k), 1e-5) << k;
}

TEST(Mixer, ACountedLoopPlaysItsRepeatsThenFreesItsChannel) {
  Mixer m(1000);
  const auto s = ramp(1000, 4);
  const auto id = m.play(s, 2);  // three times in all
  const auto out = mixInPieces(m, 14, {3});
  for (std::size_t i = 0; i < 12; ++i) EXPECT_FLOAT_EQ(out[2 * i], s->samples[i % 4]) << i;
  // Three passes of four samples fill frames 0 to 11, so frame 12 is the first silent one.
  EXPECT_FLOAT_EQ(out[2 * 12], 0.0f);
  EXPECT_FALSE(m.playing(id));
}

TEST(Mixer, StopAndStopAllFreeChannels) {
  Mixer m(8000);
  const auto s = mono(8000, std::vector<float>(1000, 0.1f));
  const auto a = m.play(s, -1), b = m.play(s, 0), c = m.play(s, -1);
  m.stop(b);
  EXPECT_TRUE(m.playing(a));
  EXPECT_FALSE(m.playing(b));
  EXPECT_TRUE(m.playing(c));
  EXPECT_EQ(m.channelCount(), 2u);
  m.stop(b);     // already gone
  m.stop(4242);  // never was
  EXPECT_EQ(m.channelCount(), 2u);
  std::vector<float> out(2 * 4);
  m.mix(out.data(), 4);
  EXPECT_FLOAT_EQ(out[0], 0.2f);  // a and c
  m.stopAll();
  EXPECT_EQ(m.channelCount(), 0u);
  EXPECT_FALSE(m.playing(a));
  EXPECT_FALSE(m.playing(c));
  m.mix(out.data(), 4);
  for (float v : out) EXPECT_EQ(v, 0.0f);
  // Ids are never reused.
  EXPECT_GT(m.play(s, 0), c);
}

TEST(Mixer, MonoGoesToBothSidesAndStereoKeepsItsSides) {
  Mixer m(100);
  auto st = std::make_shared<Pcm>();
  st->channels = 2;
  st->rate = 100;
  st->samples = {0.1f, -0.2f, 0.3f, -0.4f};
  m.play(st, 0);
  m.play(mono(100, {0.05f, 0.05f}), 0);
  std::vector<float> out(2 * 2);
  m.mix(out.data(), 2);
  // The mono 0.05 is added to both sides: 0.1 + 0.05 on the left and -0.2 + 0.05 on the right.
  EXPECT_FLOAT_EQ(out[0], 0.15f);
  EXPECT_FLOAT_EQ(out[1], -0.15f);
  EXPECT_FLOAT_EQ(out[2], 0.35f);
  EXPECT_FLOAT_EQ(out[3], -0.35f);
}

TEST(Mixer, LoudSumsBendBelowFullScaleAndQuietOnesPassUnchanged) {
  EXPECT_FLOAT_EQ(Mixer::softClip(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(Mixer::softClip(-0.75f), -0.75f);
  float last = Mixer::softClip(0.75f);
  for (float x = 0.76f; x < 8.0f; x += 0.01f) {
    const float y = Mixer::softClip(x);
    ASSERT_GE(y, last) << x;  // never folds back
    ASSERT_LE(y, 1.0f) << x;  // never past full scale
    ASSERT_LT(y, x) << x;
    // The curve must be symmetric, or loud sounds would gain a constant offset.
    EXPECT_FLOAT_EQ(Mixer::softClip(-x), -y);
    last = y;
  }
  Mixer m(10);
  const auto loud = mono(10, {0.7f});
  // Each copy alone is below the 0.75 bend, so the result shows that clipping is applied to the
  // sum and not to each channel.
  m.play(loud, 0);
  m.play(loud, 0);
  std::vector<float> out(2);
  m.mix(out.data(), 1);
  EXPECT_GT(out[0], 0.75f);
  EXPECT_LT(out[0], 1.0f);  // 1.4 bends to about 0.997
}

TEST(Mixer, SoundsWithoutFramesGetNoChannel) {
  Mixer m(100);
  EXPECT_EQ(m.play(nullptr, 0), 0u);
  // Asks for an endless loop on purpose: with no frames there is nothing to wrap around, so it is
  // refused like the null sound, with id 0.
  EXPECT_EQ(m.play(mono(100, {}), -1), 0u);
  EXPECT_EQ(m.channelCount(), 0u);
}

}  // namespace
