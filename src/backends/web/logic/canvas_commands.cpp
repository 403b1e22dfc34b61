// Recording the stage's drawing into the flat command list the page replays.
#include "backends/web/logic/canvas_commands.h"

#include <algorithm>
#include <cmath>

namespace web {

namespace {

// NaN becomes 0, so the page never sees a value Canvas 2D would reject.
double clamp01(double v) {
  // Any comparison with NaN is false, which is what sends it to 0; positive infinity becomes 1.
  return v >= 0 ? std::min(v, 1.0) : 0.0;
}

bool finite(const rt::Affine& m) {
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
         std::isfinite(m.tx) && std::isfinite(m.ty);
}

// Round leaves the switch and shares the final return, which also covers a value outside the enum.
double capOf(rt::StrokeStyle::Cap c) {
  switch (c) {
    case rt::StrokeStyle::Cap::Butt:
      return CanvasCommands::CapButt;
    case rt::StrokeStyle::Cap::Square:
      return CanvasCommands::CapSquare;
    case rt::StrokeStyle::Cap::Round:
      break;
  }
  return CanvasCommands::CapRound;
}

double joinOf(rt::StrokeStyle::Join j) {
  switch (j) {
    case rt::StrokeStyle::Join::Miter:
      return CanvasCommands::JoinMiter;
    case rt::StrokeStyle::Join::Bevel:
      return CanvasCommands::JoinBevel;
    case rt::StrokeStyle::Join::Round:
      break;
  }
  return CanvasCommands::JoinRound;
}

bool finite(rt::Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

// A gradient with no extent paints its last colour everywhere (it is padded
// out from a line or circle of no size); Canvas 2D would paint nothing, and it
// refuses points that are not finite.
bool degenerate(const rt::Paint& p) {
  switch (p.kind) {
    case rt::Paint::Kind::Linear:
      return !finite(p.p0) || !finite(p.p1) || (p.p0.x == p.p1.x && p.p0.y == p.p1.y);
    case rt::Paint::Kind::Radial:
      // Written as a negated comparison so that a NaN radius counts as degenerate too.
      return !finite(p.p0) || !(p.radius > 0) || !std::isfinite(p.radius);
    case rt::Paint::Kind::Solid:
      break;
  }
  return false;
}

}  // namespace

// Sizes are raised to at least 1, so the stage scale never becomes 0. The new scale is worked out
// by the next beginFrame or beginPartialFrame, so the size is to be set before those.
void CanvasCommands::setPixelSize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  layers_.clear();  // kept images are in pixels of the old size
}

// Starts a full redraw. The scale maps stage units to canvas pixels: a canvas 1600 wide for a
// stage of 800 gives sx_ = 2. The closing setTransform sets full_ and drawable_ afresh, so nothing
// carries over from the last frame's transform.
void CanvasCommands::beginFrame(int stageWidth, int stageHeight, rt::Color background) {
  cmds_.clear();
  recording_.clear();
  sx_ = stageWidth > 0 ? static_cast<double>(width_) / stageWidth : 1.0;
  sy_ = stageHeight > 0 ? static_cast<double>(height_) / stageHeight : 1.0;
  cmds_.insert(cmds_.end(),
               {static_cast<double>(Begin), static_cast<double>(width_), static_cast<double>(height_)});
  putColor(background, 1.0);
  setTransform(rt::Affine{});
}

void CanvasCommands::beginPartialFrame(int stageWidth, int stageHeight, rt::Color background,
                                       const std::vector<rt::Rect>& damage) {
  cmds_.clear();
  recording_.clear();
  sx_ = stageWidth > 0 ? static_cast<double>(width_) / stageWidth : 1.0;
  sy_ = stageHeight > 0 ? static_cast<double>(height_) / stageHeight : 1.0;
  cmds_.insert(cmds_.end(),
               {static_cast<double>(Partial), static_cast<double>(width_), static_cast<double>(height_)});
  putColor(background, 1.0);
  // The number of rectangles comes before them but is known only after the empty ones are skipped,
  // so a 0 holds its place. An index is kept because the inserts may move the vector's memory.
  const std::size_t count = cmds_.size();
  cmds_.push_back(0);
  double n = 0;
  for (const rt::Rect& d : damage) {
    const PixelRect p = toPixels(d);
    if (p.w <= 0 || p.h <= 0) continue;
    cmds_.insert(cmds_.end(), {p.x, p.y, p.w, p.h});
    ++n;
  }
  cmds_[count] = n;
  setTransform(rt::Affine{});
}

CanvasCommands::PixelRect CanvasCommands::toPixels(const rt::Rect& r) const {
  if (r.empty()) return {};
  // Bounds that are not finite count as the whole canvas, which draws too much rather than too
  // little.
  if (!std::isfinite(r.x0) || !std::isfinite(r.y0) || !std::isfinite(r.x1) || !std::isfinite(r.y1))
    return {0, 0, static_cast<double>(width_), static_cast<double>(height_)};
  const double w = width_, h = height_;
  const double x0 = std::clamp(std::floor(r.x0 * sx_), 0.0, w);
  const double y0 = std::clamp(std::floor(r.y0 * sy_), 0.0, h);
  const double x1 = std::clamp(std::ceil(r.x1 * sx_), 0.0, w);
  const double y1 = std::clamp(std::ceil(r.y1 * sy_), 0.0, h);
  return {x0, y0, x1 - x0, y1 - y0};
}

void CanvasCommands::setTransform(const rt::Affine& m) {
  // The stage scale is included here, so the page receives transforms straight to canvas pixels.
  const rt::Affine full = rt::Affine::scale(sx_, sy_) * m;
  drawable_ = finite(full) && full.invertible();
  if (!drawable_) return;  // nothing is drawn until a usable transform comes
  full_ = full;
  cmds_.insert(cmds_.end(),
               {static_cast<double>(Transform), full.a, full.b, full.c, full.d, full.tx, full.ty});
}

void CanvasCommands::fillPath(const rt::Path& path, const rt::Paint& paint, double alpha, bool evenOdd) {
  // Tested before anything is written, so a skipped path leaves no partial command; the negated
  // comparison also turns away a NaN alpha.
  if (!(alpha > 0) || !drawable_ || path.empty()) return;
  cmds_.insert(cmds_.end(), {static_cast<double>(Fill), evenOdd ? 1.0 : 0.0});
  putPaint(paint, clamp01(alpha));
  putPath(path);
}

void CanvasCommands::strokePath(const rt::Path& path, const rt::StrokeStyle& style, double alpha) {
  if (!(alpha > 0) || !drawable_ || path.empty()) return;
  double width = style.width;
  if (!(width > 0)) {
    // Width 0 is a hairline: one canvas pixel whatever the scale.
    const rt::Affine inv = full_.inverse();
    // The length that one pixel along x has in the path's own units. At a scale of 4 the inverse
    // has a = 0.25 and b = 0, so the width is 0.25 and is drawn one pixel wide.
    width = std::hypot(inv.a, inv.b);
  }
  cmds_.insert(cmds_.end(), {static_cast<double>(Stroke), width, capOf(style.cap), joinOf(style.join)});
  putPaint(style.paint, clamp01(alpha));
  putPath(path);
}

// Closes layers still open, then forgets those not used in this frame, so a later beginLayer with
// such a key records it anew. The marks of the others are cleared for the next frame before the
// list is handed over.
void CanvasCommands::endFrame() {
  while (!recording_.empty()) endLayer();
  for (auto it = layers_.begin(); it != layers_.end();) {
    if (!it->second.used) {
      it = layers_.erase(it);
      continue;
    }
    it->second.used = false;
    ++it;
  }
  present(cmds_.data(), cmds_.size());
}

bool CanvasCommands::beginLayer(std::uint64_t key, std::uint64_t signature) {
  // The huge bounds are clamped by toPixels to the whole canvas.
  return beginLayerIn(key, signature, rt::Rect{-1e9, -1e9, 1e9, 1e9});
}

// Returns false when the kept layer still fits its signature and a command to draw it has been
// written; the caller then neither draws the content nor ends the layer. On true it must draw the
// content and finish with endLayer or endLayerUnseen.
bool CanvasCommands::beginLayerIn(std::uint64_t key, std::uint64_t signature, const rt::Rect& stageBounds) {
  const double k = static_cast<double>(key);
  auto it = layers_.find(key);
  if (it != layers_.end() && it->second.signature == signature) {
    it->second.used = true;
    cmds_.insert(cmds_.end(), {static_cast<double>(LayerDraw), k});
    return false;
  }
  PixelRect p = toPixels(stageBounds);
  // A layer outside the canvas still gets a size of one pixel, never zero.
  p.w = std::max(1.0, p.w);
  p.h = std::max(1.0, p.h);
  layers_[key] = Layer{signature, true};
  // The content sets transforms of its own, so the outer one is put aside; a stack lets layers
  // nest.
  recording_.push_back(Saved{key, full_, drawable_});
  cmds_.insert(cmds_.end(), {static_cast<double>(LayerBegin), k, p.x, p.y, p.w, p.h});
  return true;
}

// Marks layers as used without drawing them, so endFrame does not drop them. Unknown keys are
// skipped, and a key given twice writes one command.
void CanvasCommands::keepLayers(const std::vector<std::uint64_t>& keys) {
  for (std::uint64_t key : keys) {
    auto it = layers_.find(key);
    if (it == layers_.end() || it->second.used) continue;
    it->second.used = true;
    cmds_.insert(cmds_.end(), {static_cast<double>(LayerKeep), static_cast<double>(key)});
  }
}

void CanvasCommands::endLayer() {
  if (recording_.empty()) return;
  // Only the recorder's copy of the transform is put back; no Transform command is written.
  full_ = recording_.back().full;
  drawable_ = recording_.back().drawable;
  recording_.pop_back();
  cmds_.push_back(LayerEnd);
}

// Same bookkeeping as endLayer, but the list gets LayerStore instead of LayerEnd.
void CanvasCommands::endLayerUnseen() {
  if (recording_.empty()) return;
  full_ = recording_.back().full;
  drawable_ = recording_.back().drawable;
  recording_.pop_back();
  cmds_.push_back(LayerStore);
}

void CanvasCommands::putColor(const rt::Color& c, double alpha) {
  cmds_.insert(cmds_.end(), {clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a * alpha)});
}

