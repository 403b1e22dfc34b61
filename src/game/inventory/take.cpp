// Taking an item into the bar: the order, and the fly-in of its picture under
// the input lock.
#include <utility>
#include <vector>

#include "game/inventory/bar.h"

namespace inventory {

namespace {
constexpr double kInFlight = -100;  // x of the icon while its picture flies in
constexpr std::int64_t kFlightMs = 400;
constexpr std::int64_t kFirstPageMs = 100;
}  // namespace

void Bar::launch(int id, double x, double y, std::function<void()> landed) {
  rt::Clip* fly = flyer();
  if (!fly) {
    landed();  // nothing to fly: land at once so the lock does not stay on
    return;
  }
  // The tap point, in the root's coordinates.
  const rt::Vec2 at = ctx_.runtime.root()->globalToLocal(ctx_.runtime.pointer());
  fly->x = at.x;
  fly->y = at.y;
  fly->gotoAndStop(id);
  rt::Runtime& rt = ctx_.runtime;
  rt.tween(*fly, rt::TweenProp::X, x, kFlightMs);
  // Started second, so both properties have arrived when it completes.
  rt.tween(*fly, rt::TweenProp::Y, y, kFlightMs, std::move(landed));
}

void Bar::forloop2() {
  if (rt::Clip* fly = flyer()) fly->x = kAwayX;
  BtextFun();
  funloop();
  ctx_.input.EnabledFunc();
}

void Bar::subtakeInv(rt::Clip* clip, int id) {
  if (clip) clip->visible = false;
  ctx_.input.DisabledFunc();
  sound_.playSound("object");
  auto& order = ctx_.myVar.array;
  // The newest item stands first (built anew: g++ 12 warns wrongly on insert at begin).
  std::vector<int> newer{id};
  newer.insert(newer.end(), order.begin(), order.end());
  order = std::move(newer);
  panMdFun();
  funloop();
  // The icon waits out of sight on the first slot's row while its picture flies.
  if (rt::Clip* icon = this->icon(id)) icon->x = kInFlight;
  if (rt::Clip* c = content()) ctx_.runtime.tween(*c, rt::TweenProp::Y, 0, kFirstPageMs);
  launch(id, 45, 84, [this] {
    ctx_.input.EnabledFunc();
    forloop2();
    if (rt::Clip* fly = flyer()) fly->x = kAwayX;
    BtextFun();
  });
}

void Bar::subtakeInv1(rt::Clip* clip, int id) {
  if (clip) clip->visible = false;
  ctx_.input.DisabledFunc();
  sound_.playSound("object");
  panMdFun();
  launch(id, 420, 260, [this] { forloop2(); });
}

}  // namespace inventory
