// The runtime's clock and tick: input dispatch, timers, tweens and timeline advance.
#include "runtime/runtime.h"

#include <algorithm>
#include <cmath>

namespace rt {

// ---- ScriptRegistry ----

void ScriptRegistry::on(const std::string& cls, int frame, FrameScript fn) {
  // Registering a second script for the same class and frame replaces the first.
  scripts_[cls][frame] = std::move(fn);
}

void ScriptRegistry::behavior(const std::string& cls, BehaviorFactory f) {
  behaviors_[cls] = std::move(f);
}

// The returned pointer leads into the map itself. Map nodes do not move, so it survives later
// registrations for other classes and frames.
const FrameScript* ScriptRegistry::find(const std::string& cls, int frame) const {
  auto it = scripts_.find(cls);
  if (it == scripts_.end()) return nullptr;
  auto jt = it->second.find(frame);
  return jt == it->second.end() ? nullptr : &jt->second;
}

const BehaviorFactory* ScriptRegistry::findBehavior(const std::string& cls) const {
  auto it = behaviors_.find(cls);
  return it == behaviors_.end() ? nullptr : &it->second;
}

// Both maps are ordered, so the pairs come out sorted by class name, then by frame.
std::vector<std::pair<std::string, int>> ScriptRegistry::scriptedFrames() const {
  std::vector<std::pair<std::string, int>> out;
  for (const auto& [cls, frames] : scripts_)
    for (const auto& [f, fn] : frames) out.emplace_back(cls, f);
  return out;
}

// ---- Runtime ----

Runtime::Runtime(const ArtLibrary& art, const ScriptRegistry& scripts) : art_(art), scripts_(scripts) {
  textClass_.name = std::string(kTextClass);
  textClass_.frames = 1;
}

Runtime::~Runtime() {
  if (root_) root_->destroyTree();
}

std::shared_ptr<Clip> Runtime::instantiate(const std::string& cls, const std::string& name) {
  // The text class is answered from the runtime's own one-frame class before the library is asked,
  // so a library class of that name would not be used.
  const ClipClass* c = cls == kTextClass ? &textClass_ : art_.find(cls);
  if (!c) {
    log("no clip class \"" + cls + "\" in the art library (instance \"" + name + "\")");
    return nullptr;
  }
  auto clip = std::make_shared<Clip>(*this, *c, name);
  // The factory runs once the clip is held by a shared_ptr, but before createRoot calls initialize
  // on a root.
  if (const BehaviorFactory* f = scripts_.findBehavior(cls)) clip->behavior_ = (*f)(*clip);
  return clip;
}

Clip* Runtime::createRoot(const std::string& cls) {
  // The old root is torn down before the new class is looked up, so an unknown class leaves the
  // runtime with no root. Timers and tweens still run then.
  if (root_) root_->destroyTree();
  root_ = instantiate(cls, "root");
  if (!root_) return nullptr;
  // root_ is already set here, so whatever initialize runs can reach the new clip through root().
  root_->initialize();
  return root_.get();
}

void Runtime::log(const std::string& line) {
  if (logSink) logSink(line);
}

// ---- clock ----

int Runtime::advanceTo(std::int64_t tUs) {
  int n = 0;
  // Tick times are worked out from the tick number, not by adding a rounded period, so rounding
  // never builds up: ticks 1, 2 and 3 fall at 33333, 66666 and 100000 us. From time 0, advancing
  // to 70000 runs two ticks and leaves the clock at 70000. A time in the past runs nothing and
  // does not turn the clock back.
  while (tickTimeUs(ticks_ + 1) <= tUs) {
    stepFrame();
    ++n;
  }
  nowUs_ = std::max(nowUs_, tUs);
  return n;
}

void Runtime::stepFrame() {
  ++ticks_;
  nowUs_ = std::max(nowUs_, tickTimeUs(ticks_));
  tick();
}

std::int64_t Runtime::nextWakeUs() const {
  const std::int64_t next = tickTimeUs(ticks_ + 1);
  if (!input_.empty() || !tweens_.empty() || !nudges_.empty()) return next;
  if (root_) {
    // Walks the tree until it meets one playing clip. A clip with a single frame has nothing to
    // advance to, so it does not keep the runtime awake.
    std::vector<const Clip*> stack{root_.get()};
    while (!stack.empty()) {
      const Clip* c = stack.back();
      stack.pop_back();
      if (c->playing_ && c->totalFrames() > 1) return next;
      for (const auto& k : c->children_) stack.push_back(k.get());
    }
  }
  std::int64_t due = -1;
  for (const Timer& t : timers_)
    if (due < 0 || t.dueUs < due) due = t.dueUs;
  if (due < 0) return -1;
  if (due <= next) return next;
  // The first tick at or after the due time (ticks fall on whole microseconds).
  std::uint64_t k = static_cast<std::uint64_t>(due) * kFps / 1000000ULL;
  while (tickTimeUs(k) < due) ++k;
  // k begins at the due time rounded down to a tick and steps up while that is too early. For a
  // timer due at 50000 us, k starts at 1 (33333), moves to 2, and 66666 is returned.
  return tickTimeUs(k);
}

// The order matters. A timeout of 0 ms set by an input handler fires in this same tick, because
// timers run after input; one set by a frame script during advanceClips waits for the next tick.
void Runtime::tick() {
  processInput();
  runTimers();
  runTweens();
  runNudges();
  advanceClips();
  if (afterTick) afterTick();
}

void Runtime::advanceClips() {
  if (!root_) return;
  // Every clip that plays advances one frame, in display order. Clips made
  // during this tick show their first frame until the next one.
  std::vector<std::shared_ptr<Clip>> order;
  // The clips are gathered before any of them advances, since a frame script may add, remove or
  // destroy clips. The shared pointers keep the gathered ones alive meanwhile.
  std::vector<Clip*> stack{root_.get()};
  while (!stack.empty()) {
    Clip* c = stack.back();
    stack.pop_back();
    if (c->playing_ && c->bornTick_ != ticks_) order.push_back(c->shared_from_this());
    // Pushed last to first, so that the first child is popped first and the order is parent, first
    // child with its subtree, then the next child.
    for (auto it = c->children_.rbegin(); it != c->children_.rend(); ++it) stack.push_back(it->get());
  }
  // Checked again because an earlier clip's script may have destroyed or stopped this one.
  for (const auto& c : order)
    if (!c->destroyed_ && c->playing_) c->advance();
}

// ---- input ----

void Runtime::pushPointer(PointerEvent e) {
  input_.push_back(e);
}

void Runtime::processInput() {
  while (!input_.empty()) {
    // Copied and taken off the queue before any handler runs. Events that a handler pushes are
    // handled in this same loop.
    PointerEvent e = input_.front();
    input_.pop_front();
    if (inputObserver) inputObserver(e);
    pointer_ = e.stage;
    if (pointerWatch) pointerWatch(e);
    const bool dispatched = e.kind == PointerEvent::Kind::Down || e.kind == PointerEvent::Kind::Up;
    if (dispatched && dispatchWatch) dispatchWatch(e, hitTarget(e.stage), false);
    switch (e.kind) {
      case PointerEvent::Kind::Down:
        dispatchDown(e.stage);
        break;
      case PointerEvent::Kind::Up:
        dispatchUp(e.stage);
        break;
      case PointerEvent::Kind::Move:
        break;
      case PointerEvent::Kind::Cancel:
        // Forgetting the press means that a later Up without a new Down taps nothing.
        pressChain_.clear();
        pointerDown_ = false;
        break;
    }
    if (dispatched && dispatchWatch) dispatchWatch(e, hitTarget(e.stage), true);
  }
}

namespace {

// The clip that takes input at p within c's subtree, or nullptr where
// everything there is transparent to input. With `reach`, a subtree whose
// rectangle there does not hold p is passed over without looking inside.
Clip* hitIn(Clip* c, Vec2 p, bool (*ownContains)(const Clip*, Vec2), bool (*treeContains)(const Clip*, Vec2),
            const std::unordered_map<const Clip*, Rect>* reach) {
  if (!c->visible) return nullptr;
  if (reach) {
    const auto it = reach->find(c);
    if (it != reach->end() && !it->second.contains(p)) return nullptr;
  }
  // Children are never returned from here: the clip answers for its whole subtree, or the subtree
  // lets input through when mouseEnabled is off.
  if (!c->mouseChildren) {
    // The children's drawing counts as the clip's own.
    return c->mouseEnabled && treeContains(c, p) ? c : nullptr;
  }
  const auto& kids = c->children();
  // Later children lie on top, so they are asked first. The clip's own drawing lies below them all
  // and is tested last.
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (Clip* h = hitIn(it->get(), p, ownContains, treeContains, reach)) return h;
  return c->mouseEnabled && ownContains(c, p) ? c : nullptr;
}

}  // namespace

Clip* Runtime::hitTarget(Vec2 stagePoint) const {
  return hitTarget(stagePoint, nullptr);
}

Clip* Runtime::hitTarget(Vec2 stagePoint, const std::unordered_map<const Clip*, Rect>* reach) const {
  if (!root_) return nullptr;
  return hitIn(
      root_.get(), stagePoint,
      [](const Clip* c, Vec2 p) { return c->ownDrawingContains(c->globalToLocal(p)); },
      [](const Clip* c, Vec2 p) { return c->subtreeContains(p); }, reach);
}

bool Runtime::wantsHandCursor() const {
  // Looks up through the ancestors, so a plain picture inside a button shows the hand too.
  for (Clip* c = hitTarget(pointer_); c; c = c->parent())
    if (c->buttonMode) return true;
  return false;
}

void Runtime::dispatchDown(Vec2 p) {
  pointerDown_ = true;
  pressChain_.clear();
  std::vector<std::shared_ptr<Clip>> chain;
  for (Clip* c = hitTarget(p); c; c = c->parent()) chain.push_back(c->shared_from_this());
  // Kept as weak references, so a press does not hold clips alive until the release.
  for (const auto& c : chain) pressChain_.push_back(c);
  // The press goes to the target, then to every ancestor with a press handler.
  for (const auto& c : chain) {
    if (c->destroyed_) continue;
    // Works on a copy, since a handler may add or remove handlers on this clip. One added now
    // waits for the next press.
    auto handlers = c->press_;
    for (auto& h : handlers) {
      if (c->destroyed_) break;
      if (!c->hasPress(h.key)) continue;  // removed by an earlier handler
      h.fn(*c);
    }
  }
}

void Runtime::dispatchUp(Vec2 p) {
  if (!pointerDown_) return;
  pointerDown_ = false;
  auto downChain = std::move(pressChain_);
  pressChain_.clear();
  std::vector<Clip*> upChain;
  // Built once, before any tap handler runs. Afterwards these raw pointers are only compared,
  // never followed.
  for (Clip* c = hitTarget(p); c; c = c->parent()) upChain.push_back(c);
  // A tap reaches each clip that was under the pointer both at down and at up.
  for (const auto& w : downChain) {
    auto c = w.lock();
    if (!c || c->destroyed_) continue;
    // With buttons A and B in one panel, pressing A and releasing over B taps neither button, but
    // does tap the panel and its ancestors.
    if (std::find(upChain.begin(), upChain.end(), c.get()) == upChain.end()) continue;
    auto handlers = c->tap_;
    for (auto& h : handlers) {
      if (c->destroyed_) break;
      if (!c->hasTap(h.key)) continue;
      h.fn(*c);
    }
  }
}

// ---- timers ----

TimerId Runtime::setInterval(std::int64_t periodMs, std::function<void()> fn, ClipRef owner) {
  // The period is at least 1 ms. With a period of zero the timer would stay due and runTimers
  // would never finish.
  const std::int64_t period = std::max<std::int64_t>(1, periodMs) * 1000;
  ++armed_;
  Timer t{nextId(), nowUs_ + period, period, ++timerSeq_, !owner.expired(), std::move(owner), std::move(fn)};
  timers_.push_back(std::move(t));
  return timers_.back().id;
}

TimerId Runtime::setTimeout(std::int64_t delayMs, std::function<void()> fn, ClipRef owner) {
  // A negative delay counts as 0, which makes the timer due the next time timers run.
  const std::int64_t delay = std::max<std::int64_t>(0, delayMs) * 1000;
  ++armed_;
  Timer t{nextId(), nowUs_ + delay, 0, ++timerSeq_, !owner.expired(), std::move(owner), std::move(fn)};
  timers_.push_back(std::move(t));
  return timers_.back().id;
}

void Runtime::cancelTimer(TimerId id) {
  std::erase_if(timers_, [&](const Timer& t) { return t.id == id; });
}

bool Runtime::timerActive(TimerId id) const {
  return id != 0 && std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.id == id; });
}

