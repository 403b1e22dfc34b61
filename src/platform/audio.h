// Sound facility: library sounds by name, played once or looping; stop all.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

using ChannelId = std::uint64_t;  // 0 = none

class Audio {
 public:
  virtual ~Audio() = default;
  // Registers a sound's encoded data (an OGG Vorbis file) under its library name.
  virtual bool load(const std::string& name, const std::string& encoded) = 0;
  // Starts the sound; loops = 0 plays it once, -1 loops without end.
  virtual ChannelId play(const std::string& name, int loops) = 0;
  virtual void stop(ChannelId channel) = 0;
  virtual bool playing(ChannelId channel) const = 0;
  virtual void stopAll() = 0;
};

}  // namespace platform
