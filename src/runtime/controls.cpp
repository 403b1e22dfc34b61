// Finding the live controls and where a press reaches each of them.
#include "runtime/controls.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

// Measures where presses reach each control by sampling the stage on a grid. `collect` walks the
// visible tree once, listing the clips with handlers and the rectangle each subtree covers.
// `liveControls` then lays a grid of cells over the on-stage part of each candidate and asks
// `actedOn` which clip a press at each cell centre would act on. `controlsBelow` uses those cells
// to list the controls that offer no solid block of a given size.
bool shownOnStage(const Clip& c) {
  for (const Clip* p = &c; p; p = p->parent())
    if (!p->visible) return false;
  return true;
}

using Reach = std::unordered_map<const Clip*, Rect>;

// The visible clips holding a handler, and for every visible clip the stage
// rectangle of its subtree's drawing and hit shapes.
Rect collect(Clip& c, std::vector<Clip*>& out, Reach& reach) {
  // A hidden clip ends the walk, so neither it nor its descendants get an entry in `reach`.
  if (!c.visible) return {};
  if (c.hasAnyHandler()) out.push_back(&c);
  Rect r = c.stageBounds();
  // A hit area can extend beyond the drawing, so it is added separately to the stage bounds.
  if (c.cls().hitArea) r.add(c.stageTransform().apply(*c.cls().hitArea));
  for (const auto& k : c.children()) r.add(collect(*k, out, reach));
  reach[&c] = r;
  return r;
}

// The clip a press at p acts on: the nearest one holding a handler above the
// hit target (the press also goes on to further ancestors with handlers).
const Clip* actedOn(const Runtime& rt, const Reach& reach, Vec2 p) {
  for (const Clip* c = rt.hitTarget(p, &reach); c; c = c->parent())
    if (c->hasAnyHandler()) return c;
  return nullptr;
}

}  // namespace

int LiveControl::reachedCells() const {
  return static_cast<int>(std::count(reached.begin(), reached.end(), 1));
}

bool LiveControl::reachesBlock(double w, double h) const {
  // Sizes are rounded up to whole cells: a width of 50 with a step of 8 needs 7 cells, as 6 would
  // cover only 48.
  const int kw = static_cast<int>(std::ceil(w / step));
  const int kh = static_cast<int>(std::ceil(h / step));
  if (kw > columns || kh > rows || kw <= 0 || kh <= 0) return false;
  // Summed-area table over the reached cells.
  const int W = columns + 1;
  // Entry (x, y) counts the reached cells above row y and left of column x. The extra row and
  // column of zeros spare the edges a special case.
  std::vector<int> sum(static_cast<std::size_t>(W * (rows + 1)), 0);
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns; ++x)
      sum[static_cast<std::size_t>((y + 1) * W + x + 1)] =
          reached[static_cast<std::size_t>(y * columns + x)] + sum[static_cast<std::size_t>(y * W + x + 1)] +
          sum[static_cast<std::size_t>((y + 1) * W + x)] - sum[static_cast<std::size_t>(y * W + x)];
  const auto at = [&](int x, int y) { return sum[static_cast<std::size_t>(y * W + x)]; };
  for (int y = 0; y + kh <= rows; ++y)
    for (int x = 0; x + kw <= columns; ++x)
      if (at(x + kw, y + kh) - at(x, y + kh) - at(x + kw, y) + at(x, y) == kw * kh) return true;
  return false;
}

std::string LiveControl::describe() const {
  const auto n = [](double v) { return std::to_string(static_cast<int>(std::lround(v))); };
  if (reach.empty()) return "no reach";
  // This is the rectangle around all the reached cells, so it may include gaps where presses go
  // elsewhere.
  return "reached over " + n(reach.width()) + "x" + n(reach.height()) + " at (" + n(reach.x0) + ", " +
         n(reach.y0) + ")";
}

