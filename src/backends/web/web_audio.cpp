// Web Audio playback of the game's sounds: decoded here, handed to the page as AudioBuffers.
#include "backends/web/web_audio.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include <stb/stb_vorbis.h>

namespace web {

namespace {

EM_JS(int, cm_js_audio_start, (), { return Module.cm.audioStart() ? 1 : 0; });
EM_JS(int, cm_js_audio_buffer, (int id, int channels, int frames, int rate, const float* planar), {
  return Module.cm.audioBuffer(id, channels, frames, rate, planar) ? 1 : 0;
});
EM_JS(int, cm_js_audio_play, (int id, int loops, double channel), {
  return Module.cm.audioPlay(id, loops, channel) ? 1 : 0;
});
EM_JS(void, cm_js_audio_stop, (double channel), { Module.cm.audioStop(channel); });
EM_JS(void, cm_js_audio_stop_all, (), { Module.cm.audioStopAll(); });
EM_JS(int, cm_js_audio_playing, (double channel), { return Module.cm.audioPlaying(channel) ? 1 : 0; });

struct Pcm {
  int channels = 0;
  int rate = 0;
  int frames = 0;
  std::vector<float> planar;  // channel 0's frames, then channel 1's, ...
};

std::optional<Pcm> decode(const std::string& encoded) {
  int channels = 0, rate = 0;
  short* samples = nullptr;
  const int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(encoded.data()),
                                              static_cast<int>(encoded.size()), &channels, &rate, &samples);
  if (frames < 0 || channels <= 0 || rate <= 0 || !samples) {
    std::free(samples);
    return std::nullopt;
  }
  Pcm pcm;
  pcm.channels = channels;
  pcm.rate = rate;
  pcm.frames = frames;
  pcm.planar.resize(static_cast<std::size_t>(channels) * static_cast<std::size_t>(frames));
  for (int f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c)
      pcm.planar[static_cast<std::size_t>(c) * frames + f] = samples[f * channels + c] / 32768.0f;
  std::free(samples);
  return pcm;
}

}  // namespace

bool WebAudio::start() {
  available_ = cm_js_audio_start() != 0;
  if (!available_ && log_) log_("this browser has no Web Audio: the game plays without sound");
  return available_;
}

bool WebAudio::load(const std::string& name, const std::string& encoded) {
  auto pcm = decode(encoded);
  if (!pcm) return false;
  if (!available_) return true;
  const int id = ++nextSound_;
  // Web Audio buffers hold at least one frame.
  if (pcm->frames == 0) pcm->planar.assign(static_cast<std::size_t>(pcm->channels), 0.0f);
  if (!cm_js_audio_buffer(id, pcm->channels, std::max(1, pcm->frames), pcm->rate, pcm->planar.data())) {
    if (log_) log_("sound " + name + " decoded but the browser refused its buffer");
    return true;  // the game goes on without this sound
  }
  sounds_[name] = id;
  return true;
}

platform::ChannelId WebAudio::play(const std::string& name, int loops) {
  auto it = sounds_.find(name);
  if (it == sounds_.end()) return 0;
  const platform::ChannelId ch = ++nextChannel_;
  if (!cm_js_audio_play(it->second, loops, static_cast<double>(ch))) return 0;
  return ch;
}

void WebAudio::stop(platform::ChannelId channel) {
  if (channel != 0) cm_js_audio_stop(static_cast<double>(channel));
}

bool WebAudio::playing(platform::ChannelId channel) const {
  return channel != 0 && cm_js_audio_playing(static_cast<double>(channel)) != 0;
}

void WebAudio::stopAll() {
  if (available_) cm_js_audio_stop_all();
}

}  // namespace web
