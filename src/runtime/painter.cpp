// Paints the clip tree: shapes, text, run-time lines and children of every
// visible clip, with alpha and transforms composed down the tree, and glows.
#include "runtime/painter.h"

#include <algorithm>
#include <cmath>

#include "runtime/runtime.h"

namespace rt {

namespace {

// A glow is drawn as this many strokes, widest and faintest first; pass i
// (from 0) is (i + 1) * kGlowPassAlpha opaque at strength 1. The overlapping
// passes make it densest next to the drawing and fade it towards the outside.
constexpr int kGlowPasses = 4;
constexpr double kGlowPassAlpha = 0.1;

bool shown(const Clip& c) {
  return c.visible && c.alpha > 0 && !c.destroyed();
}
double alphaOf(const Clip& c) {
  return std::min(1.0, c.alpha);
}

// The text field's glyph outlines (laid out again by the clip when its text
// changed); null when the clip is no text field, the text is empty or its font
// is missing.
const Path* glyphsOf(const Clip& c) {
  if (!c.textField()) return nullptr;
  const Path& g = c.textGlyphs();
  return g.empty() ? nullptr : &g;
}

class Painter {
 public:
  explicit Painter(platform::Canvas& canvas) : canvas_(canvas) {
    glowStyle_.cap = StrokeStyle::Cap::Round;
    glowStyle_.join = StrokeStyle::Join::Round;
  }

  void paint(const Clip& c, const Affine& parent, double parentAlpha) {
    if (!shown(c)) return;
    const Affine m = parent * c.localTransform();
    const double a = parentAlpha * alphaOf(c);
    if (c.cls().cache) {
      if (!canvas_.beginLayer(c.id(), layerSignature(c, m, a))) return;  // the kept image was drawn
      draw(c, m, a);
      canvas_.endLayer();
      return;
    }
    draw(c, m, a);
  }

 private:
  void draw(const Clip& c, const Affine& m, double a) {
    if (c.glow) glow(c, m, a, *c.glow);
    canvas_.setTransform(m);
    c.forEachShape([&](const ShapeDecl& s) {
      if (s.fill) canvas_.fillPath(s.path, *s.fill, a, s.evenOdd);
      if (s.stroke) canvas_.strokePath(s.path, *s.stroke, a);
    });
    if (const Path* g = glyphsOf(c)) canvas_.fillPath(*g, Paint::solid(c.textField()->style.color), a, false);
    for (const auto& s : c.graphics().strokes()) canvas_.strokePath(s.path, s.style, a * s.alpha);
    for (const auto& child : c.children()) paint(*child, m, a);
  }

  // Everything that decides how a cached clip and its children draw.
  static std::uint64_t layerSignature(const Clip& c, const Affine& m, double a) {
    std::uint64_t h = 1469598103934665603ULL;
    auto mix = [&h](const void* p, std::size_t n) {
      const auto* b = static_cast<const unsigned char*>(p);
      for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ULL;
    };
    auto mixValue = [&](auto v) { mix(&v, sizeof v); };
    const double place[] = {m.a, m.b, m.c, m.d, m.tx, m.ty, a};
    mix(place, sizeof place);
    auto walk = [&](auto&& self, const Clip& k) -> void {
      mixValue(&k.cls());
      mixValue(k.currentFrame());
      mixValue(shown(k));
      if (!shown(k)) return;
      const double props[] = {k.x, k.y, k.scaleX, k.scaleY, k.alpha, static_cast<double>(k.rotation())};
      mix(props, sizeof props);
      mixValue(k.glow.has_value());
      if (k.textField()) mix(k.textField()->text.data(), k.textField()->text.size());
      mixValue(k.graphics().strokes().size());
      for (const auto& s : k.graphics().strokes()) mixValue(s.path.cmds().size());
      mixValue(k.children().size());
      for (const auto& child : k.children()) self(self, *child);
    };
    walk(walk, c);
    return h;
  }

  // Wide strokes in the glow colour around everything the clip draws.
  void glow(const Clip& c, const Affine& m, double a, const Glow& g) {
    const double base = std::max(0.0, g.color.a * g.strength) * kGlowPassAlpha;
    if (!(base > 0) || !(g.blur > 0)) return;
    glowStyle_.paint.color = Color{g.color.r, g.color.g, g.color.b, 1.0};
    for (int i = 0; i < kGlowPasses; ++i) {
      const double width = 2 * g.blur * (kGlowPasses - i) / kGlowPasses;
      glowTree(c, m, a * std::min(1.0, base * (i + 1)), width);
    }
  }

  // One glow pass over a clip and its visible descendants; `stageWidth` is the
  // stroke width in stage pixels, whatever the clips' scale.
  void glowTree(const Clip& c, const Affine& m, double a, double stageWidth) {
    const double scale = std::sqrt(std::fabs(m.det()));
    if (!(scale > 1e-9)) return;  // squashed flat: nothing to see, below either
    const double w = stageWidth / scale;
    canvas_.setTransform(m);
    c.forEachShape([&](const ShapeDecl& s) {
      glowStyle_.width = w + (s.stroke ? s.stroke->width : 0.0);
      canvas_.strokePath(s.path, glowStyle_, a);
    });
    if (const Path* g = glyphsOf(c)) {
      glowStyle_.width = w;
      canvas_.strokePath(*g, glowStyle_, a);
    }
    for (const auto& s : c.graphics().strokes()) {
      glowStyle_.width = w + s.style.width;
      canvas_.strokePath(s.path, glowStyle_, a * s.alpha);
    }
    for (const auto& child : c.children())
      if (shown(*child)) glowTree(*child, m * child->localTransform(), a * alphaOf(*child), stageWidth);
  }

  platform::Canvas& canvas_;
  StrokeStyle glowStyle_;
};

}  // namespace

void paintStage(Runtime& runtime, platform::Canvas& canvas) {
  paintStage(runtime, canvas, nullptr);
}

void paintStage(Runtime& runtime, platform::Canvas& canvas, Runtime* overlay) {
  const ArtLibrary& art = runtime.art();
  canvas.beginFrame(art.stageWidth, art.stageHeight, art.background);
  if (Clip* root = runtime.root()) Painter(canvas).paint(*root, Affine{}, 1.0);
  if (Clip* top = overlay ? overlay->root() : nullptr) Painter(canvas).paint(*top, Affine{}, 1.0);
  canvas.endFrame();
}

}  // namespace rt
