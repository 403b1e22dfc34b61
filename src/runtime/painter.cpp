// Paints the clip tree: shapes, text, run-time lines and children of every
// visible clip, with alpha and transforms composed down the tree, and glows;
// the stage painter repaints only the areas that changed.
#include "runtime/painter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

#include "runtime/hash.h"
#include "runtime/runtime.h"

namespace rt {

namespace {

// A glow is drawn as this many strokes, widest and faintest first; pass i
// (from 0) is (i + 1) * kGlowPassAlpha opaque at strength 1. The overlapping
// passes make it densest next to the drawing and fade it towards the outside.
constexpr int kGlowPasses = 4;
constexpr double kGlowPassAlpha = 0.1;
// Added around every drawing's bounds, in stage pixels, for anti-aliasing.
constexpr double kEdgeMargin = 1.0;
// Added around the damaged areas when deciding what to draw again: the canvas
// rounds each area out to whole pixels of its own, which are at most this big
// (the window is never smaller than a quarter of the stage).
constexpr double kRoundingSlack = 4.0;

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

// How far a stroke reaches beyond its path's points: half its width, more at
// miter joins and square caps.
double strokeReach(const StrokeStyle& s) {
  const double w = std::max(0.0, s.width);
  return s.join == StrokeStyle::Join::Miter ? w * 5 : w * 0.75;
}

using Hash = Fnv1a;

// Draws clips as vectors: their glow, shapes, text and lines, then children.
class Painter {
 public:
  explicit Painter(platform::Canvas& canvas, bool layers = true) : canvas_(canvas), layers_(layers) {
    glowStyle_.cap = StrokeStyle::Cap::Round;
    glowStyle_.join = StrokeStyle::Join::Round;
  }

  void paint(const Clip& c, const Affine& parent, double parentAlpha) {
    if (!shown(c)) return;
    const Affine m = parent * c.drawTransform();
    const double a = parentAlpha * alphaOf(c);
    if (layers_ && c.cls().cache) {
      if (!canvas_.beginLayer(c.id(), layerSignature(c, m, a))) return;  // the kept image was drawn
      drawTree(c, m, a);
      canvas_.endLayer();
      return;
    }
    drawTree(c, m, a);
  }

  void drawTree(const Clip& c, const Affine& m, double a) {
    drawOwn(c, m, a);
    for (const auto& child : c.children()) paint(*child, m, a);
  }

  // The clip's own drawing: its glow (around its whole subtree), its shapes,
  // its text and its lines.
  void drawOwn(const Clip& c, const Affine& m, double a) {
    if (c.glow) glow(c, m, a, *c.glow);
    canvas_.setTransform(m);
    c.forEachShape([&](const ShapeDecl& s) {
      if (s.fill) canvas_.fillPath(s.path, *s.fill, a, s.evenOdd);
      if (s.stroke) canvas_.strokePath(s.path, *s.stroke, a);
    });
    if (const Path* g = glyphsOf(c)) canvas_.fillPath(*g, Paint::solid(c.textField()->style.color), a, false);
    for (const auto& s : c.graphics().strokes()) canvas_.strokePath(s.path, s.style, a * s.alpha);
  }

 private:
  // Everything that decides how a cached clip and its children draw.
  static std::uint64_t layerSignature(const Clip& c, const Affine& m, double a) {
    Hash h;
    const double place[] = {m.a, m.b, m.c, m.d, m.tx, m.ty, a};
    h.bytes(place, sizeof place);
    auto walk = [&](auto&& self, const Clip& k) -> void {
      h.value(&k.cls());
      h.value(k.currentFrame());
      h.value(shown(k));
      if (!shown(k)) return;
      const double props[] = {k.x,        k.y,        k.scaleX,
                              k.scaleY,   k.alpha,    static_cast<double>(k.rotation()),
                              k.nudge.dx, k.nudge.dy, k.nudge.turn};
      h.bytes(props, sizeof props);
      h.value(k.glow.has_value());
      if (k.textField()) h.bytes(k.textField()->text.data(), k.textField()->text.size());
      h.value(k.graphics().version());
      h.value(k.children().size());
      for (const auto& child : k.children()) self(self, *child);
    };
    walk(walk, c);
    return h.h;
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
      if (shown(*child)) glowTree(*child, m * child->drawTransform(), a * alphaOf(*child), stageWidth);
  }

