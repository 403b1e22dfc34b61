// A game on the headless backend over the scenes' small test art library, with
// helpers to enter a scene, reach its controller and close-ups, and tap clips
// as a player would. The game is put together as Game::create does, but the
// library is not checked against every area's requirements (it holds only what
// the scenes need); requirements_test checks it against the scenes' own.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "backends/headless/headless_platform.h"
#include "game/game.h"
#include "game/scenes/clip_state.h"
#include "game/scenes/scene_controller.h"
#include "game/shell/ads.h"
#include "runtime/art/loader.h"
#include "support/partial_game.h"

namespace scenetest {

class SceneFixture : public testgame::PartialGame {
 protected:
  void SetUp() override { start(); }

  void start() { startGame("scene_assets"); }

  // Shows the scene frame (as walking in does): its controller is made afresh.
  void enter(const std::string& label) {
    root()->gotoAndStop(label);
    ASSERT_NE(scene(), nullptr) << label;
  }
  // Walks out to another scene and back, with no close-up open: every clip of
  // the scene is made afresh.
  void reenter() {
    ASSERT_EQ(v().TopCount, 0);
    const std::string label = root()->currentLabel();
    root()->gotoAndStop(label == "f6" ? "f5" : "f6");
    enter(label);
  }

  rt::Clip* scene() { return root()->child("scene"); }
  scenes::SceneController* controller() { return scene() ? scenes::controllerOf(*scene()) : nullptr; }
  rt::Clip* d(int k) { return scene()->child("d" + std::to_string(k)); }
  rt::Clip* m(int k) { return scene()->child("m" + std::to_string(k)); }
  const scenes::CloseupState& closeupState(int k) { return *m(k)->as<scenes::CloseupState>(); }

  // Pointer down and up at the centre of the clip, through hit-testing.
  void tap(rt::Clip* c) {
    ASSERT_NE(c, nullptr);
    const rt::Vec2 p = c->stageBounds().centre();
    rt().pushPointer({rt::PointerEvent::Kind::Down, p});
    rt().pushPointer({rt::PointerEvent::Kind::Up, p});
    rt().processInput();
  }
  void tapDown(int k) { tap(m(k)->child("Down_btn")); }
};

}  // namespace scenetest
