// The recorder of play scripts.
#include "driver/recorder.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "driver/keys.h"
#include "runtime/runtime.h"

namespace driver {

// Builds a play script from the player's events while tracking the clock of its future replay.
// Each event brings that clock to its own tick through waitUntil before its line is written, so
// events must arrive in tick order. A press is held back in press_ until the next event shows
// whether it was a tap, and is otherwise written out first. finish adds the state reached as
// expect lines.
std::string exactNumber(double v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

void Recorder::waitUntil(std::uint64_t ticks) {
  // The replay must have run `ticks` ticks, and not one more.
  const std::int64_t due = rt::Runtime::tickTimeUs(ticks);
  // Events of the same tick need no second wait and follow each other directly.
  if (replayUs_ >= due) return;
  // Rounds up to whole milliseconds, as the script has no smaller unit. With the clock at 0 and
  // due at 16667, ms is 17 and the clock moves to 17000; the next wait starts from there, so the
  // rounding doesn't add up.
  const std::int64_t ms = (due - replayUs_ + 999) / 1000;
  replayUs_ += ms * 1000;
  line("wait " + std::to_string(ms));
}

void Recorder::flushPress() {
  if (!press_) return;
  // Uses the tick of the press itself, not that of the event that forced it out.
  waitUntil(press_->ticks);
  line("pressat " + exactNumber(press_->x) + " " + exactNumber(press_->y));
  press_.reset();
}

void Recorder::pointerDown(double x, double y, std::uint64_t ticks) {
  // A second press without a release writes the first one out instead of overwriting it.
  flushPress();
  press_ = Press{x, y, ticks};
}

void Recorder::pointerUp(double x, double y, std::uint64_t ticks) {
  // The coordinates must be exactly equal; the slightest move or a later tick gives pressat and
  // releaseat.
  if (press_ && press_->ticks == ticks && press_->x == x && press_->y == y) {
    waitUntil(ticks);
    line("tapat " + exactNumber(x) + " " + exactNumber(y));
    // The tap stands for the press as well, so it must not be flushed later.
    press_.reset();
    return;
  }
  flushPress();
  waitUntil(ticks);
  line("releaseat " + exactNumber(x) + " " + exactNumber(y));
}

void Recorder::key(const std::string& name, std::uint64_t ticks) {
  flushPress();
  waitUntil(ticks);
  // By the driver's name for the key; a key the game gives no meaning of its
  // own (it saves, as for every key) is written as "other".
  line("key " + scriptKeyName(name));
}

void Recorder::leave(std::uint64_t ticks) {
  flushPress();
  waitUntil(ticks);
  line("deactivate");
}

void Recorder::comeBack(std::uint64_t ticks) {
  flushPress();
  waitUntil(ticks);
  line("activate");
}

void Recorder::network(bool on, std::uint64_t ticks) {
  flushPress();
  waitUntil(ticks);
  line(on ? "network on" : "network off");
}

namespace {

// A list [4,7] gives .length == 2, [0] == 4 and [1] == 7. Elements that are lists or objects
// themselves count only in the length.
void expectLines(const std::string& left, const nlohmann::json& v, std::vector<std::string>& out) {
  if (v.is_array()) {
    out.push_back("expect " + left + ".length == " + std::to_string(v.size()));
    for (std::size_t i = 0; i < v.size(); ++i)
      if (!v[i].is_structured()) expectLines(left + "[" + std::to_string(i) + "]", v[i], out);
    return;
  }
  if (v.is_object()) return;  // no field of the state is an object
  if (v.is_number_float()) {
    out.push_back("expect " + left + " == " + exactNumber(v.get<double>()));
    return;
  }
  // dump() writes JSON, which puts quotes and escapes around texts and leaves true, false and null
  // bare.
  out.push_back("expect " + left + " == " + v.dump());
}

}  // namespace

std::string Recorder::finish(std::uint64_t ticks, const nlohmann::json& dump,
                             const std::vector<std::string>& leaveOut) {
  flushPress();
  waitUntil(ticks);
  std::ostringstream s;
  s << "# Recorded on the desktop by clockmaker --record: what the player did, then\n"
       "# the state the game reached. clockmaker --headless --script FILE replays it.\n";
  for (const auto& l : lines_) s << l << "\n";
  s << "# The state reached.\n";
  std::vector<std::string> expects;
  for (const char* part : {"MyVar", "Ads"})
    if (dump.contains(part))
      for (const auto& [field, value] : dump[part].items()) {
        const std::string left = std::string(part) + "." + field;
        // Matches the whole "Part.field" name before a list is expanded, so one entry drops its
        // length and elements too.
        if (std::find(leaveOut.begin(), leaveOut.end(), left) == leaveOut.end())
          expectLines(left, value, expects);
      }
  for (const auto& l : expects) s << l << "\n";
  return s.str();
}

}  // namespace driver