// Searches the list afresh after each call, because a callback may start or cancel timers.
void Runtime::runTimers() {
  for (;;) {
    // Earliest due timer; ties go in the order the timers were started.
    auto best = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
      if (it->dueUs > nowUs_) continue;
      if (best == timers_.end() || it->dueUs < best->dueUs ||
          (it->dueUs == best->dueUs && it->seq < best->seq))
        best = it;
    }
    if (best == timers_.end()) return;
    if (best->hasOwner) {
      auto o = best->owner.lock();
      if (!o || o->destroyed_) {
        timers_.erase(best);
        continue;
      }
    }
    // Copied out because the callback may cancel its own timer or grow the list, either of which
    // would invalidate best.
    std::function<void()> fn = best->fn;
    if (best->periodUs > 0) {
      // Counted from the due time, not from now, so intervals do not drift and missed calls are
      // made up. A 10 ms interval started at 0 fires three times in the tick at 33333 us and is
      // next due at 40000.
      best->dueUs += best->periodUs;
    } else {
      timers_.erase(best);
    }
    fn();
  }
}

// ---- tweens ----

double Runtime::ease(double t) {
  t = std::clamp(t, 0.0, 1.0);
  // Fast at first, then slowing: a quarter of the time covers 0.4375 of the way, half of it 0.75.
  return 1 - (1 - t) * (1 - t);
}