  platform::Canvas& canvas_;
  bool layers_;
  StrokeStyle glowStyle_;
};

// Passes everything on to another canvas and counts the draw calls.
class CountingCanvas : public platform::Canvas {
 public:
  explicit CountingCanvas(platform::Canvas& to) : to_(to) {}
  void beginFrame(int w, int h, Color bg) override { to_.beginFrame(w, h, bg); }
  void beginPartialFrame(int w, int h, Color bg, const std::vector<Rect>& damage) override {
    to_.beginPartialFrame(w, h, bg, damage);
  }
  void setTransform(const Affine& m) override { to_.setTransform(m); }
  void fillPath(const Path& p, const Paint& paint, double alpha, bool evenOdd) override {
    ++calls;
    to_.fillPath(p, paint, alpha, evenOdd);
  }
  void strokePath(const Path& p, const StrokeStyle& style, double alpha) override {
    ++calls;
    to_.strokePath(p, style, alpha);
  }
  void endFrame() override { to_.endFrame(); }
  bool beginLayer(std::uint64_t key, std::uint64_t signature) override {
    return to_.beginLayer(key, signature);
  }
  bool beginLayerIn(std::uint64_t key, std::uint64_t signature, const Rect& bounds) override {
    return to_.beginLayerIn(key, signature, bounds);
  }
  void endLayer() override { to_.endLayer(); }
  bool beginTurnedLayer(std::uint64_t key, std::uint64_t signature, const Rect& localBounds,
                        const Affine& m) override {
    return to_.beginTurnedLayer(key, signature, localBounds, m);
  }
  void endTurnedLayer() override { to_.endTurnedLayer(); }
  void keepLayers(const std::vector<std::uint64_t>& keys) override { to_.keepLayers(keys); }
  int calls = 0;

