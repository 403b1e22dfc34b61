// The close-up frame scripts of their own (see closeup_hooks.h).
#include "game/scenes/closeup_hooks.h"

#include "game/state/progress.h"

namespace scenes::hooks {

void clockUnlocks(rt::Clip&, const Env& env) {
  env.ctx.input.EnabledFunc();
}

void endSequenceStarts(rt::Clip&, const Env& env) {
  env.ctx.input.DisabledFunc();
  env.ctx.hud.hideArrows();
}

void endSequenceEnds(rt::Clip& closeup, const Env& env) {
  // The table row lists no stop for frame 79, so this hook halts the clip itself.
  closeup.stop();
  // Releases frame 3's lock before the callback, which may be unset.
  env.ctx.input.EnabledFunc();
  if (env.endOfGame) env.endOfGame();
}

}  // namespace scenes::hooks
