// The one behaviour of every pick-up holder, driven by its row of the holder table.
#include <memory>
#include <string>

#include "game/items/holder_table.h"
#include "game/items/indicator.h"
#include "game/items/items.h"
#include "game/state/list_removal.h"
#include "game/state/progress.h"

namespace items {

namespace {

// Tap on the cover: open for good, then the opening plays (or the open frame shows).
void openCover(const CoverSpec& cover, const HolderRow& row, rt::Clip& holder, const Env& env) {
  state::MyVar& v = env.ctx.myVar;
  state::setDone(v, state::opened(cover.flag));
  if (cover.retireHotspot > 0)
    if (state::List* list = v.hotspots(cover.retireScene)) state::spliceValue(cover.retireHotspot, *list);
  if (cover.playFrom > 0) {
    holder.gotoAndPlay(cover.playFrom);
  } else {
    holder.gotoAndStop(row.pickupFrame);
  }
}

// The cover's own frame: an opened cover shows the pick-up's frame; a shut one
// is armed for a tap, once its item has been used where it has one.
void coverFrame(const CoverSpec& cover, const HolderRow& row, rt::Clip& holder, const Env& env) {
  holder.stop();
  const state::MyVar& v = env.ctx.myVar;
  if (state::isDone(v, state::opened(cover.flag))) {
    holder.gotoAndStop(row.pickupFrame);
    return;
  }
  if (cover.gateItem > 0 && !state::isDone(v, state::used(cover.gateItem))) return;  // does not respond yet
  rt::Clip* c = holder.child(cover.child);
  if (!c) return;
  c->buttonMode = true;
  const rt::ClipRef ref = holder.ref();
  c->onTap(cover.handler, [&cover, &row, &env, ref](rt::Clip&) {
    const auto h = ref.lock();
    if (h && !h->destroyed()) openCover(cover, row, *h, env);
  });
}

void holderFrame(const HolderRow& row, int frame, rt::Clip& holder, const Env& env) {
  if (const auto& cover = row.cover) {
    if (frame == 1 && cover->armFrame != 1) {
      holder.stop();
      holder.gotoAndStop(cover->armFrame);
      return;
    }
    if (frame == cover->armFrame) {
      coverFrame(*cover, row, holder, env);
      return;
    }
    if (frame == cover->lockFrame) env.ctx.input.DisabledFunc();
    if (frame == cover->unlockFrame) env.ctx.input.EnabledFunc();
  }
  if (frame != row.pickupFrame) return;
  if (row.copy > 0) {
    armCountedPickup(env, holder, row.copy);  // only arms: a counted holder does not stop
  } else {
    armPickup(env, holder, row.pickup);
  }
}

}  // namespace

void registerPickups(rt::ScriptRegistry& scripts, const Env& env) {
  for (const HolderRow& row : holderTable()) {
    const std::string cls(row.cls);
    if (!scripts.findBehavior(cls))
      scripts.behavior(cls, [](rt::Clip&) { return std::make_unique<HolderFields>(); });
    for (int f : holderFrames(row))
      scripts.on(cls, f, [&row, f, &env](rt::Clip& c) { holderFrame(row, f, c, env); });
  }
  registerIndicator(scripts, env);
}

}  // namespace items
