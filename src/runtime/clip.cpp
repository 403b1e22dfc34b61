// Clip timelines: frames, scripts on frames, children held by frames, keyframes,
// display properties, bounds and handlers.
#include "runtime/clip.h"

#include <algorithm>
#include <cmath>

#include "runtime/font.h"
#include "runtime/runtime.h"

namespace rt {

namespace {

// std::lround has no useful result for NaN or infinity, so those give 0. The remainder keeps the
// sign of the input and lies within -359 to 359, so a single correction is enough: -190 becomes
// 170, and -540 first leaves -180, then 180.
int normaliseDegrees(double deg) {
  if (!std::isfinite(deg)) return 0;
  long r = std::lround(deg) % 360;
  if (r <= -180) r += 360;
  if (r > 180) r -= 360;
  return static_cast<int>(r);
}

double lerp(double a, double b, double t) {
  return a + (b - a) * t;
}

}  // namespace

// ---- Graphics ----

void Graphics::lineStyle(double width, Color color, double alpha) {
  ++version_;
  style_.width = width;
  style_.paint = Paint::solid(color);
  alpha_ = alpha;
  // With no line in progress the style is only stored, and the next moveTo picks it up.
  if (pen_ && !strokes_.empty() && !strokes_.back().path.empty()) {
    // Carry on from the current point with the new style.
    const auto& last = strokes_.back().path.cmds().back();
    // A cubic ends at its third point; the moves and lines added by this class keep their end
    // point in p[0].
    Vec2 at = last.op == PathCmd::Op::Cubic ? last.p[2] : last.p[0];
    strokes_.push_back({Path{}, style_, alpha_});
    strokes_.back().path.moveTo(at.x, at.y);
  }
}

void Graphics::moveTo(double x, double y) {
  ++version_;
  strokes_.push_back({Path{}, style_, alpha_});
  strokes_.back().path.moveTo(x, y);
  pen_ = true;
}

void Graphics::lineTo(double x, double y) {
  ++version_;
  // A line with no current point starts at the origin. This moveTo also makes the stroke that
  // strokes_.back() needs on the next line.
  if (!pen_) moveTo(0, 0);
  strokes_.back().path.lineTo(x, y);
}

void Graphics::clear() {
  ++version_;
  strokes_.clear();
  // The line style survives a clear, but the pen must be reset: otherwise the next lineTo would
  // call back() on an empty vector.
  pen_ = false;
}

// ---- Clip ----

Clip::Clip(Runtime& rt, const ClipClass& cls, std::string name)
    : rt_(&rt), cls_(&cls), name_(std::move(name)), id_(rt.nextId()), bornTick_(rt.tickCount()) {}

Clip::~Clip() = default;

std::string Clip::frameLabel() const {
  auto it = cls_->frameLabels.find(frame_);
  return it == cls_->frameLabels.end() ? std::string() : it->second;
}

std::string Clip::currentLabel() const {
  // The nearest labelled frame at or before the current one.
  auto it = cls_->frameLabels.upper_bound(frame_);
  // With labels on frames 1 and 10 and the clip on frame 7, upper_bound finds 10 and the step back
  // gives the label of 1. Being at begin() means no label starts this early.
  if (it == cls_->frameLabels.begin()) return {};
  return std::prev(it)->second;
}

void Clip::gotoAndStop(int frame) {
  if (destroyed_) return;
  if (frame < 1 || frame > totalFrames()) {
    rt_->log("clip " + name_ + " (" + className() + "): no frame " + std::to_string(frame));
    return;
  }
  enterFrame(frame, false);
}

void Clip::gotoAndPlay(int frame) {
  if (destroyed_) return;
  if (frame < 1 || frame > totalFrames()) {
    rt_->log("clip " + name_ + " (" + className() + "): no frame " + std::to_string(frame));
    return;
  }
  enterFrame(frame, true);
}

void Clip::gotoAndStop(std::string_view label) {
  auto f = cls_->frameOf(std::string(label));
  if (!f) {
    rt_->log("clip " + name_ + " (" + className() + "): no label \"" + std::string(label) + "\"");
    return;
  }
  // The numeric overload does the rest, including the destroyed check. An unknown label has
  // already returned, leaving both the frame and the playing state as they were.
  gotoAndStop(*f);
}

void Clip::gotoAndPlay(std::string_view label) {
  auto f = cls_->frameOf(std::string(label));
  if (!f) {
    rt_->log("clip " + name_ + " (" + className() + "): no label \"" + std::string(label) + "\"");
    return;
  }
  gotoAndPlay(*f);
}

void Clip::initialize() {
  // A script of a sibling may already have sent this clip to a frame.
  if (frame_ != 0 || destroyed_) return;
  enterFrame(1, true);
}

// The one route by which the frame changes. The order matters: children of the new frame are made
// and run their own scripts first, then keyframes place them, then this clip's script runs and can
// find and override all of that.
void Clip::enterFrame(int f, bool play) {
  auto self = shared_from_this();  // a script may destroy this clip
  const int old = frame_;
  frame_ = f;
  // Set before any script runs, so that a stop() or play() in the script has the last word. A
  // frame listed in stops halts the clip even when it was entered to play.
  playing_ = play && totalFrames() > 1 && !cls_->stops.count(f);
  syncChildren(old, f, old == 0);
  if (destroyed_ || frame_ != f) return;  // a child's script moved this clip on
  applyKeyframes();
  const FrameScript* script = rt_->scripts().find(cls_->name, f);
  // Children and keyframes are still brought up to date when the frame has no script.
  if (!script) return;
  // A script that sends its clip to its own frame does not run itself again.
  if (std::find(runningScripts_.begin(), runningScripts_.end(), f) != runningScripts_.end()) return;
  // If the script of frame 5 calls gotoAndStop(5), the nested call updates the playing state,
  // children and keyframes, then finds 5 in this list and returns before the script.
  runningScripts_.push_back(f);
  // A copy keeps the function alive for the whole call, whatever the script does to the registry's
  // entry.
  FrameScript fn = *script;
  fn(*this);
  auto it = std::find(runningScripts_.begin(), runningScripts_.end(), f);
  if (it != runningScripts_.end()) runningScripts_.erase(it);
}

void Clip::syncChildren(int oldFrame, int newFrame, bool initial) {
  (void)oldFrame;
  // Children whose life does not include the new frame go.
  if (!initial) {
    // Collected first, because erasing from children_ inside the loop over it would invalidate the
    // iteration.
    std::vector<std::shared_ptr<Clip>> gone;
    for (const auto& c : children_) {
      // A negative index marks a child added by the code, which no frame change removes.
      if (c->declIndex_ < 0) continue;
      const ChildSpan& span = cls_->children[c->declIndex_].spans[c->spanIndex_];
      if (!span.range.contains(newFrame)) gone.push_back(c);
    }
    for (const auto& c : gone) {
      // Looked up afresh for each child, since earlier erasures shift positions. The child leaves
      // the list before it is destroyed.
      auto it = std::find(children_.begin(), children_.end(), c);
      if (it != children_.end()) children_.erase(it);
      c->destroyTree();
    }
  }
  // Children that the new frame holds and that do not exist yet are all made
  // first, so that each finds its new siblings; then, in stacking order, each
  // shows its frame 1 and runs its frame-1 script (its own children first).
  std::vector<std::shared_ptr<Clip>> made;
  for (int i = 0; i < static_cast<int>(cls_->children.size()); ++i) {
    const ChildDecl& decl = cls_->children[i];
    // Each span is a separate life. With spans 1-5 and 6-10, going from frame 5 to 6 destroys the
    // first clip and makes a new one with fresh state.
    for (int j = 0; j < static_cast<int>(decl.spans.size()); ++j) {
      if (!decl.spans[j].range.contains(newFrame)) continue;
      // A child whose span holds both the old and the new frame is kept as it is, with its own
      // frame, handlers and properties.
      const bool exists = std::any_of(children_.begin(), children_.end(), [&](const auto& c) {
        return c->declIndex_ == i && c->spanIndex_ == j;
      });
      if (exists) continue;
      auto c = makeChild(decl, i, j);
      if (!c) continue;
      insertTimelineChild(c);
      made.push_back(std::move(c));
    }
  }
  for (const auto& c : made) {
    // destroyTree sets parent_ to null, which is how a removed child is recognised here; the made
    // list still keeps it in memory.
    if (c->parent_ != this) continue;  // removed by an earlier sibling's script
    c->initialize();
    if (destroyed_ || frame_ != newFrame) return;
  }
}

// Builds the child and sets its parent but neither inserts it nor shows a frame. syncChildren does
// both, so that no script runs before the siblings are in place. Returns null when the class
// cannot be instantiated.
std::shared_ptr<Clip> Clip::makeChild(const ChildDecl& decl, int declIndex, int spanIndex) {
  std::shared_ptr<Clip> c;
  if (decl.text) {
    c = rt_->instantiate(std::string(Runtime::kTextClass), decl.name);
    if (c) {
      c->text_ = std::make_unique<TextField>();
      c->text_->style = *decl.text;
      c->text_->text = decl.initialText;
    }
  } else {
    c = rt_->instantiate(decl.cls, decl.name);
  }
  if (!c) return nullptr;
  // These two indices tie the clip to its declaration and span; syncChildren and applyKeyframes
  // use them to look up its frames and keys.
  c->declIndex_ = declIndex;
  c->spanIndex_ = spanIndex;
  c->parent_ = this;
  if (!decl.mouseEnabled) {
    c->mouseEnabled = false;
    c->mouseChildren = false;
  }
  // Placement from the first keyframe of this life.
  const ChildSpan& span = decl.spans[spanIndex];
  // Properties the key leaves out keep the clip's defaults. With a single key this is the only
  // placement made; with two or more, applyKeyframes goes on setting values at each frame entered.
  if (!span.keys.empty()) {
    const KeyProps& k = span.keys.front().props;
    if (k.x) c->x = *k.x;
    if (k.y) c->y = *k.y;
    if (k.scaleX) c->scaleX = *k.scaleX;
    if (k.scaleY) c->scaleY = *k.scaleY;
    if (k.rotation) c->setRotation(*k.rotation);
    if (k.alpha) c->alpha = *k.alpha;
    if (k.visible) c->visible = *k.visible;
  }
  return c;
}

void Clip::insertTimelineChild(std::shared_ptr<Clip> c) {
  // Below the first sibling that comes later in the timeline's stacking order
  // (children made by the code stay on top).
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&](const auto& s) { return s->declIndex_ < 0 || s->declIndex_ > c->declIndex_; });
  children_.insert(it, std::move(c));
}

