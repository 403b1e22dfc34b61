// The counted pick-up: the four copies of item 16, held under one icon with a count.
#include <string>

#include "game/inventory/bar.h"
#include "game/items/pickup.h"
#include "game/scenes/clip_state.h"
#include "game/scenes/scene_controller.h"
#include "game/state/progress.h"

namespace items {

namespace {

void pressCopy(const Env& env, rt::Clip& pick, int copy) {
  state::MyVar& v = env.ctx.myVar;
  state::setDone(v, state::piece(copy));
  const bool first = v.BlackCount <= 0;  // no copy held: the icon enters the bar
  ++v.BlackCount;
  if (first) {
    env.bar.subtakeInv(&pick, kCountedItem);
  } else {
    env.bar.subtakeInv1(&pick, kCountedItem);  // only the count grows
  }
  if (copy == kFirstCopy)
    if (scenes::SceneController* c = scenes::controllerOf(pick)) c->arrSpliceFun(kFirstCopyHotspot);
  pick.removePress(pressHandler(kCountedPicture));
}

}  // namespace

void armCountedPickup(const Env& env, rt::Clip& holder, int copy) {
  if (auto* f = holder.as<HolderFields>()) f->Bcount2 = kCountedItem;
  rt::Clip* pick = holder.child(kCountedPicture);
  if (!pick) {
    env.ctx.runtime.log("pick-up: " + holder.className() + " has no " + kCountedPicture);
    return;
  }
  if (state::isDone(env.ctx.myVar, state::piece(copy))) {
    pick->visible = false;
    return;
  }
  pick->buttonMode = true;
  pick->onPress(pressHandler(kCountedPicture), [&env, copy](rt::Clip& self) { pressCopy(env, self, copy); });
}

}  // namespace items
