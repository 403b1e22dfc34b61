// clockmaker --record: the desktop's player events fed to the play-script recorder.
#pragma once

#include "backends/desktop/desktop_app.h"
#include "driver/recorder.h"

namespace app {

inline desktop::PlayerWatch recordInto(driver::Recorder& r) {
  desktop::PlayerWatch w;
  w.pointer = [&r](rt::Vec2 at, bool down, std::uint64_t ticks) {
    if (down) {
      r.pointerDown(at.x, at.y, ticks);
    } else {
      r.pointerUp(at.x, at.y, ticks);
    }
  };
  w.key = [&r](const std::string& name, std::uint64_t ticks) { r.key(name, ticks); };
  w.focus = [&r](bool front, std::uint64_t ticks) {
    if (front) {
      r.comeBack(ticks);
    } else {
      r.leave(ticks);
    }
  };
  return w;
}

}  // namespace app
