// A game on the headless backend over the pick-ups' small test art library,
// entered into the first scene, with helpers to open close-ups, press and tap
// clips as a player would, and wait for the fly-in into the bar. The library
// holds only what the pick-ups need, so the whole-game art check is not run
// here; requirements_test checks it against the pick-ups' own requirements.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "backends/headless/headless_platform.h"
#include "game/game.h"
#include "game/items/pickup.h"
#include "game/scenes/clip_state.h"
#include "game/scenes/scene_controller.h"
#include "game/shell/ads.h"
#include "runtime/art/loader.h"
#include "support/partial_game.h"

namespace itemstest {

class ItemsFixture : public testgame::PartialGame {
 protected:
  void SetUp() override {
    startGame("items_assets");
    // Into the first scene the way a player gets there: the bar is set up on entry.
    root()->gotoAndStop("playpage");
    tap(named("play_btn"));
    tap(named("next_btn"));
    ASSERT_EQ(root()->currentLabel(), "main");
  }

  rt::Clip* part(const std::string& holder, const std::string& child) {
    rt::Clip* h = find(holder);
    return h ? h->child(child) : nullptr;
  }

  // Pointer down and up at the centre of the clip, through hit-testing.
  void press(rt::Clip* c) {
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->visible);
    pressAt(c->stageBounds().centre());
  }
  void pressAt(rt::Vec2 p) {
    rt().pushPointer({rt::PointerEvent::Kind::Down, p});
    rt().pushPointer({rt::PointerEvent::Kind::Up, p});
    rt().processInput();
  }
  void tap(rt::Clip* c) { press(c); }
  // Lets the fly-in into the bar end (it keeps input locked for 0.4 s).
  void settle() { rt().advanceMs(600); }
  // Presses the picture and waits until it has flown into the bar.
  void take(rt::Clip* picture) {
    press(picture);
    settle();
  }

  int held(int id) { return static_cast<int>(std::count(v().array.begin(), v().array.end(), id)); }
  bool live(const state::List& list, int k) {
    return std::any_of(list.begin() + 1, list.end(),
                       [k](const state::Elem& e) { return state::isNumber(e, k); });
  }
  double flag(const state::List& list, int k) {
    return state::numberOf(list[static_cast<std::size_t>(k)]).value_or(-1);
  }
  // Whether the picture can still be pressed to take its item.
  static bool armed(const rt::Clip* pic, const std::string& pt) {
    return pic && pic->visible && pic->buttonMode && pic->hasPress(items::pressHandler(pt));
  }
};

}  // namespace itemstest
