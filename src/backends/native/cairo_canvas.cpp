// Cairo implementation of the drawing facility (shared by desktop and headless).
#include "backends/native/cairo_canvas.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "backends/native/regular_file.h"

namespace native {

namespace {

// Draws vector paths into an ARGB32 image through one Cairo context, and keeps finished drawings
// as layer images to paint again in later frames. A frame runs from beginFrame or
// beginPartialFrame through setTransform, fills and strokes to endFrame. A layer's begin call
// returns false when the kept image was painted at once, and true when the caller must draw the
// content and then call the matching end. While a layer is recorded, drawing goes to its own image
// instead of the frame. Layers left unused during a frame are freed at its end.
double clamp01(double v) {
  return std::clamp(v, 0.0, 1.0);
}

// The paint's opacity is multiplied into each stop, so a gradient fades as a whole: a stop of
// alpha 0.5 drawn at 0.5 gets 0.25.
void addStops(cairo_pattern_t* pat, const rt::Paint& paint, double alpha) {
  for (const auto& s : paint.stops)
    cairo_pattern_add_color_stop_rgba(pat, clamp01(s.offset), s.color.r, s.color.g, s.color.b,
                                      clamp01(s.color.a * alpha));
}

// Round leaves the switch for the final return, so a value outside the enum also gives a round
// cap; joinOf works the same way.
cairo_line_cap_t capOf(rt::StrokeStyle::Cap c) {
  switch (c) {
    case rt::StrokeStyle::Cap::Butt:
      return CAIRO_LINE_CAP_BUTT;
    case rt::StrokeStyle::Cap::Square:
      return CAIRO_LINE_CAP_SQUARE;
    case rt::StrokeStyle::Cap::Round:
      break;
  }
  return CAIRO_LINE_CAP_ROUND;
}

cairo_line_join_t joinOf(rt::StrokeStyle::Join j) {
  switch (j) {
    case rt::StrokeStyle::Join::Miter:
      return CAIRO_LINE_JOIN_MITER;
    case rt::StrokeStyle::Join::Bevel:
      return CAIRO_LINE_JOIN_BEVEL;
    case rt::StrokeStyle::Join::Round:
      break;
  }
  return CAIRO_LINE_JOIN_ROUND;
}

bool finite(const rt::Affine& m) {
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
         std::isfinite(m.tx) && std::isfinite(m.ty);
}

}  // namespace

CairoCanvas::CairoCanvas(int pixelWidth, int pixelHeight) {
  makeSurface(pixelWidth, pixelHeight);
}

CairoCanvas::~CairoCanvas() {
  freeSurface();
}

// Sizes below 1 become 1, so width_ and height_ can be used as divisors and as clamp limits.
void CairoCanvas::makeSurface(int w, int h) {
  width_ = std::max(1, w);
  height_ = std::max(1, h);
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
  cr_ = cairo_create(surface_);
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

void CairoCanvas::freeSurface() {
  // The order matters: closing a turned layer puts the frame's context back in cr_ and files its
  // image among the layers, where dropLayers(false) then frees it with the rest.
  endTurnedLayer();
  dropLayers(false);
  if (cr_) cairo_destroy(cr_);
  if (surface_) cairo_surface_destroy(surface_);
  cr_ = nullptr;
  surface_ = nullptr;
}

// A real change of size loses the picture and all layers, as their images are in pixels of the old
// size. The request is raised to 1 before comparing because the stored size was too: resize(0, 0)
// on a 1x1 canvas does nothing.
void CairoCanvas::resize(int pixelWidth, int pixelHeight) {
  if (std::max(1, pixelWidth) == width_ && std::max(1, pixelHeight) == height_) return;
  freeSurface();
  makeSurface(pixelWidth, pixelHeight);
}

// Gives the colour as 0xAARRGGBB with alpha divided back out; a point outside the canvas gives 0.
std::uint32_t CairoCanvas::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  std::uint32_t v = 0;
  // Cairo keeps each pixel as a 32-bit number in the machine's byte order, so the four bytes are
  // copied straight into one.
  std::copy_n(data + y * stride + x * 4, 4, reinterpret_cast<unsigned char*>(&v));
  const std::uint32_t a = v >> 24;
  if (a == 0) return 0;
  // Cairo stores colours multiplied by alpha. Adding a / 2 rounds to nearest: a stored 64 under
  // alpha 128 gives (64 * 255 + 64) / 128 = 128. Alpha 0 has returned already, so the division is
  // defined.
  auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
  return (a << 24) | (un((v >> 16) & 0xff) << 16) | (un((v >> 8) & 0xff) << 8) | un(v & 0xff);
}

bool CairoCanvas::writePng(const std::string& path, std::string* error) const {
  cairo_surface_flush(surface_);
  // Encoded in memory first, then written only into a regular file.
  std::string png;
  // The callback takes no captures, as Cairo needs a plain function pointer; the string reaches it
  // through the closure argument.
  const cairo_status_t st = cairo_surface_write_to_png_stream(
      surface_,
      [](void* out, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
      },
      &png);
  if (st != CAIRO_STATUS_SUCCESS) {
    if (error) *error = "cannot write " + path + ": " + cairo_status_to_string(st);
    return false;
  }
  return writeRegularFile(path, png, error);
}

void CairoCanvas::startFrame(int stageWidth, int stageHeight) {
  // A context left in an error state by a bad frame is replaced, so one broken
  // drawing does not blank every later frame.
  if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
    cairo_destroy(cr_);
    cr_ = cairo_create(surface_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
  }
  // Output pixels per stage unit, each axis on its own: 1600 pixels for an 800-unit stage give 2.
  // A stage size of 0 or less falls back to 1.
  sx_ = stageWidth > 0 ? static_cast<double>(width_) / stageWidth : 1.0;
  sy_ = stageHeight > 0 ? static_cast<double>(height_) / stageHeight : 1.0;
  toPixels_ = rt::Affine::scale(sx_, sy_);
  cairo_reset_clip(cr_);
  cairo_new_path(cr_);
  cairo_identity_matrix(cr_);
}

void CairoCanvas::beginFrame(int stageWidth, int stageHeight, rt::Color background) {
  startFrame(stageWidth, stageHeight);
  repainted_.assign(1, PixelRect{0, 0, width_, height_});
  // SOURCE replaces the old pixels, alpha included; under OVER a translucent background would let
  // the last frame show through. OVER must be back before the drawing starts.
  cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr_, background.r, background.g, background.b, clamp01(background.a));
  cairo_paint(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
  setTransform(rt::Affine{});
}

// Takes a transform from shape to stage units and adds the step to pixels. A matrix that is not
// finite or cannot be inverted leaves Cairo's as it was and clears drawable_, so loadPath refuses
// paths until a usable one is set.
void CairoCanvas::setTransform(const rt::Affine& m) {
  const rt::Affine full = toPixels_ * m;
  drawable_ = finite(full) && full.invertible();
  if (!drawable_) return;  // cairo would refuse the matrix and stop drawing for good
  cairo_matrix_t cm;
  cairo_matrix_init(&cm, full.a, full.b, full.c, full.d, full.tx, full.ty);
  cairo_set_matrix(cr_, &cm);
}

// Points pass through the current matrix as they are added, so setTransform has to come first.
// False means there is nothing to draw, and the callers stop there.
bool CairoCanvas::loadPath(const rt::Path& path) {
  if (!drawable_ || path.empty()) return false;
  cairo_new_path(cr_);
  for (const auto& c : path.cmds()) {
    switch (c.op) {
      case rt::PathCmd::Op::Move:
        cairo_move_to(cr_, c.p[0].x, c.p[0].y);
        break;
      case rt::PathCmd::Op::Line:
        cairo_line_to(cr_, c.p[0].x, c.p[0].y);
        break;
      case rt::PathCmd::Op::Cubic:
        cairo_curve_to(cr_, c.p[0].x, c.p[0].y, c.p[1].x, c.p[1].y, c.p[2].x, c.p[2].y);
        break;
      case rt::PathCmd::Op::Close:
        cairo_close_path(cr_);
        break;
    }
  }
  return true;
}

void CairoCanvas::setSource(const rt::Paint& paint, double alpha) {
  cairo_pattern_t* pat = nullptr;
  switch (paint.kind) {
    case rt::Paint::Kind::Solid:
      cairo_set_source_rgba(cr_, paint.color.r, paint.color.g, paint.color.b, clamp01(paint.color.a * alpha));
      return;
    case rt::Paint::Kind::Linear:
      pat = cairo_pattern_create_linear(paint.p0.x, paint.p0.y, paint.p1.x, paint.p1.y);
      break;
    case rt::Paint::Kind::Radial:
      pat = cairo_pattern_create_radial(paint.p0.x, paint.p0.y, 0, paint.p0.x, paint.p0.y,
                                        std::max(0.0, paint.radius));
      break;
  }
  addStops(pat, paint, alpha);
  cairo_pattern_set_extend(pat, CAIRO_EXTEND_PAD);
  // The pattern takes the current (shape) space, as the gradient's points are in it.
  cairo_set_source(cr_, pat);
  // The context holds its own reference to the pattern, so this only gives up ours.
  cairo_pattern_destroy(pat);
}

void CairoCanvas::fillPath(const rt::Path& path, const rt::Paint& paint, double alpha, bool evenOdd) {
  if (alpha <= 0 || !loadPath(path)) return;
  setSource(paint, clamp01(alpha));
  cairo_set_fill_rule(cr_, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  cairo_fill(cr_);
}

void CairoCanvas::strokePath(const rt::Path& path, const rt::StrokeStyle& style, double alpha) {
  if (alpha <= 0 || !loadPath(path)) return;
  setSource(style.paint, clamp01(alpha));
  double width = style.width;
  // Written as a negation so that NaN is caught along with zero and negative widths.
  if (!(width > 0)) {
    // Width 0 is a hairline: one output pixel whatever the scale.
    double dx = 1, dy = 0;
    // Turns one pixel into shape units through the current matrix: at scale 2 it gives 0.5, which
    // Cairo scales back to 1.
    cairo_device_to_user_distance(cr_, &dx, &dy);
    width = std::hypot(dx, dy);
  }
  cairo_set_line_width(cr_, width);
  cairo_set_line_cap(cr_, capOf(style.cap));
  cairo_set_line_join(cr_, joinOf(style.join));
  cairo_stroke(cr_);
}

// Like beginFrame, but clears and repaints only the damaged parts. The clip stays on until
// endFrame, so drawing outside them has no effect on the frame.
void CairoCanvas::beginPartialFrame(int stageWidth, int stageHeight, rt::Color background,
                                    const std::vector<rt::Rect>& damage) {
  startFrame(stageWidth, stageHeight);
  repainted_.clear();
  for (const rt::Rect& d : damage) {
    const PixelRect p = toPixels(d);
    if (p.w <= 0 || p.h <= 0) continue;
    // startFrame left the identity matrix, so these rectangles are in whole output pixels; they
    // must be added before setTransform changes that.
    cairo_rectangle(cr_, p.x, p.y, p.w, p.h);
    repainted_.push_back(p);
  }
  // With the winding rule overlapping rectangles merge; even-odd would leave a hole where two of
  // them overlap.
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
  cairo_clip(cr_);  // no rectangle at all: everything is clipped away
  cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr_, background.r, background.g, background.b, clamp01(background.a));
  cairo_paint(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
  setTransform(rt::Affine{});
}

// Rounds outward so that partly covered pixels are included: at scale 1.5, x from 1 to 3 becomes
// 1.5 to 4.5, so pixels 1 to 5, width 4. An empty rectangle gives zero size, one with an infinite
// or NaN edge the whole canvas.
CairoCanvas::PixelRect CairoCanvas::toPixels(const rt::Rect& r) const {
  if (r.empty() || !std::isfinite(r.x0) || !std::isfinite(r.y0) || !std::isfinite(r.x1) ||
      !std::isfinite(r.y1))
    return r.empty() ? PixelRect{} : PixelRect{0, 0, width_, height_};
  // Clamped while still a double, because a huge bound would not fit the int it is cast to.
  const double x0 = std::clamp(std::floor(r.x0 * sx_), 0.0, static_cast<double>(width_));
  const double y0 = std::clamp(std::floor(r.y0 * sy_), 0.0, static_cast<double>(height_));
  const double x1 = std::clamp(std::ceil(r.x1 * sx_), 0.0, static_cast<double>(width_));
  const double y1 = std::clamp(std::ceil(r.y1 * sy_), 0.0, static_cast<double>(height_));
  return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

void CairoCanvas::endFrame() {
  // Open layers are closed before dropLayers(true) runs, since closing marks them used and so
  // keeps them for the next frame.
  endTurnedLayer();  // a layer left open is closed here
  while (!recording_.empty()) endLayer();
  cairo_new_path(cr_);
  cairo_reset_clip(cr_);
  cairo_surface_flush(surface_);
  dropLayers(true);
}

// With unusedOnly, a layer used in this frame stays but loses its mark, so it has to be used again
// in the next one. Without it, everything is freed.
void CairoCanvas::dropLayers(bool unusedOnly) {
  for (auto it = layers_.begin(); it != layers_.end();) {
    if (unusedOnly && it->second.used) {
      it->second.used = false;
      ++it;
      continue;
    }
    cairo_pattern_destroy(it->second.image);
    it = layers_.erase(it);
  }
}

// Expects the image's pattern to be in output pixels, hence the identity matrix. The frame's clip
// still applies. Save and restore bring back the caller's matrix and source but do not cover the
// path, which is why it is cleared first.
void CairoCanvas::paintImage(cairo_pattern_t* image, const PixelRect& area) {
  cairo_save(cr_);
  cairo_identity_matrix(cr_);
  cairo_new_path(cr_);
  cairo_rectangle(cr_, area.x, area.y, area.w, area.h);
  cairo_set_source(cr_, image);
  cairo_fill(cr_);
  cairo_restore(cr_);
}

bool CairoCanvas::beginLayer(std::uint64_t key, std::uint64_t signature) {
  // Bounds this large are clamped by toPixels to the whole canvas.
  return beginLayerIn(key, signature, rt::Rect{-1e9, -1e9, 1e9, 1e9});
}

bool CairoCanvas::beginLayerIn(std::uint64_t key, std::uint64_t signature, const rt::Rect& stageBounds) {
  const PixelRect area = toPixels(stageBounds);
  auto it = layers_.find(key);
  // A changed signature means changed content, so the layer is recorded again. A turned layer
  // under the same key does not match either, as its image is not in output pixels.
  if (it != layers_.end() && !it->second.turned && it->second.signature == signature) {
    it->second.used = true;
    paintImage(it->second.image, it->second.area);
    return false;
  }
  // Recorded in output pixels, over the layer's own area whatever the frame's
  // clip: the group is made and popped under the identity.
  cairo_save(cr_);
  cairo_identity_matrix(cr_);
  cairo_reset_clip(cr_);
  cairo_new_path(cr_);
  // At least one pixel is recorded even for an empty area, but the area kept with the layer stays
  // empty, so nothing is painted from it.
  cairo_rectangle(cr_, area.x, area.y, std::max(1, area.w), std::max(1, area.h));
  cairo_clip(cr_);
  cairo_push_group_with_content(cr_, CAIRO_CONTENT_COLOR_ALPHA);
  recording_.push_back({key, signature, area});
  return true;
}

void CairoCanvas::endLayer() {
  endRecording(true);
}

void CairoCanvas::endLayerUnseen() {
  endRecording(false);
}

// Closes the innermost recording, so nested layers end in reverse order. The image is stored and
// marked used even when show is false; it is then ready for a later frame without appearing in
// this one.
void CairoCanvas::endRecording(bool show) {
  if (recording_.empty()) return;
  const Recording rec = recording_.back();
  recording_.pop_back();
  cairo_identity_matrix(cr_);
  cairo_pattern_t* image = cairo_pop_group(cr_);
  cairo_restore(cr_);
  Layer& layer = layers_[rec.key];
  // The layer owns its pattern, so the replaced one must be released here.
  if (layer.image) cairo_pattern_destroy(layer.image);
  layer = {rec.signature, image, rec.area, true, false, rt::Affine{}, 0};
  if (show) paintImage(image, rec.area);
}

void CairoCanvas::paintTurned(cairo_pattern_t* image, const rt::Affine& toLocal, const rt::Affine& m,
                              const rt::Rect& bounds) {
  // Image pixels -> output pixels; the pattern wants the inverse.
  const rt::Affine inv = (rt::Affine::scale(sx_, sy_) * m * toLocal).inverse();
  cairo_matrix_t cm;
  cairo_matrix_init(&cm, inv.a, inv.b, inv.c, inv.d, inv.tx, inv.ty);
  cairo_pattern_set_matrix(image, &cm);
  cairo_pattern_set_filter(image, CAIRO_FILTER_BILINEAR);
  cairo_pattern_set_extend(image, CAIRO_EXTEND_NONE);
  paintImage(image, toPixels(bounds));
}

bool CairoCanvas::beginTurnedLayer(std::uint64_t key, std::uint64_t signature, const rt::Rect& localBounds,
                                   const rt::Affine& m) {
  const rt::Affine full = rt::Affine::scale(sx_, sy_) * m;
  // Fine enough that the turned image is never enlarged: the finer axis of the
  // output at the drawing's own scale.
  const double resolution = std::max(sx_, sy_) * std::sqrt(std::fabs(m.det()));
  const double w = localBounds.width() * resolution, h = localBounds.height() * resolution;
  // Also refuses a second turned layer while one is open, and images more than four times the
  // canvas in either direction.
  if (turning_.image || localBounds.empty() || !finite(full) || !full.invertible() || !std::isfinite(w) ||
      !std::isfinite(h) || w > width_ * 4.0 || h > height_ * 4.0)
    return true;  // drawn as vectors, nothing kept
  const rt::Rect bounds = m.apply(localBounds);
  auto it = layers_.find(key);
  if (it != layers_.end() && it->second.turned && it->second.signature == signature &&
      std::fabs(it->second.resolution - resolution) <= resolution * 1e-6) {  // a turn moves the last bits
    it->second.used = true;
    paintTurned(it->second.image, it->second.toLocal, m, bounds);
    return false;
  }
  // One pixel of room around the drawing, so its smoothed edge fades to nothing.
  const int iw = static_cast<int>(std::ceil(w)) + 2, ih = static_cast<int>(std::ceil(h)) + 2;
  turning_.image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, iw, ih);
  turning_.key = key;
  turning_.signature = signature;
  // Maps image pixels to local units, with pixel 1 on the drawing's edge: for x0 = 0 at resolution
  // 6, pixel 1 gives -1/6 + 1/6 = 0.
  turning_.toLocal = rt::Affine::translate(localBounds.x0 - 1 / resolution, localBounds.y0 - 1 / resolution) *
                     rt::Affine::scale(1 / resolution, 1 / resolution);
  turning_.m = m;
  turning_.bounds = bounds;
  turning_.resolution = resolution;
  turning_.frameCr = cr_;
  cr_ = cairo_create(turning_.image);
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
  // What is drawn through setTransform(m) lands unturned in the image.
  toPixels_ = turning_.toLocal.inverse() * m.inverse();
  setTransform(m);
  return true;
}

// Does nothing when no image was started, so it can follow a begin call that chose plain vectors.
void CairoCanvas::endTurnedLayer() {
  if (!turning_.image) return;
  Turning t = turning_;
  turning_ = Turning{};
  // This destroys the image's context. The frame's context and scale must be back before
  // paintTurned, which draws through cr_; its matrix is the one from before the layer, as
  // setTransform calls in between went to the image.
  cairo_destroy(cr_);
  cr_ = t.frameCr;
  toPixels_ = rt::Affine::scale(sx_, sy_);
  cairo_surface_flush(t.image);
  cairo_pattern_t* image = cairo_pattern_create_for_surface(t.image);
  cairo_surface_destroy(t.image);  // the pattern holds it
  Layer& layer = layers_[t.key];
  if (layer.image) cairo_pattern_destroy(layer.image);
  // The area stays empty because a turned layer's place is computed from its bounds at each paint.
  layer = {t.signature, image, PixelRect{}, true, true, t.toLocal, t.resolution};
  paintTurned(image, t.toLocal, t.m, t.bounds);
}

// Marks layers as used without painting them, so endFrame keeps them, for example when a partial
// frame skips their part of the stage. Unknown keys are ignored.
void CairoCanvas::keepLayers(const std::vector<std::uint64_t>& keys) {
  for (std::uint64_t k : keys)
    if (auto it = layers_.find(k); it != layers_.end()) it->second.used = true;
}

}  // namespace native
