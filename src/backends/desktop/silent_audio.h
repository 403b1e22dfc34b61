// A sound facility that plays nothing: what the desktop falls back on without an audio device.
#pragma once

#include <set>
#include <string>

#include "platform/audio.h"

namespace desktop {

// Sounds played once are over at once; looping sounds count as playing until
// they are stopped.
class SilentAudio : public platform::Audio {
 public:
  bool load(const std::string& name, const std::string& encoded) override;
  platform::ChannelId play(const std::string& name, int loops) override;
  void stop(platform::ChannelId channel) override { looping_.erase(channel); }
  bool playing(platform::ChannelId channel) const override { return looping_.count(channel) != 0; }
  void stopAll() override { looping_.clear(); }

 private:
  std::set<std::string> loaded_;
  std::set<platform::ChannelId> looping_;
  platform::ChannelId next_ = 0;
};

}  // namespace desktop