double Runtime::getProp(const Clip& c, TweenProp p) {
  switch (p) {
    case TweenProp::Alpha:
      return c.alpha;
    case TweenProp::X:
      return c.x;
    case TweenProp::Y:
      return c.y;
    case TweenProp::Rotation:
      return c.rotation();
    case TweenProp::ScaleX:
      return c.scaleX;
    case TweenProp::ScaleY:
      return c.scaleY;
  }
  return 0;
}

void Runtime::setProp(Clip& c, TweenProp p, double v) {
  switch (p) {
    case TweenProp::Alpha:
      c.alpha = v;
      break;
    case TweenProp::X:
      c.x = v;
      break;
    case TweenProp::Y:
      c.y = v;
      break;
    case TweenProp::Rotation:
      c.setRotation(v);
      break;
    case TweenProp::ScaleX:
      c.scaleX = v;
      break;
    case TweenProp::ScaleY:
      c.scaleY = v;
      break;
  }
}

TweenId Runtime::tween(Clip& clip, TweenProp prop, double target, std::int64_t durationMs,
                       std::function<void()> onComplete) {
  if (clip.destroyed_) return 0;
  // Only the same property is replaced; tweens of the clip's other properties run on beside the
  // new one.
  std::erase_if(tweens_, [&](const Tween& t) { return t.prop == prop && t.clip.lock().get() == &clip; });
  ++armed_;
  Tween t{nextId(),
          clip.ref(),
          prop,
          getProp(clip, prop),
          target,
          nowUs_,
          std::max<std::int64_t>(0, durationMs) * 1000,
          std::move(onComplete)};
  tweens_.push_back(std::move(t));
  return tweens_.back().id;
}

