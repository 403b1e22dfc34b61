// The focus ring over the live controls.
#include "game/shell/focus.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <utility>

#include "game/inventory/bar.h"
#include "game/scenes/clue_panel.h"
#include "game/shell/control_names.h"
#include "runtime/controls.h"

namespace shell {

namespace {

// A short wait for what a tap set going, then how often to look again while
// input stays locked, and for how long at most.
constexpr int kSettleFirstMs = 40;
constexpr int kSettleEveryMs = 100;
constexpr int kSettleTries = 20;

// The ring: a dark edge under a bright one, so it shows on light and dark art.
constexpr double kRingPad = 3;
constexpr double kCaptionGap = 6;
constexpr double kCaptionHeight = 30;

std::string lower(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

// Where a control stands among the groups the keys walk in turn.
enum Group { kView, kArrows, kBar, kTop };

Group groupOf(const rt::Clip& c) {
  const rt::Clip* top = &c;
  while (top->parent() && top->parent()->parent()) top = top->parent();
  const std::string& n = top->name();
  if (n == "Right_btn" || n == "Left_btn") return kArrows;
  if (n == "pannals") return kBar;
  if (n == "menubtn" || n == "walk_btn" || n == "tmt" || n == "rateBtn") return kTop;
  return kView;
}

bool isBack(const rt::Clip& c) {
  return c.name() == "Down_btn" || c.className() == inventory::kPanelCloserClass ||
         c.className() == scenes::kCloserClass;
}

// The stage point where a press reaches the control, nearest its centre.
rt::Vec2 aimPoint(const rt::LiveControl& c) {
  const rt::Vec2 centre = c.reach.centre();
  rt::Vec2 best = centre;
  double bestD = std::numeric_limits<double>::max();
  for (int y = 0; y < c.rows; ++y)
    for (int x = 0; x < c.columns; ++x) {
      if (!c.reached[static_cast<std::size_t>(y * c.columns + x)]) continue;
      const rt::Vec2 p{c.origin.x + x * c.step, c.origin.y + y * c.step};
      const double d = std::hypot(p.x - centre.x, p.y - centre.y);
      if (d < bestD) {
        bestD = d;
        best = p;
      }
    }
  return best;
}

// Reading order of one group: lines from the top, each from the left. A
// control joins the line when its centre lies within the line's first
// control's height.
void readingOrder(std::vector<rt::LiveControl>& g, std::vector<int>& lines, int firstLine) {
  std::stable_sort(g.begin(), g.end(), [](const rt::LiveControl& a, const rt::LiveControl& b) {
    return a.reach.centre().y < b.reach.centre().y;
  });
  std::size_t i = 0;
  int line = firstLine;
  while (i < g.size()) {
    const rt::Rect head = g[i].reach;
    const double limit = head.centre().y + std::min(head.height() / 2, 24.0);
    std::size_t j = i + 1;
    while (j < g.size() && g[j].reach.centre().y <= limit) ++j;
    std::stable_sort(g.begin() + static_cast<std::ptrdiff_t>(i), g.begin() + static_cast<std::ptrdiff_t>(j),
                     [](const rt::LiveControl& a, const rt::LiveControl& b) {
                       return a.reach.centre().x < b.reach.centre().x;
                     });
    for (std::size_t k = i; k < j; ++k) lines.push_back(line);
    ++line;
    i = j;
  }
}

}  // namespace

Focus::~Focus() = default;

Focus::Action Focus::actionOf(const std::string& key) {
  static const std::pair<const char*, Action> kKeys[] = {
      {"tab", Action::Next},           {"right", Action::Next},         {"arrowright", Action::Next},
      {"padright", Action::Next},      {"left", Action::Previous},      {"arrowleft", Action::Previous},
      {"padleft", Action::Previous},   {"shift+tab", Action::Previous}, {"up", Action::Up},
      {"arrowup", Action::Up},         {"padup", Action::Up},           {"down", Action::Down},
      {"arrowdown", Action::Down},     {"paddown", Action::Down},       {"return", Action::Tap},
      {"enter", Action::Tap},          {"keypad enter", Action::Tap},   {"pada", Action::Tap},
      {"back", Action::Back},          {"escape", Action::Back},        {"padb", Action::Back},
      {"padr", Action::BarNext},       {"pagedown", Action::BarNext},   {"padl", Action::BarPrevious},
      {"pageup", Action::BarPrevious},
  };
  const std::string k = lower(key);
  for (const auto& [name, action] : kKeys)
    if (k == name) return action;
  return Action::None;
}

void Focus::install() {
  const std::weak_ptr<int> alive = alive_;
  // The reveal watches the pointer too: both are told.
  auto before = std::move(ctx_.runtime.pointerWatch);
  ctx_.runtime.pointerWatch = [this, alive, before = std::move(before)](const rt::PointerEvent& e) {
    if (before) before(e);
    if (!alive.expired()) pointer(e);
  };
  if (platform::Device* d = ctx_.platform.device)
    d->onKey([this, alive](const std::string& k) {
      if (!alive.expired()) key(k);
    });
}

void Focus::pointer(const rt::PointerEvent& e) {
  if (!synthetic_ && e.kind == rt::PointerEvent::Kind::Down) hide();
}

bool Focus::key(const std::string& name) {
  const Action a = actionOf(name);
  if (a == Action::None) return false;
  // Nothing moves while input is locked; a key then waits for nothing.
  if (ctx_.input.locked() || !ctx_.runtime.root()) return true;
  act(a);
  return true;
}

std::vector<rt::LiveControl> Focus::order() const {
  std::vector<rt::LiveControl> out;
  std::vector<rt::LiveControl> groups[4];
  for (rt::LiveControl& c : rt::liveControls(ctx_.runtime, kStep)) {
    // The ring and the reveal's outlines take no input: never among them.
    groups[groupOf(*c.clip)].push_back(std::move(c));
  }
  std::vector<int> lines;
  int line = 0;
  for (auto& g : groups) {
    readingOrder(g, lines, line);
    if (!lines.empty()) line = lines.back() + 1;
    for (auto& c : g) out.push_back(std::move(c));
  }
  return out;
}

rt::Clip* Focus::focused() const {
  return shown_ ? focused_.lock().get() : nullptr;
}

std::string Focus::name() const {
  const rt::Clip* c = focused();
  return c ? controlName(*c) : std::string();
}

void Focus::act(Action a) {
  // A key of the player's: the ring stays where the keys put it.
  if (settle_) ctx_.runtime.cancelTimer(settle_);
  settle_ = 0;
  placed_ = false;
  std::vector<rt::LiveControl> list = order();
  if (list.empty()) {
    hide();
    return;
  }
  const rt::Clip* current = focused_.lock().get();
  auto at = std::find_if(list.begin(), list.end(),
                         [current](const rt::LiveControl& c) { return c.clip == current; });
  if (a == Action::Back) {
    // The back button of the deepest view: the last one in display order.
    const std::vector<rt::LiveControl> live = rt::liveControls(ctx_.runtime, kStep);
    const rt::LiveControl* back = nullptr;
    for (const rt::LiveControl& c : live)
      if (isBack(*c.clip)) back = &c;
    if (back) tap(*back);
    return;
  }
  // The first key only shows the ring, where it was or on the first control.
  if (!shown_ || at == list.end()) {
    shown_ = true;
    if (a == Action::BarNext || a == Action::BarPrevious) {
      if (at == list.end()) focused_.reset();
      move(a, list);
      return;
    }
    if (at == list.end()) {
      at = list.begin();
      focused_ = at->clip->ref();
    }
    draw(&*at);
    return;
  }
  if (a == Action::Tap) {
    const rt::LiveControl c = *at;
    draw(&c);
    tap(c);
    return;
  }
  move(a, list);
}

void Focus::move(Action a, std::vector<rt::LiveControl>& list) {
  const rt::Clip* current = focused_.lock().get();
  std::size_t i = 0;
  while (i < list.size() && list[i].clip != current) ++i;
  if (i == list.size()) i = 0;
  const std::size_t n = list.size();
  std::size_t to = i;
  switch (a) {
    case Action::Next:
      to = (i + 1) % n;
      break;
    case Action::Previous:
      to = (i + n - 1) % n;
      break;
    case Action::Up:
    case Action::Down: {
      // The nearest control of the line above (below), wrapping round.
      const rt::Vec2 here = list[i].reach.centre();
      const bool down = a == Action::Down;
      const double y = here.y;
      double bestLine = down ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
      for (const rt::LiveControl& c : list) {
        const double cy = c.reach.centre().y;
        const bool beyond = down ? cy > list[i].reach.y1 - 1 : cy < list[i].reach.y0 + 1;
        if (beyond && (down ? cy < bestLine : cy > bestLine) && std::abs(cy - y) > 0) bestLine = cy;
      }
      if (std::abs(bestLine) == std::numeric_limits<double>::max()) {
        to = down ? (i + 1) % n : (i + n - 1) % n;
        break;
      }
      double bestX = std::numeric_limits<double>::max();
      for (std::size_t k = 0; k < n; ++k) {
        const rt::Vec2 p = list[k].reach.centre();
        if (std::abs(p.y - bestLine) > std::max(list[k].reach.height() / 2, 12.0)) continue;
        const double dx = std::abs(p.x - here.x);
        if (dx < bestX) {
          bestX = dx;
          to = k;
        }
      }
      break;
    }
    case Action::BarNext:
    case Action::BarPrevious: {
      std::vector<std::size_t> bar;
      for (std::size_t k = 0; k < n; ++k)
        if (groupOf(*list[k].clip) == kBar) bar.push_back(k);
      if (bar.empty()) break;
      const auto it = std::find(bar.begin(), bar.end(), i);
      if (it == bar.end()) {
        // Into the bar: its first (last) item, past the scroll arrow.
        const auto item = [&](std::size_t k) { return list[k].clip->name().rfind("md", 0) == 0; };
        to = a == Action::BarNext ? bar.front() : bar.back();
        if (a == Action::BarNext) {
          const auto f = std::find_if(bar.begin(), bar.end(), item);
          if (f != bar.end()) to = *f;
        } else {
          const auto l = std::find_if(bar.rbegin(), bar.rend(), item);
          if (l != bar.rend()) to = *l;
        }
      } else {
        const std::size_t j = static_cast<std::size_t>(it - bar.begin());
        to = bar[a == Action::BarNext ? (j + 1) % bar.size() : (j + bar.size() - 1) % bar.size()];
      }
      break;
    }
    default:
      break;
  }
  focused_ = list[to].clip->ref();
  draw(&list[to]);
}

void Focus::tap(const rt::LiveControl& c) {
  rt::Runtime& rt = ctx_.runtime;
  const rt::Vec2 at = aimPoint(c);
  // Our own press and release: they keep the ring, and a recording of play
  // keeps the key rather than a tap it would then make twice.
  synthetic_ = true;
  auto observer = std::move(rt.inputObserver);
  rt.inputObserver = nullptr;
  rt.pushPointer({rt::PointerEvent::Kind::Down, at});
  rt.processInput();
  rt.pushPointer({rt::PointerEvent::Kind::Up, at});
  rt.processInput();
  rt.inputObserver = std::move(observer);
  synthetic_ = false;
  placed_ = false;
  lastSeen_.clear();
  settleLater(kSettleTries);
}

// After a tap the view changes, often under the input lock, sometimes over an
// animation that arms new controls as it ends. While input is on again the
// ring stays on the same control if it is still live; once that control has
// gone it goes to the first one, and follows the first one while the view
// keeps changing, for a short while or until the next key.
void Focus::settleLater(int tries) {
  if (settle_) ctx_.runtime.cancelTimer(settle_);
  const std::weak_ptr<int> alive = alive_;
  settle_ =
      ctx_.runtime.setTimeout(tries == kSettleTries ? kSettleFirstMs : kSettleEveryMs, [this, alive, tries] {
        if (alive.expired()) return;
        settle_ = 0;
        if (!shown_) return;
        if (ctx_.input.locked()) {
          if (tries > 0) settleLater(tries);  // the time under the lock is not counted
          return;
        }
        std::vector<rt::LiveControl> list = order();
        std::vector<const rt::Clip*> seen;
        for (const rt::LiveControl& c : list) seen.push_back(c.clip);
        const rt::Clip* current = focused_.lock().get();
        auto at = std::find_if(list.begin(), list.end(),
                               [current](const rt::LiveControl& c) { return c.clip == current; });
        if (at == list.end() || (placed_ && seen != lastSeen_)) {
          placed_ = true;
          at = list.begin();
        }
        lastSeen_ = std::move(seen);
        if (at == list.end()) {
          focused_.reset();
          draw(nullptr);
        } else {
          focused_ = at->clip->ref();
          draw(&*at);
        }
        if (tries > 1) settleLater(tries - 1);
      });
}

void Focus::hide() {
  shown_ = false;
  focused_.reset();
  if (settle_) ctx_.runtime.cancelTimer(settle_);
  settle_ = 0;
  draw(nullptr);
  announced_.clear();
}

void Focus::draw(const rt::LiveControl* c) {
  // The same ring round the same place is left as it stands.
  const rt::Rect where = c ? c->reach : rt::Rect{};
  const bool names = menu_.namesOn();
  if (auto r = ring_.lock(); r && c && r->parent() == ctx_.runtime.root() &&
                             c->clip == ringOn_.lock().get() && where.x0 == ringAt_.x0 &&
                             where.y0 == ringAt_.y0 && where.x1 == ringAt_.x1 && where.y1 == ringAt_.y1 &&
                             names == ringNames_)
    return;
  ringOn_ = c ? c->clip->ref() : rt::ClipRef();
  ringAt_ = where;
  ringNames_ = names;
  if (auto r = ring_.lock())
    if (rt::Clip* parent = r->parent()) parent->removeChild(r.get());
  ring_.reset();
  rt::Clip* root = ctx_.runtime.root();
  if (!c || !root) return;
  rt::Clip* ring = root->addChild(kRingClass, kRingName);
  if (!ring) return;
  ring_ = ring->ref();
  ring->mouseEnabled = false;
  ring->mouseChildren = false;
  const rt::Rect r = c->reach.inflated(kRingPad);
  rt::Graphics& g = ring->graphics();
  for (const auto& [width, colour] :
       {std::pair{6.0, rt::Color::rgb(0x2a1606)}, std::pair{3.0, rt::Color::rgb(0xfff2b0)}}) {
    g.lineStyle(width, colour, 1);
    g.moveTo(r.x0, r.y0);
    g.lineTo(r.x1, r.y0);
    g.lineTo(r.x1, r.y1);
    g.lineTo(r.x0, r.y1);
    g.lineTo(r.x0, r.y0);
  }
  const std::string n = controlName(*c->clip);
  if (rt::Clip* caption = ring->child("caption")) {
    caption->visible = names;
    const double h = ctx_.runtime.art().stageHeight;
    const double w = ctx_.runtime.art().stageWidth;
    caption->x = std::clamp(r.centre().x, 160.0, w - 160.0);
    caption->y =
        r.y1 + kCaptionGap + kCaptionHeight <= h ? r.y1 + kCaptionGap : r.y0 - kCaptionGap - kCaptionHeight;
    if (rt::Clip* t = caption->find(kCaption)) t->setText(n);
  }
  if (n != announced_) {
    announced_ = n;
    if (platform::Device* d = ctx_.platform.device) d->announce(n);
  }
}

}  // namespace shell
