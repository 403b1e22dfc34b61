// Pointer commands: real pointer events where a player would aim at a clip, or
// at a stage point, going through hit-testing as a player's taps do.
#include <algorithm>
#include <cmath>
#include <vector>

#include "driver/path.h"
#include "driver/session.h"

namespace driver {

namespace {

// Spacing of the points tried when a clip's centre is covered.
constexpr double kAimStep = 2;

// The inventory bar: six slots to a page of 390 stage px, ten pages; a scroll
// takes half a second.
constexpr int kSlotsPerPage = 6;
constexpr double kBarPage = 390;
constexpr int kBarPages = 10;
constexpr std::int64_t kScrollPollMs = 50;
constexpr std::int64_t kScrollWaitMs = 3000;

// Whether a pointer at p reaches the clip: the hit test gives it to the clip or
// to a clip inside it.
bool reaches(const rt::Runtime& rt, const rt::Clip& clip, rt::Vec2 p) {
  for (const rt::Clip* c = rt.hitTarget(p); c != nullptr; c = c->parent())
    if (c == &clip) return true;
  return false;
}

// The centre of the clip's visible bounds when a tap there reaches it;
// otherwise the nearest point of its visible area that does; when none does,
// the centre (and what lies on top takes the tap, as it would take a player's).
rt::Vec2 aimAt(const rt::Runtime& rt, const rt::Clip& clip, rt::Rect b) {
  const double w = rt.art().stageWidth, h = rt.art().stageHeight;
  b = {std::max(b.x0, 0.0), std::max(b.y0, 0.0), std::min(b.x1, w), std::min(b.y1, h)};
  if (b.empty()) return clip.stageBounds().centre();
  const rt::Vec2 centre = b.centre();
  if (reaches(rt, clip, centre)) return centre;
  std::vector<rt::Vec2> points;
  for (double y = b.y0; y <= b.y1; y += kAimStep)
    for (double x = b.x0; x <= b.x1; x += kAimStep) points.push_back({x, y});
  std::stable_sort(points.begin(), points.end(), [centre](rt::Vec2 a, rt::Vec2 q) {
    return std::hypot(a.x - centre.x, a.y - centre.y) < std::hypot(q.x - centre.x, q.y - centre.y);
  });
  for (rt::Vec2 p : points)
    if (reaches(rt, clip, p)) return p;
  return centre;
}

// The first place where two dumps differ ("" when they are equal).
std::string firstDifference(const nlohmann::json& a, const nlohmann::json& b, const std::string& at) {
  if (a.type() != b.type()) return at.empty() ? "the top" : at;
  if (a.is_object()) {
    for (const auto& [k, v] : a.items()) {
      const std::string here = at.empty() ? k : at + "." + k;
      if (!b.contains(k)) return here;
      if (std::string d = firstDifference(v, b[k], here); !d.empty()) return d;
    }
    for (const auto& [k, v] : b.items())
      if (!a.contains(k)) return at.empty() ? k : at + "." + k;
    return "";
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return at + ".length";
    for (std::size_t i = 0; i < a.size(); ++i)
      if (std::string d = firstDifference(a[i], b[i], at + "[" + std::to_string(i) + "]"); !d.empty())
        return d;
    return "";
  }
  return a == b ? "" : at;
}

}  // namespace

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
  const rt::Vec2 at = aimAt(host_.runtime(), *c, bounds);
  pointer(rt::PointerEvent::Kind::Down, at);
  if (thenRelease) pointer(rt::PointerEvent::Kind::Up, at);
  return true;
}

bool Session::selectItem(int id, std::string* error) {
  rt::Runtime& rt = host_.runtime();
  const nlohmann::json order = host_.dump()["MyVar"]["array"];
  int at = -1;
  for (std::size_t i = 0; i < order.size(); ++i)
    if (order[i] == id) at = static_cast<int>(i);
  if (at < 0) {
    *error =
        "cannot select item " + std::to_string(id) + ": it is not held (the bar holds " + order.dump() + ")";
    return false;
  }
  rt::Clip* content = resolvePath(rt.root(), "pannals/content", error);
  if (content == nullptr) return false;
  // The bar shows one page of its column at a time; its arrows move a page.
  const int page = at / kSlotsPerPage;
  for (int step = 0; step < kBarPages; ++step) {
    const int shown = static_cast<int>(std::lround(-content->y / kBarPage));
    if (shown == page) break;
    if (!pressClip(shown < page ? "pannals/Up_Arr" : "pannals/Down_Arr", true, error)) return false;
    // The scroll runs under the input lock: wait until it is over.
    for (std::int64_t waited = 0; !rt.root()->mouseEnabled && waited < kScrollWaitMs; waited += kScrollPollMs)
      rt.advanceMs(kScrollPollMs);
  }
  const std::string path = "pannals/content/md" + std::to_string(id);
  rt::Clip* icon = resolvePath(rt.root(), path, error);
  if (icon == nullptr) return false;
  if (icon->currentFrame() == 2) return true;  // already selected
  return pressClip(path, false, error);
}

// The hint dialog opened as a player opens it (unless it is open), then its
// answer "Just a nudge". A nudge changes nothing of the game: when the dialog
// was closed before, the state is as it was, field for field, but for the
// music's channel (the dialog stops the music, and it starts again as on No).
bool Session::nudge(std::string* error) {
  rt::Clip* dialog = resolvePath(host_.runtime().root(), "watch_vid", error);
  if (dialog == nullptr) return false;
  const bool wasOpen = dialog->visible;
  auto state = [this] {
    nlohmann::json d = host_.dump();
    if (d.contains("Ads") && d["Ads"].is_object()) d["Ads"].erase("bgChannel");
    return d;
  };
  const nlohmann::json before = state();
  if (!wasOpen && !pressClip("walk_btn", true, error)) return false;
  if (!pressClip("watch_vid/nudge_Btn", true, error)) return false;
  if (wasOpen) return true;
  const std::string changed = firstDifference(before, state(), "");
  if (!changed.empty()) {
    *error = "nudge: the state changed at " + changed;
    return false;
  }
  return true;
}

}  // namespace driver
