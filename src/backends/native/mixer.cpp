// The software mixer: linear-interpolating resampler, looping, soft clip.
#include "backends/native/mixer.h"

#include <algorithm>
#include <cmath>

namespace native {

Mixer::Mixer(int outputRate) : outputRate_(std::max(1, outputRate)) {}

platform::ChannelId Mixer::play(std::shared_ptr<const Pcm> sound, int loops) {
  if (!sound || sound->frames() == 0 || sound->rate <= 0) return 0;
  Channel c;
  c.id = ++next_;
  c.sound = std::move(sound);
  c.loops = loops < 0 ? -1 : loops;
  channels_.push_back(std::move(c));
  return next_;
}

void Mixer::stop(platform::ChannelId channel) {
  std::erase_if(channels_, [channel](const Channel& c) { return c.id == channel; });
}

bool Mixer::playing(platform::ChannelId channel) const {
  return std::any_of(channels_.begin(), channels_.end(),
                     [channel](const Channel& c) { return c.id == channel; });
}

void Mixer::stopAll() {
  channels_.clear();
}

float Mixer::softClip(float x) {
  const float a = std::fabs(x);
  if (a <= kClipKnee) return x;
  const float room = 1.0f - kClipKnee;
  // tanh has slope 1 at 0, so the curve joins the straight part without a kink.
  const float bent = kClipKnee + room * std::tanh((a - kClipKnee) / room);
  return x < 0 ? -bent : bent;
}

bool Mixer::render(Channel& c, float* out, std::size_t frames) const {
  const Pcm& s = *c.sound;
  const std::size_t length = s.frames();
  const std::size_t stride = static_cast<std::size_t>(s.channels);
  const std::size_t right = s.channels > 1 ? 1 : 0;
  const std::int64_t rate = outputRate_;
  const std::int64_t step = s.rate;  // source frames per output frame, times outputRate_
  for (std::size_t i = 0; i < frames; ++i) {
    // The frame after the last is the first again while the sound loops, silence otherwise.
    const std::size_t nextIndex = c.whole + 1 < length ? c.whole + 1 : (c.loops != 0 ? 0 : length);
    const float t = static_cast<float>(c.frac) / static_cast<float>(rate);
    const float* a = &s.samples[c.whole * stride];
    const float* b = nextIndex < length ? &s.samples[nextIndex * stride] : nullptr;
    const float l0 = a[0], r0 = a[right];
    const float l1 = b ? b[0] : 0.0f, r1 = b ? b[right] : 0.0f;
    out[2 * i] += l0 + (l1 - l0) * t;
    out[2 * i + 1] += r0 + (r1 - r0) * t;

    c.frac += step;
    c.whole += static_cast<std::size_t>(c.frac / rate);
    c.frac %= rate;
    while (c.whole >= length) {
      if (c.loops == 0) return false;
      if (c.loops > 0) --c.loops;
      c.whole -= length;  // the fraction carries over: the loop is sample-exact
    }
  }
  return true;
}

void Mixer::mix(float* out, std::size_t frames) {
  std::fill(out, out + 2 * frames, 0.0f);
  std::erase_if(channels_, [&](Channel& c) { return !render(c, out, frames); });
  for (std::size_t i = 0; i < 2 * frames; ++i) out[i] = softClip(out[i]);
}

}  // namespace native
