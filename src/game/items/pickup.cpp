// The ordinary pick-up: arming it on its frame and taking its item on a press.
#include "game/items/pickup.h"

#include <string>

#include "game/inventory/bar.h"
#include "game/items/item_flags.h"
#include "game/scenes/clip_state.h"
#include "game/scenes/scene_controller.h"
#include "game/shell/ads.h"

namespace items {

namespace {

// Writes the item id into the holder's Bcount1 (pt1) or Bcount2 (pt2).
void setBcount(rt::Clip& holder, const std::string& pt, int id) {
  auto* f = holder.as<HolderFields>();
  if (!f) return;
  (pt == "pt1" ? f->Bcount1 : f->Bcount2) = id;
}

// The holder's follow-up once the item is in the bar.
void followUp(shell::Ads& ads, rt::Clip& pick, const PickupSpec& spec) {
  if (spec.follow == FollowUp::None) return;
  const state::MyVar& v = ads.myVar();
  if (spec.follow == FollowUp::PairRule &&
      !(flagDone(v.ObjArr, spec.item) && flagDone(v.ObjArr, spec.pairItem)))
    return;  // the other item of the pair still lies there
  if (scenes::SceneController* c = scenes::controllerOf(pick)) c->arrSpliceFun(spec.hotspot);
}

void press(shell::Ads& ads, rt::Clip& pick, const PickupSpec& spec, const std::string& handler) {
  state::MyVar& v = ads.myVar();
  if (static_cast<int>(v.array.size()) > v.INVCount) return;  // the bar is full: stays armed
  setFlagDone(v.ObjArr, spec.item);
  if (spec.panelItem > 0) ads.bar().PanelSpliceFun(spec.panelItem);
  ads.bar().subtakeInv(&pick, spec.item);
  followUp(ads, pick, spec);
  pick.removePress(handler);
  if (spec.panelItem > 0)
    if (rt::Clip* panel = ads.named("panel")) panel->gotoAndStop(1);  // may end this clip: the last step
}

}  // namespace

void armPickup(shell::Ads& ads, rt::Clip& holder, const PickupSpec& spec) {
  holder.stop();
  setBcount(holder, spec.pt, spec.item);
  rt::Clip* pick = holder.child(spec.pt);
  if (!pick) {
    ads.runtime().log("pick-up: " + holder.className() + " has no " + spec.pt);
    return;
  }
  if (flagDone(ads.myVar().ObjArr, spec.item)) {
    pick->visible = false;
    return;
  }
  pick->buttonMode = true;
  const std::string handler = pressHandler(spec.pt);
  pick->onPress(handler, [&ads, spec, handler](rt::Clip& self) { press(ads, self, spec, handler); });
}

}  // namespace items
