// The pick-up indicator Symbol463_132: the lever glinting on the key-hook board
// while it can still be taken there.
#include "game/items/indicator.h"

#include <memory>

#include "game/items/holder_table.h"
#include "game/state/progress.h"

namespace items {

void registerIndicator(rt::ScriptRegistry& scripts, const Env& env) {
  scripts.behavior(kIndicatorClass, [](rt::Clip&) { return std::make_unique<HolderFields>(); });
  scripts.on(kIndicatorClass, 1, [&env](rt::Clip& c) {
    c.stop();
    if (auto* f = c.as<HolderFields>()) f->Bcount2 = kIndicatorItem;
    c.mouseEnabled = false;  // a picture only: taps go to what lies beneath
    c.mouseChildren = false;
    if (rt::Clip* d1 = c.child(kIndicatorChild))
      d1->visible = !state::isDone(env.ctx.myVar, state::taken(kIndicatorItem));
  });
}

}  // namespace items
