// The counted pick-up: the four copies of item 16, held under one icon with a count.
#include <string>

#include "game/inventory/bar.h"
#include "game/items/item_flags.h"
#include "game/items/pickup.h"
#include "game/scenes/clip_state.h"
#include "game/scenes/scene_controller.h"
#include "game/shell/ads.h"

namespace items {

namespace {

// Taking copy 1 retires hotspot 2 of its scene (the box in the floor hatch).
constexpr int kFirstCopy = 1;
constexpr int kFirstCopyHotspot = 2;

void pressCopy(shell::Ads& ads, rt::Clip& pick, int copy) {
  state::MyVar& v = ads.myVar();
  setFlagDone(v.BlackArr, copy);
  const bool first = v.BlackCount <= 0;  // no copy held: the icon enters the bar
  ++v.BlackCount;
  if (first) {
    ads.bar().subtakeInv(&pick, kCountedItem);
  } else {
    ads.bar().subtakeInv1(&pick, kCountedItem);  // only the count grows
  }
  if (copy == kFirstCopy)
    if (scenes::SceneController* c = scenes::controllerOf(pick)) c->arrSpliceFun(kFirstCopyHotspot);
  pick.removePress(pressHandler(kCountedPicture));
}

}  // namespace

void armCountedPickup(shell::Ads& ads, rt::Clip& holder, int copy) {
  if (auto* f = holder.as<HolderFields>()) f->Bcount2 = kCountedItem;
  rt::Clip* pick = holder.child(kCountedPicture);
  if (!pick) {
    ads.runtime().log("pick-up: " + holder.className() + " has no " + kCountedPicture);
    return;
  }
  if (flagDone(ads.myVar().BlackArr, copy)) {
    pick->visible = false;
    return;
  }
  pick->buttonMode = true;
  pick->onPress(pressHandler(kCountedPicture), [&ads, copy](rt::Clip& self) { pressCopy(ads, self, copy); });
}

}  // namespace items
