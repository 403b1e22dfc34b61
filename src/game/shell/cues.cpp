// The answer to a tap that did nothing, and the ring of a tap a short lock dropped.
#include "game/shell/cues.h"

#include <algorithm>
#include <functional>
#include <string>

#include "game/inventory/bar.h"
#include "game/state/rooms.h"
#include "runtime/hash.h"

namespace shell {

namespace {

using Fold = rt::Fnv1a;

// Everything of a clip a tap can change that a player may see: its frame, its
// visibility, its place and look, its text, its drawn lines, its children.
// The passing movements (the nudge) are left out: they are the answer itself.
// Glows are counted apart: a mark lit is a change, a mark only put out is
// what a refusal looks like (the trolley lets go of a cup it will not move).
void foldTree(Fold& f, int& glows, const rt::Clip& c) {
  f.value(c.id());
  f.value(c.currentFrame());
  f.value(c.visible);
  const double look[] = {c.x, c.y, c.alpha, c.scaleX, c.scaleY, static_cast<double>(c.rotation())};
  f.bytes(look, sizeof look);
  if (c.glow) ++glows;
  if (const rt::TextField* t = c.textField()) f.bytes(t->text.data(), t->text.size());
  f.value(c.graphics().version());
  f.value(c.children().size());
  for (const auto& k : c.children()) foldTree(f, glows, *k);
}

// The nearest clip from the hit target up that holds a press or tap handler.
rt::Clip* controlAt(rt::Clip* target) {
  for (rt::Clip* c = target; c; c = c->parent())
    if (c->hasAnyHandler()) return c;
  return nullptr;
}

bool within(const rt::Clip* c, const rt::Clip* ancestor) {
  for (; c; c = c->parent())
    if (c == ancestor) return true;
  return false;
}

}  // namespace

Cues::~Cues() = default;

void Cues::install() {
  const std::weak_ptr<int> alive = alive_;
  ctx_.runtime.dispatchWatch = [this, alive](const rt::PointerEvent& e, rt::Clip* target, bool after) {
    if (!alive.expired()) watch(e, target, after);
  };
  ctx_.input.onChange = [this, alive](bool) {
    if (!alive.expired()) lockChanged();
  };
}

bool Cues::shown() const {
  return ctx_.runtime.nowUs() < shownUntilUs_;
}

Cues::Snapshot Cues::snapshot() const {
  Snapshot s;
  s.state = std::hash<std::string>{}(ctx_.myVar.toJson().dump() + ctx_.fields.toJson().dump());
  Fold f;
  if (const rt::Clip* root = ctx_.runtime.root()) foldTree(f, s.glows, *root);
  s.tree = f.h;
  s.sounds = sound_.requests();
  s.armed = ctx_.runtime.armedCount();
  return s;
}

void Cues::watch(const rt::PointerEvent& e, rt::Clip* target, bool after) {
  using Kind = rt::PointerEvent::Kind;
  if (e.kind == Kind::Down) {
    if (!after) {
      control_.reset();
      pressChanged_ = false;
      if (!target && ctx_.input.locked()) {
        dropped(e.stage);
        return;
      }
      if (rt::Clip* c = controlAt(target)) {
        control_ = c->ref();
        before_ = snapshot();
      }
      return;
    }
    if (!control_.expired()) pressChanged_ = snapshot().changedFrom(before_);
    return;
  }
  // The release: what the tap handlers change.
  const auto control = control_.lock();
  if (!control || control->destroyed() || pressChanged_) {
    if (after) control_.reset();
    return;
  }
  if (!after) {
    before_ = snapshot();
    return;
  }
  control_.reset();
  // A tap: released over the control it was pressed on.
  if (!within(target, control.get())) return;
  if (snapshot().changedFrom(before_) || ctx_.input.locked() || !menu_.cueOn()) return;
  give(*control);
}

void Cues::give(rt::Clip& control) {
  ++count_;
  shownUntilUs_ = ctx_.runtime.nowUs() + static_cast<std::int64_t>(context::Motion::kWiggleMs) * 1000;
  ctx_.motion.wiggle(control);
  // The item the player tried with shakes in the bar.
  if (const auto icon = ctx_.fields.anothermov.lock(); icon && !icon->destroyed() &&
                                                       icon->currentFrame() == 2 &&
                                                       icon->x != inventory::kAwayX && icon.get() != &control)
    ctx_.motion.shake(*icon);
}

// ---- taps a short lock drops ----

void Cues::lockChanged() {
  const bool locked = ctx_.input.locked();
  if (locked == wasLocked_) return;
  wasLocked_ = locked;
  const std::int64_t now = ctx_.runtime.nowUs();
  if (locked) {
    lockedSinceUs_ = now;
    droppedTap_ = false;
    return;
  }
  const bool brief = now - lockedSinceUs_ < static_cast<std::int64_t>(kShortLockMs) * 1000;
  if (!droppedTap_ || !brief) return;
  droppedTap_ = false;
  rt::Clip* root = ctx_.runtime.root();
  if (!root || !state::roomByFrame(root->currentFrame())) return;
  if (rt::Clip* old = root->child(kRingName)) root->removeChild(old);
  rt::Clip* ring = root->addChild(kRingClass, kRingName);
  if (!ring) return;
  ++rings_;
  ring->mouseEnabled = false;
  ring->mouseChildren = false;
  ring->x = droppedAt_.x;
  ring->y = droppedAt_.y;
  rt::Runtime& rt = ctx_.runtime;
  rt.tween(*ring, rt::TweenProp::Alpha, 0, kRingMs, [ref = ring->ref()] {
    if (const auto r = ref.lock())
      if (rt::Clip* parent = r->parent()) parent->removeChild(r.get());
  });
}

void Cues::dropped(rt::Vec2 at) {
  // Remembered until the lock ends: only a lock shorter than kShortLockMs shows it.
  const std::int64_t now = ctx_.runtime.nowUs();
  if (!wasLocked_ || now - lockedSinceUs_ >= static_cast<std::int64_t>(kShortLockMs) * 1000) return;
  droppedTap_ = true;
  droppedAt_ = at;
}

}  // namespace shell