std::vector<LiveControl> liveControls(const Runtime& rt, double step) {
  std::vector<LiveControl> out;
  Clip* root = rt.root();
  if (!root || step <= 0) return out;
  std::vector<Clip*> candidates;
  Reach reach;
  collect(*root, candidates, reach);
  const Rect stage{0, 0, static_cast<double>(rt.art().stageWidth), static_cast<double>(rt.art().stageHeight)};
  for (Clip* c : candidates) {
    if (!shownOnStage(*c)) continue;
    Rect a = reach[c];
    if (a.empty()) continue;
    a = Rect{std::max(a.x0, stage.x0), std::max(a.y0, stage.y0), std::min(a.x1, stage.x1),
             std::min(a.y1, stage.y1)};
    if (a.empty()) continue;
    LiveControl lc;
    lc.clip = c;
    lc.area = a;
    lc.step = step;
    // Samples lie at cell centres: an area starting at 100 with a step of 4 is first probed at
    // 102.
    lc.origin = {a.x0 + step / 2, a.y0 + step / 2};
    // Only whole cells are counted, with at least one: a width of 30 with a step of 8 gives 3
    // columns, and a width of 5 still gives 1.
    lc.columns = std::max(1, static_cast<int>(std::floor(a.width() / step)));
    lc.rows = std::max(1, static_cast<int>(std::floor(a.height() / step)));
    lc.reached.assign(static_cast<std::size_t>(lc.columns * lc.rows), 0);
    for (int y = 0; y < lc.rows; ++y)
      for (int x = 0; x < lc.columns; ++x) {
        const Vec2 p{lc.origin.x + x * step, lc.origin.y + y * step};
        // A cell counts only if this very clip takes the press first, so parts under another
        // control, or over a descendant with its own handler, stay 0.
        if (actedOn(rt, reach, p) != c) continue;
        lc.reached[static_cast<std::size_t>(y * lc.columns + x)] = 1;
        lc.reach.add(Rect{p.x - step / 2, p.y - step / 2, p.x + step / 2, p.y + step / 2});
      }
    // A control with no reached cell is dropped, so `controlsBelow` does not list it either.
    if (!lc.reach.empty()) out.push_back(std::move(lc));
  }
  return out;
}

std::vector<int> outlineGaps(const Runtime& rt, const std::vector<LiveControl>& controls) {
  std::vector<int> out(controls.size(), 0);
  Clip* root = rt.root();
  if (!root) return out;
  std::vector<Clip*> ignored;
  Reach reach;
  collect(*root, ignored, reach);
  const auto topOf = [](const Clip* c) {
    while (c->parent() && c->parent()->parent()) c = c->parent();
    return c;
  };
  // A point counts a few pixels inside the outline: the soft edge of a stroke
  // or a shadow is not a gap a finger finds.
  constexpr double kEdge = 3;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const LiveControl& c = controls[i];
    if (c.reach.empty()) continue;
    // The outline is the picture's own box, turned with it.
    const Rect own = c.clip->localBounds();
    const Affine toLocal = c.clip->stageTransform().inverse();
    const auto inside = [&](double x, double y) {
      for (const Vec2 d : {Vec2{0, 0}, Vec2{-kEdge, 0}, Vec2{kEdge, 0}, Vec2{0, -kEdge}, Vec2{0, kEdge}})
        if (!own.contains(toLocal.apply(Vec2{x + d.x, y + d.y}))) return false;
      return true;
    };
    const Clip* top = topOf(c.clip);
    for (double y = c.reach.y0 + c.step / 2; y < c.reach.y1; y += c.step)
      for (double x = c.reach.x0 + c.step / 2; x < c.reach.x1; x += c.step) {
        // The grid of the reach itself: a point the control takes is no gap.
        const long col = std::lround((x - c.origin.x) / c.step), row = std::lround((y - c.origin.y) / c.step);
        if (col >= 0 && row >= 0 && col < c.columns && row < c.rows &&
            c.reached[static_cast<std::size_t>(row * c.columns + col)])
          continue;
        if (!inside(x, y)) continue;
        const Clip* hit = rt.hitTarget({x, y}, &reach);
        bool acted = false;
        for (const Clip* h = hit; h && !acted; h = h->parent()) acted = h->hasAnyHandler();
        // Taken by another control, or covered by what lies outside the control's
        // part of the stage (the top bar's clock over a picture under it).
        if (!acted && !(hit && topOf(hit) != top)) ++out[i];
      }
  }
  return out;
}

std::vector<std::string> controlsBelow(const Runtime& rt, double w, double h, double step) {
  std::vector<std::string> out;
  for (const LiveControl& c : liveControls(rt, step))
    if (!c.reachesBlock(w, h))
      out.push_back(clipPath(*c.clip) + " (" + c.clip->className() + "): " + c.describe());
  return out;
}

std::string clipPath(const Clip& c) {
  std::string path;
  // Stops before the root, so the root itself gives an empty path. Parts are put in front while
  // climbing, and a clip without a name shows its class instead.
  for (const Clip* p = &c; p && p->parent(); p = p->parent()) {
    const std::string part = p->name().empty() ? p->className() : p->name();
    path = path.empty() ? part : part + "/" + path;
  }
  return path;
}

}  // namespace rt