namespace {

// Relies on keys being in ascending frame order, as the search stops at the first one after f.
// With x = 0 on frame 1, tweened, and x = 100 on frame 11, frame 6 gives t = 5/10 and x = 50.
template <class Get>
std::optional<double> interpolate(const std::vector<Keyframe>& keys, int f, Get get) {
  // Last key at or before f that sets the property, and the next one after it.
  const Keyframe* a = nullptr;
  const Keyframe* b = nullptr;
  for (const auto& k : keys) {
    // Keys that do not set this property are passed over, so a key for alpha alone does not cut an
    // x tween in two.
    if (!get(k.props)) continue;
    if (k.frame <= f) {
      a = &k;
    } else {
      b = &k;
      break;
    }
  }
  // Before the first key that sets the property there is no value, and the caller leaves the
  // clip's own untouched.
  if (!a) return std::nullopt;
  // The earlier key decides whether to blend. Without its tween flag, or with no later key, its
  // value is held.
  if (!b || !a->tween || b->frame == a->frame) return *get(a->props);
  const double t = static_cast<double>(f - a->frame) / (b->frame - a->frame);
  return lerp(*get(a->props), *get(b->props), t);
}

}  // namespace

// Runs at every frame entry, including re-entry to the frame already shown, so values the code
// gave to animated properties are overwritten then.
void Clip::applyKeyframes() {
  for (const auto& c : children_) {
    if (c->declIndex_ < 0) continue;
    const ChildSpan& span = cls_->children[c->declIndex_].spans[c->spanIndex_];
    if (span.keys.size() < 2) continue;  // a placement only: the code owns the values
    const int f = frame_;
    if (auto v = interpolate(span.keys, f, [](const KeyProps& p) { return p.x; })) c->x = *v;
    if (auto v = interpolate(span.keys, f, [](const KeyProps& p) { return p.y; })) c->y = *v;
    if (auto v = interpolate(span.keys, f, [](const KeyProps& p) { return p.scaleX; })) c->scaleX = *v;
    if (auto v = interpolate(span.keys, f, [](const KeyProps& p) { return p.scaleY; })) c->scaleY = *v;
    // The raw key values are blended and the result normalised: from 170 to 190 the midpoint is
    // 180 and the end reads -170, so the turn takes the short way.
    if (auto v = interpolate(span.keys, f, [](const KeyProps& p) { return p.rotation; })) c->setRotation(*v);
    if (auto v = interpolate(span.keys, f, [](const KeyProps& p) { return p.alpha; })) c->alpha = *v;
    // Visibility steps, it does not blend.
    const Keyframe* vis = nullptr;
    for (const auto& k : span.keys)
      if (k.props.visible && k.frame <= f) vis = &k;
    if (vis) c->visible = *vis->props.visible;
  }
}

