// A silent sound facility for tests that records which sounds were started.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace headless {

class RecordingAudio : public platform::Audio {
 public:
  struct Channel {
    platform::ChannelId id = 0;
    std::string name;
    int loops = 0;
  };

  // Keeps the name only; the data is not decoded. Empty data is refused.
  bool load(const std::string& name, const std::string& encoded) override;
  // Records the name (loaded or not) and opens a channel. There is no clock
  // here, so a channel plays until it is stopped or finish() is called.
  platform::ChannelId play(const std::string& name, int loops) override;
  void stop(platform::ChannelId channel) override;
  bool playing(platform::ChannelId channel) const override;
  void stopAll() override;

  // ---- for tests ----
  // Names started since the last call, in order.
  std::vector<std::string> takePlayed();
  const std::vector<std::string>& played() const { return played_; }
  // The channels still playing, oldest first.
  const std::vector<Channel>& channels() const { return channels_; }
  // Ends a channel as if its sound had played out.
  void finish(platform::ChannelId channel) { stop(channel); }
  bool loaded(const std::string& name) const { return loaded_.count(name) != 0; }
  int stopAllCount() const { return stopAllCount_; }

 private:
  std::set<std::string> loaded_;
  std::vector<std::string> played_;
  std::vector<Channel> channels_;
  platform::ChannelId next_ = 0;
  int stopAllCount_ = 0;
};

}  // namespace headless
