// The sound facility in the browser: OGG Vorbis decoded in the game, played as Web Audio buffers.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "backends/web/logic/local_store.h"
#include "platform/audio.h"

namespace web {

class WebAudio : public platform::Audio {
 public:
  explicit WebAudio(LogFn log = {}) : log_(std::move(log)) {}

  // Makes the page's AudioContext. Browsers keep it suspended until the first
  // tap or key (the page resumes it then); false where there is no Web Audio,
  // and the game then plays silently.
  bool start();

  // Hands the sound to the browser to decode in the background (with the
  // game's own decoder where the browser cannot), so playing it later costs
  // nothing; false when the data is not OGG Vorbis. A sound played before it
  // is decoded is not heard. Without Web Audio an OGG Vorbis sound is accepted.
  bool load(const std::string& name, const std::string& encoded) override;
  // The page's answer for a sound handed over by load: decoded, or not (then
  // the game's own decoder tries).
  void decoded(int id, bool ok);
  // A channel (0 when the sound is unknown or there is no Web Audio); loops as
  // the facility says: 0 once, -1 without end, n > 0 n more times.
  platform::ChannelId play(const std::string& name, int loops) override;
  void stop(platform::ChannelId channel) override;
  bool playing(platform::ChannelId channel) const override;
  void stopAll() override;

 private:
  LogFn log_;
  bool available_ = false;
  bool decodeHere(int id, const std::string& name, const std::string& encoded);

  std::map<std::string, int> sounds_;  // name -> id of its buffer in the page
  std::map<int, std::pair<std::string, std::string>>
      pending_;  // id -> name, encoded, while the browser decodes
  int nextSound_ = 0;
  platform::ChannelId nextChannel_ = 0;
};

}  // namespace web
