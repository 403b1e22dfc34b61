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

  const scenes::CloseupState& closeupState(int k) { return *m(k)->as<scenes::CloseupState>(); }

  void tap(rt::Clip* c) { tapCentre(c); }
  void tapDown(int k) { tap(m(k)->child("Down_btn")); }
};

}  // namespace scenetest