// ---- passing movements ----

void Runtime::nudge(Clip& clip, std::int64_t durationMs, NudgeCurve at) {
  if (clip.destroyed_ || !at) return;
  std::erase_if(nudges_, [&](const Nudging& n) { return n.clip.lock().get() == &clip; });
  // Applied at once, so the movement shows from its start without waiting for the next runNudges.
  clip.nudge = at(0);
  nudges_.push_back(Nudging{clip.ref(), nowUs_, std::max<std::int64_t>(1, durationMs) * 1000, std::move(at)});
}

bool Runtime::nudging(const Clip& clip) const {
  return std::any_of(nudges_.begin(), nudges_.end(),
                     [&](const Nudging& n) { return n.clip.lock().get() == &clip; });
}

// The curves are called while the list is being filtered, so a curve must not start a nudge
// itself.
void Runtime::runNudges() {
  std::erase_if(nudges_, [&](Nudging& n) {
    const auto c = n.clip.lock();
    if (!c || c->destroyed_) return true;
    const std::int64_t t = nowUs_ - n.startUs;
    if (t >= n.durUs) {
      // Reset to the default rather than to the curve's last value, so a curve need not end at
      // rest.
      c->nudge = {};
      return true;
    }
    c->nudge = n.at(static_cast<double>(t) / 1000.0);
    return false;
  });
}

void Runtime::cancelTween(TweenId id) {
  std::erase_if(tweens_, [&](const Tween& t) { return t.id == id; });
}

bool Runtime::tweenActive(TweenId id) const {
  return id != 0 && std::any_of(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return t.id == id; });
}

void Runtime::runTweens() {
  // Goes by a list of ids taken beforehand, as callbacks may change tweens_. A tween started by a
  // callback here gets its first step in the next tick.
  std::vector<TweenId> ids;
  ids.reserve(tweens_.size());
  for (const auto& t : tweens_) ids.push_back(t.id);
  for (TweenId id : ids) {
    auto it = std::find_if(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return t.id == id; });
    if (it == tweens_.end()) continue;  // cancelled or replaced by an earlier callback
    auto clip = it->clip.lock();
    if (!clip || clip->destroyed_) {
      tweens_.erase(it);
      continue;
    }
    // A tween without duration counts as finished, which also avoids dividing by zero.
    const double t = it->durUs <= 0 ? 1.0 : static_cast<double>(nowUs_ - it->startUs) / it->durUs;
    if (t < 1.0) {
      // From 0 to 100 over 1000 ms, the value at 500 ms is 75.
      setProp(*clip, it->prop, it->from + (it->to - it->from) * ease(t));
      continue;
    }
    setProp(*clip, it->prop, it->to);
    // The callback is moved out and the tween erased before the call, so the callback can start a
    // new tween of the same property and no reference into the list is left in use.
    auto done = std::move(it->done);
    tweens_.erase(it);
    if (done) done();
  }
}

}  // namespace rt
