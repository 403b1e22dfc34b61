// Recording, silent sound facility for tests.
#include "backends/headless/recording_audio.h"

#include <algorithm>
#include <utility>

namespace headless {

// Keeps two independent lists in place of playback: play adds to the name log and opens a channel,
// stop and stopAll remove channels and leave the log alone, and takePlayed empties the log and
// leaves the channels alone.
bool RecordingAudio::load(const std::string& name, const std::string& encoded) {
  if (encoded.empty()) return false;
  loaded_.insert(name);
  return true;
}

platform::ChannelId RecordingAudio::play(const std::string& name, int loops) {
  played_.push_back(name);
  // Raised before use, so the first id is 1 and the default id 0 matches no channel.
  channels_.push_back({++next_, name, loops});
  return next_;
}

void RecordingAudio::stop(platform::ChannelId channel) {
  std::erase_if(channels_, [channel](const Channel& c) { return c.id == channel; });
}

bool RecordingAudio::playing(platform::ChannelId channel) const {
  return std::any_of(channels_.begin(), channels_.end(),
                     [channel](const Channel& c) { return c.id == channel; });
}

void RecordingAudio::stopAll() {
  channels_.clear();
  ++stopAllCount_;
}

std::vector<std::string> RecordingAudio::takePlayed() {
  return std::exchange(played_, {});
}

}  // namespace headless
