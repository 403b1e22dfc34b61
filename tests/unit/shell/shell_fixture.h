// A game on the headless backend over the shell's small test art library,
// with helpers to press and tap clips as a player would.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "backends/headless/headless_platform.h"
#include "game/game.h"
#include "support/partial_game.h"

namespace shelltest {

class ShellFixture : public ::testing::Test {
 protected:
  void SetUp() override { start(); }

  // The test art with the shipped sans font beside it, made once per test program.
  static std::filesystem::path assetDir() { return testgame::assetDir("shell_assets"); }

  void start() {
    game.reset();
    platform = std::make_unique<headless::HeadlessPlatform>(assetDir());
    std::string error;
    game = game::Game::create(platform->facilities(), &error);
    ASSERT_TRUE(game) << error;
  }

  rt::Runtime& rt() { return game->runtime(); }
  shell::Ads& ads() { return game->ads(); }
  game::Parts& parts() { return game->parts(); }
  state::MyVar& v() { return game->myVar(); }
  rt::Clip* root() { return rt().root(); }
  rt::Clip* named(const std::string& n) { return ads().named(n); }
  std::string label() { return root()->currentLabel(); }

  // Pointer down (and up for a tap) at the centre of the clip, through hit-testing.
  void press(rt::Clip* c) {
    ASSERT_NE(c, nullptr);
    const rt::Vec2 p = c->stageBounds().centre();
    rt().pushPointer({rt::PointerEvent::Kind::Down, p});
    rt().pushPointer({rt::PointerEvent::Kind::Up, p});
    rt().processInput();
  }
  void press(const std::string& name) { press(named(name)); }

  // From process start to the first scene through the title and the instructions.
  void toTitle() { root()->gotoAndStop("playpage"); }
  void toFirstScene() {
    toTitle();
    press("play_btn");
    press("next_btn");
    ASSERT_EQ(label(), "main");
  }

  std::unique_ptr<headless::HeadlessPlatform> platform;
  std::unique_ptr<game::Game> game;
};

}  // namespace shelltest
