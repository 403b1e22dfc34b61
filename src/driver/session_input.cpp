// Pointer commands: real pointer events at a clip's centre or a stage point,
// going through hit-testing as a player's taps do.
#include "driver/path.h"
#include "driver/session.h"

namespace driver {

void Session::pointer(rt::PointerEvent::Kind kind, rt::Vec2 at) {
  rt::Runtime& rt = host_.runtime();
  rt.pushPointer(rt::PointerEvent{kind, at});
  rt.processInput();
}

bool Session::pressClip(const std::string& path, bool thenRelease, std::string* error) {
  rt::Clip* c = resolvePath(host_.runtime().root(), path, error);
  if (c == nullptr) return false;
  std::string why;
  if (!shownOnStage(*c, &why)) {
    *error = "cannot tap " + path + ": " + why;
    return false;
  }
  const rt::Rect bounds = c->stageBounds();
  if (bounds.empty()) {
    *error = "cannot tap " + path + ": it draws nothing (empty bounds)";
    return false;
  }
  const rt::Vec2 at = bounds.centre();
  pointer(rt::PointerEvent::Kind::Down, at);
  if (thenRelease) pointer(rt::PointerEvent::Kind::Up, at);
  return true;
}

}  // namespace driver
