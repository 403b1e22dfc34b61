// Web Audio playback of the game's sounds: decoded here, handed to the page as AudioBuffers.
#include "backends/web/web_audio.h"

#include <emscripten/emscripten.h>

#include <vector>

#include "backends/native/ogg_sound.h"
#include "backends/web/web_app.h"

namespace web {

namespace {

// The bodies of EM_JS are JavaScript, which clang-format would break.
// clang-format off
EM_JS(int, cm_js_audio_start, (), { return Module.cm.audioStart() ? 1 : 0; });
EM_JS(int, cm_js_audio_buffer, (int id, int channels, int frames, int rate, const float* planar),
      { return Module.cm.audioBuffer(id, channels, frames, rate, planar) ? 1 : 0; });
EM_JS(int, cm_js_audio_decode, (int id, const char* bytes, int length),
      { return Module.cm.audioDecode(id, bytes, length) ? 1 : 0; });
EM_JS(int, cm_js_audio_play, (int id, int loops, double channel),
      { return Module.cm.audioPlay(id, loops, channel) ? 1 : 0; });
EM_JS(void, cm_js_audio_stop, (double channel), { Module.cm.audioStop(channel); });
EM_JS(void, cm_js_audio_stop_all, (), { Module.cm.audioStopAll(); });
EM_JS(int, cm_js_audio_playing, (double channel), { return Module.cm.audioPlaying(channel) ? 1 : 0; });
// clang-format on

// Web Audio buffers take one array per channel.
std::vector<float> planar(const native::Pcm& pcm) {
  const std::size_t frames = pcm.frames();
  const auto channels = static_cast<std::size_t>(pcm.channels);
  std::vector<float> out(channels * frames);
  for (std::size_t f = 0; f < frames; ++f)
    for (std::size_t c = 0; c < channels; ++c) out[c * frames + f] = pcm.samples[f * channels + c];
  return out;
}

}  // namespace

bool WebAudio::start() {
  available_ = cm_js_audio_start() != 0;
  if (!available_ && log_) log_("this browser has no Web Audio: the game plays without sound");
  return available_;
}

// The first page of an OGG stream carrying a Vorbis identification header.
bool looksLikeVorbis(const std::string& encoded) {
  const std::size_t at = encoded.find("\x01vorbis");
  return encoded.compare(0, 4, "OggS") == 0 && at != std::string::npos && at < 64;
}

bool WebAudio::load(const std::string& name, const std::string& encoded) {
  if (!looksLikeVorbis(encoded)) {
    if (log_) log_("sound " + name + ": not an OGG Vorbis stream");
    return false;
  }
  if (!available_) return true;
  const int id = ++nextSound_;
  sounds_[name] = id;
  // The browser decodes it off the page's thread; where it cannot, the page
  // asks for the game's own decoder (decodeHere).
  if (!cm_js_audio_decode(id, encoded.data(), static_cast<int>(encoded.size())))
    return decodeHere(id, name, encoded);
  pending_[id] = {name, encoded};
  return true;
}

bool WebAudio::decodeHere(int id, const std::string& name, const std::string& encoded) {
  std::string error;
  const auto pcm = native::decodeOgg(encoded, &error);
  if (!pcm) {
    if (log_) log_("sound " + name + ": " + error);
    sounds_.erase(name);
    return false;
  }
  const std::vector<float> samples = planar(*pcm);
  const int frames = static_cast<int>(pcm->frames());
  if (!cm_js_audio_buffer(id, pcm->channels, frames, pcm->rate, samples.data())) {
    if (log_) log_("sound " + name + " decoded but the browser refused its buffer");
    sounds_.erase(name);
  }
  return true;  // the game goes on without a sound the browser refused
}

void WebAudio::decoded(int id, bool ok) {
  auto it = pending_.find(id);
  if (it == pending_.end()) return;
  const auto [name, encoded] = std::move(it->second);
  pending_.erase(it);
  if (!ok) decodeHere(id, name, encoded);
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

// ---- called by the page when the browser has decoded a sound, or could not ----

extern "C" EMSCRIPTEN_KEEPALIVE void cm_web_sound_decoded(int id, int ok) {
  if (web::WebApp* app = web::currentApp()) app->audio().decoded(id, ok != 0);
}
