// Silent sound facility for the desktop.
#include "backends/desktop/silent_audio.h"

namespace desktop {

// Keeps track of loaded names and looping channels without making sound; the encoded bytes are
// only checked for being non-empty.
bool SilentAudio::load(const std::string& name, const std::string& encoded) {
  if (encoded.empty()) return false;
  loaded_.insert(name);
  return true;
}

platform::ChannelId SilentAudio::play(const std::string& name, int loops) {
  if (!loaded_.count(name)) return 0;
  // Counting starts at 1, which leaves 0 to mean that nothing was played.
  const platform::ChannelId id = ++next_;
  if (loops != 0) looping_.insert(id);
  return id;
}

}  // namespace desktop
