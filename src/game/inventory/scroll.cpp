// The bar's own script: its arrows scroll the column of slots a page at a time
// under the input lock.
#include <algorithm>
#include <cmath>
#include <string>

#include "game/inventory/bar.h"

namespace inventory {

namespace {
constexpr double kPage = 390;        // six slots of 65
constexpr double kLastPage = -3510;  // ten pages
constexpr std::int64_t kScrollMs = 500;
constexpr int kSlotsPerPage = 6;
constexpr int kPages = 10;
constexpr double kDimmedArrow = 0.35;
}  // namespace

void Bar::registerScripts(rt::ScriptRegistry& scripts) {
  scripts.on(kBarClass, 1, [this](rt::Clip& bar) {
    bar.stop();
    armArrows(bar);
  });
  registerPanel(scripts);
}

void Bar::showPages() {
  rt::Clip* bar = ctx_.named("pannals");
  rt::Clip* column = bar ? bar->child("content") : nullptr;
  if (!column) return;
  const int page = 1 + static_cast<int>(std::lround(-column->y / kPage));
  const int pages = std::max({1, (held() + kSlotsPerPage - 1) / kSlotsPerPage, page});
  for (int k = 1; k <= kPages; ++k) {
    rt::Clip* dot = bar->child("pg" + std::to_string(k));
    if (!dot) continue;
    dot->visible = pages > 1 && k <= pages;
    dot->gotoAndStop(k == page ? 2 : 1);
  }
  // An arrow with nothing its way is dimmed: Up_Arr brings the older items
  // from below, Down_Arr the newer ones from above.
  const bool older = held() > page * kSlotsPerPage && column->y > kLastPage;
  const bool newer = column->y < 0;
  if (rt::Clip* up = bar->child("Up_Arr")) up->alpha = older ? 1 : kDimmedArrow;
  if (rt::Clip* down = bar->child("Down_Arr")) down->alpha = newer ? 1 : kDimmedArrow;
}

void Bar::armArrows(rt::Clip& bar) {
  rt::Clip* column = bar.child("content");
  if (!column) return;
  showPages();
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
  // A negative step leads to later pages. The limit is tested at press time because armArrows
  // takes no handler off an arrow.
  const bool can = step < 0 ? column->y > kLastPage : column->y < 0;
  if (!can) return;
  // The tween's goal is reckoned from the column's present y, so a press halfway would leave it
  // between pages; the lock holds until the tween ends.
  ctx_.input.DisabledFunc();
  panMdFun();
  ctx_.runtime.tween(*column, rt::TweenProp::Y, column->y + step, kScrollMs, [this, ref = bar.ref()] {
    // Unlocking comes before the bar's reference is tried, so input returns even if the bar is
    // gone.
    ctx_.input.EnabledFunc();
    if (auto b = ref.lock()) armArrows(*b);
  });
}

}  // namespace inventory
