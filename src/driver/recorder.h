// Writes what a player does as a play script that the headless driver replays
// to the same state: `clockmaker --record FILE` on the desktop.
//
// Every event is given with the number of frame ticks the game had run when it
// received it. The script's waits are the virtual time between events, chosen
// so the replay has run exactly as many ticks at each of them (a pointer event
// is handled at the start of a tick, so it counts the ticks before that one).
// A press and release in the same tick at the same point is a `tapat`; a
// press held over frames is `pressat` ... `releaseat`.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace driver {

class Recorder {
 public:
  void pointerDown(double x, double y, std::uint64_t ticks);
  void pointerUp(double x, double y, std::uint64_t ticks);
  void key(const std::string& name, std::uint64_t ticks);
  void leave(std::uint64_t ticks);
  void comeBack(std::uint64_t ticks);
  void network(bool on, std::uint64_t ticks);

  // The whole script: the events, the wait up to `ticks`, then one `expect`
  // line for every field of the dump (each element of a list, and its length)
  // but those named in `leaveOut` ("Ads.cur_app_id").
  std::string finish(std::uint64_t ticks, const nlohmann::json& dump,
                     const std::vector<std::string>& leaveOut = {});

 private:
  void waitUntil(std::uint64_t ticks);
  void flushPress();
  void line(std::string text) { lines_.push_back(std::move(text)); }

  std::vector<std::string> lines_;
  std::int64_t replayUs_ = 0;  // the replay's clock, moved by the waits written so far
  struct Press {
    double x, y;
    std::uint64_t ticks;
  };
  std::optional<Press> press_;  // a press not yet known to be a tap
};

// The fields that say which video-ad service the platform offers rather than
// what the player did: the desktop has none, the headless driver a recording
// one, so a recording leaves them out.
inline const std::vector<std::string>& platformFields() {
  static const std::vector<std::string> f = {"Ads.cur_app_id", "Ads.cur_video_zone"};
  return f;
}

// The shortest text that reads back as exactly this number.
std::string exactNumber(double v);

}  // namespace driver