// Ends the clip's life without waiting for its memory to go: a shared_ptr held elsewhere may still
// point to it, so methods check destroyed_. Taking it out of the parent's list is the caller's
// job.
void Clip::destroyTree() {
  if (destroyed_) return;
  // Set before the children are destroyed, so a repeated call returns at once.
  destroyed_ = true;
  auto kids = std::move(children_);
  children_.clear();
  for (const auto& c : kids) c->destroyTree();
  press_.clear();
  tap_.clear();
  behavior_.reset();
  parent_ = nullptr;
  playing_ = false;
}

void Clip::advance() {
  if (destroyed_ || !playing_ || totalFrames() <= 1) return;
  // After the last frame the timeline wraps to 1. Passing play as true still lets enterFrame halt
  // on a stop frame.
  const int next = frame_ >= totalFrames() ? 1 : frame_ + 1;
  enterFrame(next, true);
}

// Names need not be unique; the lowest match in the stack wins.
Clip* Clip::child(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

Clip* Clip::find(std::string_view nameOrClass) const {
  for (const auto& c : children_) {
    if (c->name_ == nameOrClass || c->cls_->name == nameOrClass) return c.get();
    // A child's whole subtree is searched before its next sibling, so a deep match under a lower
    // child beats a direct child above it.
    if (Clip* d = c->find(nameOrClass)) return d;
  }
  return nullptr;
}

int Clip::childIndex(const Clip* c) const {
  for (int i = 0; i < numChildren(); ++i)
    if (children_[i].get() == c) return i;
  return -1;
}

void Clip::setChildIndex(Clip* c, int index) {
  const int from = childIndex(c);
  if (from < 0) return;
  index = std::clamp(index, 0, numChildren() - 1);
  if (index == from) return;
  // The extra reference keeps the clip alive between the erase and the insert.
  auto keep = children_[from];
  children_.erase(children_.begin() + from);
  // The index counts positions after the removal, which makes it the final one: in A, B, C, moving
  // A to 2 gives B, C, A.
  children_.insert(children_.begin() + index, std::move(keep));
  ++c->restacks_;
}

Clip* Clip::addChild(const std::string& cls, const std::string& name) {
  if (destroyed_) return nullptr;
  auto c = rt_->instantiate(cls, name);
  if (!c) return nullptr;
  c->parent_ = this;
  children_.push_back(c);
  // Comes after the insertion, so the frame-1 script can reach its parent and siblings. That
  // script may also destroy the clip, in which case the caller gets null.
  c->initialize();
  return c->destroyed_ ? nullptr : c.get();
}

// A timeline child removed here is made anew the next time this clip enters a frame within its
// span, because syncChildren no longer finds it.
void Clip::removeChild(Clip* c) {
  const int i = childIndex(c);
  if (i < 0) return;
  auto keep = children_[i];
  children_.erase(children_.begin() + i);
  keep->destroyTree();
}

void Clip::setRotation(double degrees) {
  rotation_ = normaliseDegrees(degrees);
}

Affine Clip::drawTransform() const {
  if (nudge.still()) return localTransform();
  // The rightmost factor acts first: the pivot moves to the origin, the drawing turns, and the
  // pivot moves back, so that point stays fixed.
  const Affine turned = Affine::translate(nudge.pivot.x, nudge.pivot.y) * Affine::rotateDegrees(nudge.turn) *
                        Affine::translate(-nudge.pivot.x, -nudge.pivot.y);
  // dx and dy are applied after the placement, in the parent's coordinates, so the clip's own
  // scale and rotation do not alter the shift.
  return Affine::translate(nudge.dx, nudge.dy) * localTransform() * turned;
}

Affine Clip::stageTransform() const {
  Affine m = localTransform();
  // Each ancestor is multiplied on the left, so a point passes through the nearest parent first
  // and the root last.
  for (const Clip* p = parent_; p; p = p->parent_) m = p->localTransform() * m;
  return m;
}

Vec2 Clip::globalToLocal(Vec2 stagePoint) const {
  return stageTransform().inverse().apply(stagePoint);
}

const Path& Clip::textGlyphs() const {
  static const Path kEmpty;
  if (!text_) return kEmpty;
  // Layout happens on first use after a change. A missing font gives an empty path, which is also
  // cached and stays until the field is marked dirty again.
  if (text_->dirty) {
    const Font* font = rt_->art().font(text_->style.font);
    text_->glyphs = font ? font->layout(text_->text, text_->style) : Path{};
    text_->dirty = false;
  }
  return text_->glyphs;
}

void Clip::setText(const std::string& t) {
  if (!text_) return;
  // Setting the same text again keeps the cached outlines.
  if (text_->text == t) return;
  text_->text = t;
  text_->dirty = true;
}

Rect Clip::localDrawingBounds() const {
  Rect r;
  forEachShape([&](const ShapeDecl& s) {
    Rect b = s.path.bounds();
    // Half of a stroke lies outside its path: a width of 4 adds 2 on each side.
    if (s.stroke) b = b.inflated(s.stroke->width / 2);
    r.add(b);
  });
  if (text_) r.add(textGlyphs().bounds());
  for (const auto& st : graphics_.strokes()) r.add(st.path.bounds().inflated(st.style.width / 2));
  return r;
}

// m maps this clip's coordinates to the target's. Each child's drawing is mapped with its own full
// transform, giving a closer fit than mapping the parent's finished box. The visible flag is
// checked on children but not on the starting clip.
Rect Clip::boundsIn(const Affine& m) const {
  Rect r = m.apply(localDrawingBounds());
  for (const auto& c : children_)
    if (c->visible) r.add(c->boundsIn(m * c->localTransform()));
  return r;
}

Rect Clip::stageBounds() const {
  return boundsIn(stageTransform());
}

// Compares upright boxes, so rotated or hollow clips can count as overlapping where their drawings
// do not touch.
bool Clip::hitTestObject(const Clip& other) const {
  return stageBounds().intersects(other.stageBounds());
}

bool Clip::ownDrawingContains(Vec2 local) const {
  // A hit area replaces the clip's shapes and text altogether, inside or outside them.
  if (cls_->hitArea) return cls_->hitArea->contains(local);
  bool hit = false;
  forEachShape([&](const ShapeDecl& s) {
    if (hit) return;
    // Filled shapes are tested by their outline under their own fill rule; shapes with only a
    // stroke, and text, count across their whole bounding box. Lines drawn through graphics() are
    // not tested.
    if (s.fill) {
      hit = s.path.contains(local, s.evenOdd);
    } else if (s.stroke) {
      hit = s.path.bounds().inflated(s.stroke->width / 2).contains(local);
    }
  });
  if (!hit && text_) hit = textGlyphs().bounds().contains(local);
  return hit;
}

// The point stays in stage coordinates on the way down and each clip converts it for itself. A
// hidden clip rules out its whole subtree.
bool Clip::subtreeContains(Vec2 stagePoint) const {
  if (!visible) return false;
  if (ownDrawingContains(globalToLocal(stagePoint))) return true;
  for (const auto& c : children_)
    if (c->subtreeContains(stagePoint)) return true;
  return false;
}

bool Clip::hitTestPoint(Vec2 stagePoint) const {
  return subtreeContains(stagePoint);
}

void Clip::onPress(const std::string& key, Handler h) {
  // The first handler under a key stays; to replace it, remove the key first. A destroyed clip
  // takes no new handlers, since destroyTree has already dropped its lists.
  if (destroyed_ || hasPress(key)) return;
  press_.push_back({key, std::move(h)});
}

void Clip::onTap(const std::string& key, Handler h) {
  if (destroyed_ || hasTap(key)) return;
  tap_.push_back({key, std::move(h)});
}

void Clip::removePress(const std::string& key) {
  std::erase_if(press_, [&](const HandlerEntry& e) { return e.key == key; });
}

void Clip::removeTap(const std::string& key) {
  std::erase_if(tap_, [&](const HandlerEntry& e) { return e.key == key; });
}

bool Clip::hasPress(const std::string& key) const {
  return std::any_of(press_.begin(), press_.end(), [&](const HandlerEntry& e) { return e.key == key; });
}

bool Clip::hasTap(const std::string& key) const {
  return std::any_of(tap_.begin(), tap_.end(), [&](const HandlerEntry& e) { return e.key == key; });
}

}  // namespace rt
