// The inventory bar: icons md1..md43 and slots nn0.. in pannals.content, the
// fly-in clip `called`, the selection and the bar's scroll arrows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/context/context.h"
#include "game/device/sound.h"
#include "runtime/runtime.h"

namespace inventory {

// Name under which every icon holds its press handler.
inline constexpr const char* kIconHandler = "pannalscontentclicks";
// Class of the bar `pannals`, whose frame-1 script arms the scroll arrows.
inline constexpr const char* kBarClass = "Symbol407copy_269";
// x of an icon out of the bar and of the idle fly-in clip `called`.
inline constexpr double kAwayX = -500;
// The inspection panel `panel`: frame 1 closed, 2..9 one inspectable item each,
// with its close button (a clip of this class, tap handler mFun) on every open frame.
inline constexpr int kPanelFrames = 9;
inline constexpr const char* kPanelCloserClass = "Symbol179copy2_179";
inline constexpr const char* kPanelCloserHandler = "mFun";

class Bar {
 public:
  Bar(context::Context& ctx, device::Sound& sound) : ctx_(ctx), sound_(sound) {}

  // The bar's own frame script (the scroll arrows) and the inspection panel's
  // close button.
  void registerScripts(rt::ScriptRegistry& scripts);

  // Gives every icon its item id, its button look and its press handler.
  void inventrys();
  // Places icon md<array[a]> on slot nn<a> for every element of the root's list.
  void layoutFromArray();

  // Takes item `id` into the bar: front of the order, fly-in under the input lock.
  void subtakeInv(rt::Clip* clip, int id);
  // Fly-in of a further copy of the counted item; the order is not changed.
  void subtakeInv1(rt::Clip* clip, int id);
  // Press on an icon: selects or deselects it, may open the inspection panel.
  void pannalscontentclicks(rt::Clip& icon);
  // Consumes the selected item (the icon tapped last).
  void coomonremo();
  // Takes item `id` out of the order without laying the others out again.
  void PanelSpliceFun(int id);
  // Lays the held icons out on their slots (loopFun only when something is held).
  void loopFun();
  void funloop();
  // Clears the selection: every icon and every used slot shows frame 1.
  void panMdFun();
  // The inspection panel's close button: no item stays selected, the hint line
  // is put away, the panel shows its closed frame.
  void closePanel();
  // Brings the counted item's icon md16 and its count text up to date.
  void BtextFun();
  // Consumes the selected item once all four uses of item 12 are done.
  void TFun();

  // The item id inventrys gave the icon; 0 for a clip it has not set up.
  int iconId(const rt::Clip& icon) const;
  // Inventory icon md<id> and slot nn<index> in the bar's content (nullptr
  // while not on stage).
  rt::Clip* icon(int id) const;
  rt::Clip* slot(int index) const;

 private:
  rt::Clip* content() const;
  rt::Clip* flyer() const;
  int held() const;
  // Icon md<order[a]> takes the x and y of slot nn<a>; icons not listed stay.
  void placeOnSlots(const std::vector<int>& order);
  void iconsToFrame1();
  void slotsToFrame1(int count);
  // Every slot whose order element is `id` shows `frame`.
  void slotsOf(int id, int frame);
  // `called` at the pointer, showing item id; tweened to (x, y) in 0.4 s.
  void launch(int id, double x, double y, std::function<void()> landed);
  void forloop2();
  void openInspection(rt::Clip& icon, int id);
  void registerPanel(rt::ScriptRegistry& scripts);
  // Scrolling of the bar (its own script).
  void armArrows(rt::Clip& bar);
  // The page dots on the bar's edge: one per page that holds items (or up to
  // the page shown), the page shown lit; none while everything fits one page.
  void showPages();
  void scroll(rt::Clip& bar, double step);

  context::Context& ctx_;
  device::Sound& sound_;
  std::unordered_map<std::uint64_t, int> ids_;  // clip id -> item id, set by inventrys
};

}  // namespace inventory