void CanvasCommands::putPaint(const rt::Paint& paint, double alpha) {
  if (paint.kind == rt::Paint::Kind::Solid || degenerate(paint)) {
    cmds_.push_back(Solid);
    if (paint.kind == rt::Paint::Kind::Solid) {
      putColor(paint.color, alpha);
    } else if (paint.stops.empty()) {
      // With no stops there is no last colour, so transparent black is written.
      putColor(rt::Color{0, 0, 0, 0}, alpha);
    } else {
      // The last colour is the one with the greatest offset, wherever it stands in the list:
      // offsets 0, 1, 0.5 give the second.
      const auto last = std::max_element(paint.stops.begin(), paint.stops.end(),
                                         [](const auto& x, const auto& y) { return x.offset < y.offset; });
      putColor(last->color, alpha);
    }
    return;
  }
  if (paint.kind == rt::Paint::Kind::Linear) {
    cmds_.insert(cmds_.end(), {static_cast<double>(Linear), paint.p0.x, paint.p0.y, paint.p1.x, paint.p1.y});
  } else {
    cmds_.insert(cmds_.end(), {static_cast<double>(Radial), paint.p0.x, paint.p0.y, paint.radius});
  }
  // The count tells the reader how many groups of five numbers follow: an offset and four colour
  // parts.
  cmds_.push_back(static_cast<double>(paint.stops.size()));
  for (const auto& s : paint.stops) {
    cmds_.push_back(clamp01(s.offset));
    putColor(s.color, alpha);
  }
}

// The leading number counts path commands, not values, since their lengths differ. A closed
// triangle (Move, Line, Line, Close) writes 4 and then 3 + 3 + 3 + 1 numbers.
void CanvasCommands::putPath(const rt::Path& path) {
  const auto& cmds = path.cmds();
  cmds_.push_back(static_cast<double>(cmds.size()));
  for (const auto& c : cmds) {
    switch (c.op) {
      case rt::PathCmd::Op::Move:
        cmds_.insert(cmds_.end(), {static_cast<double>(Move), c.p[0].x, c.p[0].y});
        break;
      case rt::PathCmd::Op::Line:
        cmds_.insert(cmds_.end(), {static_cast<double>(Line), c.p[0].x, c.p[0].y});
        break;
      case rt::PathCmd::Op::Cubic:
        cmds_.insert(cmds_.end(), {static_cast<double>(Cubic), c.p[0].x, c.p[0].y, c.p[1].x, c.p[1].y,
                                   c.p[2].x, c.p[2].y});
        break;
      case rt::PathCmd::Op::Close:
        cmds_.push_back(Close);
        break;
    }
  }
}

}  // namespace web
