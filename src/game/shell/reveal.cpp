// The tap reveal over the play screen.
#include "game/shell/reveal.h"

#include <cmath>
#include <string>

#include "game/state/rooms.h"
#include "runtime/controls.h"

namespace shell {

namespace {

// Grid of the reveal's look at where taps reach (a finger is far wider).
constexpr double kStep = 4;

// The play screen's places: the room with its close-ups, puzzles and pick-ups,
// the two panels over it, and the arrows. The bar, the top bar's buttons and
// the options menu are always there and are left out.
bool onPlayScreen(rt::Clip& c) {
  rt::Clip* top = &c;
  while (top->parent() && top->parent()->parent()) top = top->parent();
  const std::string& n = top->name();
  return n == state::kControllerInstance || n == "panel" || n == "panel1" || n == "Right_btn" ||
         n == "Left_btn";
}

bool takesATap(rt::Runtime& rt, rt::Vec2 p) {
  for (rt::Clip* c = rt.hitTarget(p); c; c = c->parent())
    if (c->hasAnyHandler()) return true;
  return false;
}

}  // namespace

// The runtime may outlive the game's parts or go first: the watchers hold
// only a token of this part and do nothing once it is gone.
Reveal::~Reveal() = default;

void Reveal::install() {
  const std::weak_ptr<int> alive = alive_;
  ctx_.runtime.pointerWatch = [this, alive](const rt::PointerEvent& e) {
    if (!alive.expired()) pointer(e);
  };
  if (platform::Device* d = ctx_.platform.device)
    d->onKey([this, alive](const std::string& k) {
      if (!alive.expired() && k == kKey) reveal();
    });
}

void Reveal::cancelHold() {
  if (hold_) ctx_.runtime.cancelTimer(hold_);
  hold_ = 0;
}

void Reveal::pointer(const rt::PointerEvent& e) {
  using Kind = rt::PointerEvent::Kind;
  switch (e.kind) {
    case Kind::Down:
      cancelHold();
      // A press on a control acts on it; the outlines of a reveal go at once.
      if (takesATap(ctx_.runtime, e.stage)) {
        end();
        return;
      }
      holdAt_ = e.stage;
      hold_ = ctx_.runtime.setTimeout(kHoldMs, [this, alive = std::weak_ptr<int>(alive_)] {
        if (alive.expired()) return;
        hold_ = 0;
        reveal();
      });
      break;
    case Kind::Move:
      if (hold_ && (std::abs(e.stage.x - holdAt_.x) > kStillPx || std::abs(e.stage.y - holdAt_.y) > kStillPx))
        cancelHold();
      break;
    case Kind::Up:
    case Kind::Cancel:
      cancelHold();
      break;
  }
}

bool Reveal::reveal() {
  rt::Runtime& rt = ctx_.runtime;
  rt::Clip* root = rt.root();
  // Not over the options menu either: it covers the play screen.
  if (!root || !menu_.revealOn() || ctx_.input.locked() || ctx_.fields.gametimePause ||
      !state::roomByFrame(root->currentFrame()))
    return false;
  end();
  rt::Clip* overlay = root->addChild(kOverlayClass, kOverlayName);
  if (!overlay) return false;
  overlay->mouseEnabled = false;
  overlay->mouseChildren = false;
  overlay->alpha = 0;
  overlay->glow = rt::Glow{rt::Color::rgb(0xfff2b0), 6, 1.2};
  rt::Graphics& g = overlay->graphics();
  g.lineStyle(3, rt::Color::rgb(0xffe27a), 0.95);
  for (const rt::LiveControl& c : rt::liveControls(rt, kStep)) {
    if (!onPlayScreen(*c.clip)) continue;
    shown_.push_back(c.clip->ref());
    const rt::Rect r = c.reach.inflated(2);
    g.moveTo(r.x0, r.y0);
    g.lineTo(r.x1, r.y0);
    g.lineTo(r.x1, r.y1);
    g.lineTo(r.x0, r.y1);
    g.lineTo(r.x0, r.y0);
  }
  overlay_ = overlay->ref();
  rt.tween(*overlay, rt::TweenProp::Alpha, 1, kFadeMs);
  const std::weak_ptr<int> alive = alive_;
  fadeOut_ = rt.setTimeout(kShowMs - kFadeMs, [this, alive] {
    if (alive.expired()) return;
    fadeOut_ = 0;
    if (rt::Clip* o = overlay_.lock().get()) ctx_.runtime.tween(*o, rt::TweenProp::Alpha, 0, kFadeMs);
  });
  done_ = rt.setTimeout(kShowMs, [this, alive] {
    if (alive.expired()) return;
    done_ = 0;
    end();
  });
  sound_.playAside(kSound);
  return true;
}

std::vector<rt::Clip*> Reveal::revealed() const {
  std::vector<rt::Clip*> out;
  if (!showing()) return out;
  for (const rt::ClipRef& r : shown_)
    if (auto c = r.lock()) out.push_back(c.get());
  return out;
}

void Reveal::end() {
  rt::Runtime& rt = ctx_.runtime;
  if (fadeOut_) rt.cancelTimer(fadeOut_);
  if (done_) rt.cancelTimer(done_);
  fadeOut_ = done_ = 0;
  shown_.clear();
  if (auto o = overlay_.lock())
    if (rt::Clip* parent = o->parent()) parent->removeChild(o.get());
  overlay_.reset();
}

}  // namespace shell
