// The one behaviour of every pick-up holder, driven by its row of the holder table.
#include <memory>
#include <string>

#include "game/items/holder_table.h"
#include "game/items/indicator.h"
#include "game/items/item_flags.h"
#include "game/items/items.h"
#include "game/scenes/controller_table.h"
#include "game/shell/ads.h"

namespace items {

namespace {

// The hotspot list of scene 1..7.
state::List* sceneList(state::MyVar& v, int scene) {
  for (const scenes::ControllerRow& c : scenes::kControllers)
    if (c.scene == scene) return &(v.*c.list);
  return nullptr;
}

// Tap on the cover: open for good, then the opening plays (or the open frame shows).
void openCover(const CoverSpec& cover, const HolderRow& row, rt::Clip& holder, shell::Ads& ads) {
  state::MyVar& v = ads.myVar();
  setFlagDone(v.openArr, cover.flag);
  if (cover.retireHotspot > 0)
    if (state::List* list = sceneList(v, cover.retireScene)) ads.MarrSpliceFun40(cover.retireHotspot, *list);
  if (cover.playFrom > 0) {
    holder.gotoAndPlay(cover.playFrom);
  } else {
    holder.gotoAndStop(row.pickupFrame);
  }
}

// The cover's own frame: an opened cover shows the pick-up's frame; a shut one
// is armed for a tap, once its item has been used where it has one.
void coverFrame(const CoverSpec& cover, const HolderRow& row, rt::Clip& holder, shell::Ads& ads) {
  holder.stop();
  const state::MyVar& v = ads.myVar();
  if (flagDone(v.openArr, cover.flag)) {
    holder.gotoAndStop(row.pickupFrame);
    return;
  }
  if (cover.gateItem > 0 && !flagDone(v.HitArr, cover.gateItem)) return;  // does not respond yet
  rt::Clip* c = holder.child(cover.child);
  if (!c) return;
  c->buttonMode = true;
  const rt::ClipRef ref = holder.ref();
  c->onTap(cover.handler, [&cover, &row, &ads, ref](rt::Clip&) {
    const auto h = ref.lock();
    if (h && !h->destroyed()) openCover(cover, row, *h, ads);
  });
}

void holderFrame(const HolderRow& row, int frame, rt::Clip& holder, shell::Ads& ads) {
  if (const auto& cover = row.cover) {
    if (frame == 1 && cover->armFrame != 1) {
      holder.stop();
      holder.gotoAndStop(cover->armFrame);
      return;
    }
    if (frame == cover->armFrame) {
      coverFrame(*cover, row, holder, ads);
      return;
    }
    if (frame == cover->lockFrame) ads.DisabledFunc();
    if (frame == cover->unlockFrame) ads.EnabledFunc();
  }
  if (frame != row.pickupFrame) return;
  if (row.copy > 0) {
    armCountedPickup(ads, holder, row.copy);  // only arms: a counted holder does not stop
  } else {
    armPickup(ads, holder, row.pickup);
  }
}

}  // namespace

void registerPickups(rt::ScriptRegistry& scripts, shell::Ads& ads) {
  for (const HolderRow& row : holderTable()) {
    const std::string cls(row.cls);
    if (!scripts.findBehavior(cls))
      scripts.behavior(cls, [](rt::Clip&) { return std::make_unique<HolderFields>(); });
    for (int f : holderFrames(row))
      scripts.on(cls, f, [&row, f, &ads](rt::Clip& c) { holderFrame(row, f, c, ads); });
  }
  registerIndicator(scripts, ads);
}

}  // namespace items