 private:
  platform::Canvas& to_;
};

bool finiteRect(const Rect& r) {
  return std::isfinite(r.x0) && std::isfinite(r.y0) && std::isfinite(r.x1) && std::isfinite(r.y1);
}

double area(const Rect& r) {
  return r.width() * r.height();
}

Rect unite(Rect a, const Rect& b) {
  a.add(b);
  return a;
}

Rect intersect(const Rect& a, const Rect& b) {
  Rect r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
  return r.empty() ? Rect{} : r;
}

// Keys fit in 52 bits, so the page can hold them as numbers without loss.
std::uint64_t layerKey(std::uint64_t sig, std::uint64_t salt) {
  Hash h;
  h.value(sig);
  h.value(salt);
  return h.h & ((1ULL << 52) - 1);
}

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

// ---- StagePainter ----

void StagePainter::addDamage(const Rect& r) {
  if (r.empty()) return;
  damage_.push_back(finiteRect(r) ? r : stage_);
}

namespace {

// What a clip's own drawing covers and costs on its current frame.
struct Local {
  Rect bounds;                 // local coordinates
  std::uint64_t shapeSet = 0;  // which of the class's shapes show
  int draws = 0;
  bool gradient = false;
};

Local localOf(const Clip& c) {
  Local l;
  c.forEachShape([&](const ShapeDecl& s) {
    Rect b = s.path.bounds();
    if (s.stroke) b = b.inflated(strokeReach(*s.stroke));
    l.bounds.add(b);
    l.draws += (s.fill ? 1 : 0) + (s.stroke ? 1 : 0);
    l.gradient = l.gradient || (s.fill && s.fill->kind != Paint::Kind::Solid);
  });
  // Frames that show the same shapes look alike.
  Hash set;
  int index = 0;
  for (const auto& s : c.cls().shapes) {
    if (s.onFrame(c.currentFrame())) set.value(index);
    ++index;
  }
  l.shapeSet = set.h;
  if (const Path* g = glyphsOf(c)) {
    l.bounds.add(g->bounds());
    ++l.draws;
  }
  for (const auto& st : c.graphics().strokes()) {
    l.bounds.add(st.path.bounds().inflated(strokeReach(st.style)));
    ++l.draws;
  }
  return l;
}

// The text and its style, when the clip is a text field.
std::size_t textHashOf(const Clip& c) {
  const TextField* t = c.textField();
  if (!t) return 0;
  Hash h;
  h.bytes(t->text.data(), t->text.size());
  h.bytes(t->style.font.data(), t->style.font.size());
  const double style[] = {t->style.size,    t->style.color.r,   t->style.color.g,
                          t->style.color.b, t->style.color.a,   static_cast<double>(t->style.align),
                          t->style.width,   t->style.lineHeight};
  h.bytes(style, sizeof style);
  return static_cast<std::size_t>(h.h) | 1;
}

// The signature of a clip's own drawing: what it shows, where and how opaque.
// It names the drawing, not the clip, so a clip made again the same way (a
// room entered again) matches; lines drawn by the code belong to their clip.
Hash ownHash(const Clip& c, const Local& l, std::size_t textHash, const Affine& m, double a,
             std::uint64_t order) {
  Hash own;
  if (c.graphics().version() != 0) {
    own.value(c.id());
    own.value(c.graphics().version());
  }
  own.value(&c.cls());
  own.value(l.shapeSet);
  const double place[] = {m.a, m.b, m.c, m.d, m.tx, m.ty, a};
  own.bytes(place, sizeof place);
  own.value(textHash);
  own.value(order);
  return own;
}

// A glow surrounds the whole subtree and changes with it.
void addGlow(const Glow& g, std::uint64_t kids, Hash& own, Rect& ownBounds, const Rect& tree) {
  Rect all = unite(ownBounds, tree);
  ownBounds = all.inflated(std::max(0.0, g.blur) + kEdgeMargin);
  const double props[] = {g.color.r, g.color.g, g.color.b, g.color.a, g.blur, g.strength};
  own.bytes(props, sizeof props);
  own.value(kids);
}

// What a turning clip's own drawing shows, its rotation and place left out:
// the shapes, text and lines, its opacity and the size and shear it is drawn at.
std::uint64_t turnSignature(const Clip& c, const Local& l, std::size_t textHash, const Affine& m, double a) {
  Hash h;
  h.value(&c.cls());
  h.value(l.shapeSet);
  h.value(textHash);
  h.value(c.id());
  h.value(c.graphics().version());
  // Rounded, as a turn changes their last bits.
  const double form[] = {m.a * m.a + m.b * m.b, m.a * m.c + m.b * m.d, m.c * m.c + m.d * m.d, m.det(), a};
  for (double v : form) h.value(static_cast<std::int64_t>(std::llround(v * 1e6)));
  return h.h;
}

std::uint64_t restackOrder(const Clip& c, std::uint64_t order) {
  return c.restacks() != 0 ? layerKey(order, c.restacks()) : order;
}

}  // namespace

std::size_t StagePainter::analyse(const Clip& c, const Affine& parent, double parentAlpha,
                                  std::uint64_t order) {
  const std::size_t i = nodes_.size();
  const Affine m = parent * c.drawTransform();
  const double a = parentAlpha * alphaOf(c);
  order = restackOrder(c, order);
  nodes_.push_back(Node{&c, m, a, {}, {}, 0, 0, 0, 0, 0});
  // References into the map stay valid while the children add their records.
  Record& r = records_[c.id()];
  const bool known = r.seen != 0;

  const std::size_t textHash = textHashOf(c);
  if (r.cls != &c.cls() || r.frame != c.currentFrame() || r.lines != c.graphics().version() ||
      r.textHash != textHash) {
    r.cls = &c.cls();
    r.frame = c.currentFrame();
    r.lines = c.graphics().version();
    r.textHash = textHash;
    const Local l = localOf(c);
    r.local = l.bounds;
    r.shapeSet = l.shapeSet;
    r.ownDraws = l.draws;
    r.gradient = l.gradient;
  }
  const Local local{r.local, r.shapeSet, r.ownDraws, r.gradient};
  Hash own = ownHash(c, local, textHash, m, a, order);
  const std::uint64_t turnSig = c.cls().turns ? turnSignature(c, local, textHash, m, a) : 0;

  Rect tree;
  int draws = 0;
  Hash kids;
  for (const auto& child : c.children()) {
    if (!shown(*child)) continue;
    const std::size_t k = analyse(*child, m, a, order);
    const Node& n = nodes_[k];
    tree.add(n.tree);
    draws += n.draws;
    kids.value(n.treeSig);
  }

  Rect ownBounds = m.apply(r.local).inflated(kEdgeMargin);
  int ownDraws = r.ownDraws;
  if (c.glow) {
    addGlow(*c.glow, kids.h, own, ownBounds, tree);
    ownDraws += kGlowPasses * (r.ownDraws + draws);
  }
  tree.add(ownBounds);
  draws += ownDraws;
  Hash whole;
  whole.value(own.h);
  whole.value(kids.h);

  if (!known) {
    addDamage(ownBounds);
  } else if (r.own != own.h) {
    addDamage(r.bounds);
    addDamage(ownBounds);
  }
  r.still = known && r.tree == whole.h ? r.still + 1 : 0;
  if (r.still == 0) r.wideRepaints = 0;
  r.ownStill = known && r.own == own.h ? r.ownStill + 1 : 0;
  r.own = own.h;
  r.tree = whole.h;
  r.bounds = ownBounds;
  r.seen = paints_;

  Node& n = nodes_[i];
  n.own = ownBounds;
  n.tree = tree;
  n.ownSig = own.h;
  n.treeSig = whole.h;
  n.draws = draws;
  n.ownDraws = ownDraws;
  n.end = nodes_.size();
  n.turnSig = turnSig;
  return i;
}

// The same signatures as analyse() gives, for a tree that is never shown (a
// room made ahead of the walk): the art's cached classes in it are collected.
StagePainter::Sig StagePainter::signatureOf(const Clip& c, const Affine& parent, double parentAlpha,
                                            std::uint64_t order, std::vector<Pending>* cached) {
  const Affine m = parent * c.drawTransform();
  const double a = parentAlpha * alphaOf(c);
  order = restackOrder(c, order);
  const Local local = localOf(c);
  Hash own = ownHash(c, local, textHashOf(c), m, a, order);
  Rect tree;
  Hash kids;
  for (const auto& child : c.children()) {
    if (!shown(*child)) continue;
    const Sig k = signatureOf(*child, m, a, order, cached);
    tree.add(k.bounds);
    kids.value(k.sig);
  }
  Rect ownBounds = m.apply(local.bounds).inflated(kEdgeMargin);
  if (c.glow) addGlow(*c.glow, kids.h, own, ownBounds, tree);
  tree.add(ownBounds);
  Hash whole;
  whole.value(own.h);
  whole.value(kids.h);
  if (c.cls().cache) cached->push_back({&c, m, a, whole.h, tree});
  return {whole.h, tree};
}

bool StagePainter::prepare(Runtime& runtime, platform::Canvas& canvas) {
  const Clip* root = runtime.root();
  if (!root || !shown(*root) || root->totalFrames() <= 1) return false;
  const int at = root->currentFrame();
  if (at != preparedFor_) {
    preparedFor_ = at;
    toPrepare_.clear();
    for (int f : {at + 1, at - 1})
      if (f >= 1 && f <= root->totalFrames()) toPrepare_.push_back(f);
  }
  if (toPrepare_.empty()) return false;
  const int frame = toPrepare_.front();
  toPrepare_.erase(toPrepare_.begin());
  // The frame is built with the art alone: no script runs, nothing is shown.
  static const ScriptRegistry kNoScripts;
  Runtime scratch(runtime.art(), kNoScripts);
  Clip* ahead = scratch.createRoot(root->className());
  if (!ahead) return false;
  ahead->gotoAndStop(frame);
  ahead->x = root->x;
  ahead->y = root->y;
  ahead->scaleX = root->scaleX;
  ahead->scaleY = root->scaleY;
  ahead->setRotation(root->rotation());
  ahead->alpha = root->alpha;
  std::vector<Pending> cached;
  signatureOf(*ahead, Affine{}, 1.0, 0, &cached);
  const ArtLibrary& art = runtime.art();
  bool any = false;
  for (const Pending& p : cached) {
    const std::uint64_t key = layerKey(p.sig, 1);
    if (std::find(prepared_.begin(), prepared_.end(), key) != prepared_.end()) continue;
    if (std::find(alive_.begin(), alive_.end(), key) != alive_.end()) continue;
    if (!any) {
      // A frame that shows nothing: the layers are recorded and kept unseen.
      canvas.beginPartialFrame(art.stageWidth, art.stageHeight, art.background, {});
      any = true;
    }
    if (canvas.beginLayerIn(key, key, p.bounds)) {
      Painter(canvas, false).drawTree(*p.clip, p.m, p.alpha);
      canvas.endLayerUnseen();
    }
    prepared_.push_back(key);
  }
  if (!any) return false;
  std::vector<std::uint64_t> keep = alive_;
  keep.insert(keep.end(), prepared_.begin(), prepared_.end());
  canvas.keepLayers(keep);
  canvas.endFrame();
  return true;
}

double StagePainter::damagedArea(const Rect& r) const {
  double sum = 0;
  for (const Rect& d : damage_) sum += area(intersect(d.inflated(kRoundingSlack), r));
  return sum;
}

void StagePainter::chooseLayers() {
  alive_.clear();
  ++drawnPaints_;
  double frameArea = 0;
  Rect frameBounds;
  for (const Rect& d : damage_) {
    frameArea += area(d);
    frameBounds.add(d.inflated(kRoundingSlack));
  }
  for (std::size_t i = 0; i < nodes_.size();) {
    Node& n = nodes_[i];
    Record& r = records_[n.clip->id()];
    const bool big = options_.layers && n.draws >= kLayerMinDraws;
    const bool still = big && r.still >= kStillFrames;
    const std::uint64_t key = layerKey(n.treeSig, 1);
    bool layer = n.clip->cls().cache;
    if (!layer && big && r.layer != key) {
      // A still subtree becomes a layer when much of it is repainted again, or
      // when a good part of it is repainted in two drawn frames in a row
      // (hands turning over a clock's face) and recording all of it adds no
      // more than this frame repaints anyway: either way the layer is likely
      // to be drawn again soon.
      const double whole = area(n.tree);
      const double repainted = frameBounds.intersects(n.tree) ? damagedArea(n.tree) : 0;
      const bool busy = repainted >= kLayerBusy * whole;
      const bool again = busy && r.busyAt != 0 && r.busyAt + 1 == drawnPaints_;
      if (busy) r.busyAt = drawnPaints_;
      if (still) {
        if (repainted >= kLayerPayback * whole) ++r.wideRepaints;
        layer = r.wideRepaints >= 2 || (again && whole - repainted <= frameArea);
      }
    } else if (still) {
      layer = true;  // it already is one
    }
    if (layer) {
      n.layer = true;
      r.layer = key;
      alive_.push_back(key);
      i = n.end;
      continue;
    }
    if (options_.layers && n.clip->cls().turns && !n.clip->glow && r.ownDraws > 0) {
      n.turned = true;
      alive_.push_back(layerKey(n.turnSig, 3));
    } else if (options_.layers && n.end > i + 1 && r.ownStill >= kStillFrames &&
               (r.ownDraws >= kOwnLayerMinDraws || r.gradient)) {
      n.ownLayer = true;
      alive_.push_back(layerKey(n.ownSig, 2));
    }
    ++i;
  }
}

void StagePainter::mergeDamage(double stageW, double stageH) {
  std::vector<Rect> raw;
  raw.swap(damage_);
  const double stageArea = stageW * stageH;
  double sum = 0;
  std::vector<Rect> out;
  for (const Rect& d : raw) {
    Rect r = intersect(d.inflated(kEdgeMargin), stage_);
    if (r.empty()) continue;
    sum += area(r);
    out.push_back(r);
  }
  if (out.empty()) return;
  if (sum >= stageArea || out.size() > 256) {
    damage_.push_back(stage_);
    return;
  }
  // Rectangles that overlap, or whose union costs little more than the two, merge.
  bool merged = true;
  while (merged) {
    merged = false;
    for (std::size_t i = 0; i < out.size() && !merged; ++i) {
      for (std::size_t j = i + 1; j < out.size(); ++j) {
        const Rect u = unite(out[i], out[j]);
        if (out[i].intersects(out[j]) || area(u) <= (area(out[i]) + area(out[j])) * 1.25) {
          out[i] = u;
          out.erase(out.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
          break;
        }
      }
    }
  }
  // Too many: the pair whose union grows least merges, until few enough are left.
  while (out.size() > kMaxRects) {
    std::size_t bi = 0, bj = 1;
    double best = -1;
    for (std::size_t i = 0; i < out.size(); ++i)
      for (std::size_t j = i + 1; j < out.size(); ++j) {
        const double grow = area(unite(out[i], out[j])) - area(out[i]) - area(out[j]);
        if (best < 0 || grow < best) {
          best = grow;
          bi = i;
          bj = j;
        }
      }
    out[bi] = unite(out[bi], out[bj]);
    out.erase(out.begin() + static_cast<std::ptrdiff_t>(bj));
  }
  damage_ = std::move(out);
}

bool StagePainter::touches(const Rect& r) const {
  for (const Rect& d : damage_)
    if (d.inflated(kRoundingSlack).intersects(r)) return true;
  return false;
}

void StagePainter::drawOwn(const Node& n, platform::Canvas& canvas) {
  Painter(canvas, false).drawOwn(*n.clip, n.m, n.alpha);
}

void StagePainter::paintNode(std::size_t i, platform::Canvas& canvas) {
  const Node& n = nodes_[i];
  if (!touches(n.tree)) return;
  if (n.layer) {
    const std::uint64_t key = layerKey(n.treeSig, 1);
    if (canvas.beginLayerIn(key, key, n.tree)) {
      Painter(canvas, false).drawTree(*n.clip, n.m, n.alpha);
      canvas.endLayer();
    }
    return;
  }
  if (touches(n.own)) {
    if (n.ownLayer) {
      const std::uint64_t key = layerKey(n.ownSig, 2);
      if (canvas.beginLayerIn(key, key, n.own)) {
        drawOwn(n, canvas);
        canvas.endLayer();
      }
    } else if (n.turned) {
      const std::uint64_t key = layerKey(n.turnSig, 3);
      if (canvas.beginTurnedLayer(key, key, records_[n.clip->id()].local, n.m)) {
        drawOwn(n, canvas);
        canvas.endTurnedLayer();
      }
    } else {
      drawOwn(n, canvas);
    }
  }
  for (std::size_t k = i + 1; k < n.end; k = nodes_[k].end) paintNode(k, canvas);
}

void StagePainter::drawOutlines(platform::Canvas& canvas) {
  StrokeStyle line;
  line.paint = Paint::solid(Color::rgb(0xff00ff));
  line.width = 2;
  line.join = StrokeStyle::Join::Miter;
  canvas.setTransform(Affine{});
  for (const Rect& d : damage_) {
    const Rect r = d.inflated(-1);
    if (r.empty()) continue;
    Path p;
    p.addRect(r.x0, r.y0, r.width(), r.height());
    canvas.strokePath(p, line, 1.0);
    outlines_.push_back({d, kOutlinePaints});
  }
}

bool StagePainter::paint(Runtime& runtime, platform::Canvas& canvas) {
  const ArtLibrary& art = runtime.art();
  ++paints_;
  stage_ = Rect::fromXYWH(0, 0, art.stageWidth, art.stageHeight);
  nodes_.clear();
  damage_.clear();
  if (const Clip* root = runtime.root(); root && shown(*root)) analyse(*root, Affine{}, 1.0, 0);
  for (auto it = records_.begin(); it != records_.end();) {
    if (it->second.seen == paints_) {
      ++it;
      continue;
    }
    addDamage(it->second.bounds);  // hidden or gone: what it drew is erased
    it = records_.erase(it);
  }
  const bool changed = full_ || !damage_.empty();
  // Outlines of earlier repaints are erased once they have been shown a while.
  for (auto it = outlines_.begin(); it != outlines_.end();) {
    if (--it->left > 0) {
      ++it;
      continue;
    }
    addDamage(it->r.inflated(2));
    it = outlines_.erase(it);
  }
  if (full_) {
    damage_.assign(1, stage_);
    full_ = false;
  } else {
    mergeDamage(art.stageWidth, art.stageHeight);
  }
  drawCalls_ = 0;
  if (damage_.empty()) return false;
  chooseLayers();
  CountingCanvas counted(canvas);
  counted.beginPartialFrame(art.stageWidth, art.stageHeight, art.background, damage_);
  if (!nodes_.empty()) paintNode(0, counted);
  if (options_.showDamage && changed) drawOutlines(counted);
  // Layers made ahead for the rooms beside this one stay until the walk moves on.
  const int rootFrame = runtime.root() ? runtime.root()->currentFrame() : 0;
  if (rootFrame != preparedFor_) {
    prepared_.clear();
  }
  std::vector<std::uint64_t> keep = alive_;
  keep.insert(keep.end(), prepared_.begin(), prepared_.end());
  counted.keepLayers(keep);
  counted.endFrame();
  drawCalls_ = counted.calls;
  return true;
}

}  // namespace rt
