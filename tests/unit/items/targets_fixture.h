// A game on the headless backend over the targets' small test art library,
// entered into the first scene, with helpers to hold and select items, open
// close-ups, tap clips as a player would and step the animations frame by
// frame. The library holds only what the targets need, so the whole-game art
// check is not run here; targets_requirements_test checks it against the
// targets' own requirements.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "backends/headless/headless_platform.h"
#include "game/game.h"
#include "game/inventory/bar.h"
#include "game/items/target_state.h"
#include "game/items/target_table.h"
#include "game/scenes/clip_state.h"
#include "game/scenes/scene_controller.h"
#include "game/shell/ads.h"
#include "runtime/art/loader.h"
#include "support/partial_game.h"

namespace targettest {

class TargetFixture : public testgame::PartialGame {
 protected:
  void SetUp() override {
    startGame("targets_assets");
    // Into the first scene the way a player gets there: the bar is set up on entry.
    root()->gotoAndStop("playpage");
    tap(named("play_btn"));
    tap(named("next_btn"));
    ASSERT_EQ(root()->currentLabel(), "main");
  }

  bool locked() { return ads().inputLocked(); }

  rt::Clip* part(const std::string& target, const std::string& child) {
    rt::Clip* t = find(target);
    return t ? t->child(child) : nullptr;
  }

  // Pointer down and up at the centre of the clip, through hit-testing.
  void tap(rt::Clip* c) {
    ASSERT_NE(c, nullptr);
    const rt::Vec2 p = c->stageBounds().centre();
    rt().pushPointer({rt::PointerEvent::Kind::Down, p});
    rt().pushPointer({rt::PointerEvent::Kind::Up, p});
    rt().processInput();
  }

  // Puts the items into the bar (newest first, as taken) without a fly-in.
  void hold(std::initializer_list<int> ids) {
    for (int id : ids) v().array.insert(v().array.begin(), id);
    parts().bar().funloop();
  }
  // Selects a held item with a press on its icon, as the player does.
  void select(int id) {
    tap(icon(id));
    ASSERT_EQ(icon(id)->currentFrame(), 2) << "md" << id;
  }
  rt::Clip* icon(int id) { return parts().bar().icon(id); }
  bool held(int id) { return std::find(v().array.begin(), v().array.end(), id) != v().array.end(); }

  // Flags read as numbers: 1 pending, 0 done.
  double flag(const state::List& list, int k) {
    return state::numberOf(list[static_cast<std::size_t>(k)]).value_or(-1);
  }
  bool live(const state::List& list, int k) {
    return std::any_of(list.begin() + 1, list.end(),
                       [k](const state::Elem& e) { return state::isNumber(e, k); });
  }

  // Runs one frame tick at a time until the condition holds; false after maxFrames.
  bool stepUntil(const std::function<bool()>& done, int maxFrames = 400) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      rt().stepFrame();
    }
    return done();
  }

  // The first frame of `clip` (found again by name after every tick) on which
  // input was unlocked, stepping until it stops; 0 if input stayed locked.
  int unlockFrame(const std::string& name, int maxFrames = 400) {
    for (int i = 0; i < maxFrames; ++i) {
      rt().stepFrame();
      rt::Clip* c = find(name);
      if (!locked()) return c ? c->currentFrame() : -1;
    }
    return 0;
  }

  // Whether mc1 of the target would take the item (a button with its tap handler).
  static bool waiting(const rt::Clip* mc1) {
    return mc1 && mc1->buttonMode && mc1->hasTap(items::kUseHandler);
  }
  static int hcount1(const rt::Clip* target) {
    const items::TargetFields* f = target ? items::targetFields(*target) : nullptr;
    return f ? f->Hcount1 : -1;
  }
};

}  // namespace targettest
