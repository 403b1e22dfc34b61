// The bar's own script: its arrows scroll the column of slots a page at a time
// under the input lock.
#include "game/inventory/bar.h"

namespace inventory {

namespace {
constexpr double kPage = 390;        // six slots of 65
constexpr double kLastPage = -3510;  // ten pages
constexpr std::int64_t kScrollMs = 500;
}  // namespace

void Bar::registerScripts(rt::ScriptRegistry& scripts) {
  scripts.on(kBarClass, 1, [this](rt::Clip& bar) {
    bar.stop();
    armArrows(bar);
  });
  registerPanel(scripts);
}

void Bar::armArrows(rt::Clip& bar) {
  rt::Clip* column = bar.child("content");
  if (!column) return;
  if (rt::Clip* up = bar.child("Up_Arr"); up && column->y > kLastPage) {
    up->buttonMode = true;
    up->onPress("scrollUp", [this](rt::Clip& arrow) {
      if (rt::Clip* b = arrow.parent()) scroll(*b, -kPage);
    });
  }
  if (rt::Clip* down = bar.child("Down_Arr"); down && column->y <= 0) {
    down->buttonMode = true;
    down->onTap("scrollDown", [this](rt::Clip& arrow) {
      if (rt::Clip* b = arrow.parent()) scroll(*b, kPage);
    });
  }
}

void Bar::scroll(rt::Clip& bar, double step) {
  rt::Clip* column = bar.child("content");
  if (!column) return;
  const bool can = step < 0 ? column->y > kLastPage : column->y < 0;
  if (!can) return;
  ctx_.input.DisabledFunc();
  panMdFun();
  ctx_.runtime.tween(*column, rt::TweenProp::Y, column->y + step, kScrollMs, [this, ref = bar.ref()] {
    ctx_.input.EnabledFunc();
    if (auto b = ref.lock()) armArrows(*b);
  });
}

}  // namespace inventory
