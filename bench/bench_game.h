// The whole game on the headless backend over the shipped art, as the
// benchmarks measure it; a benchmark that cannot make it stops with the reason.
#pragma once

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "backends/headless/headless_platform.h"
#include "game/game.h"

namespace benchgame {

[[noreturn]] inline void die(const std::string& error) {
  std::cerr << error << "\n";
  std::exit(1);
}

inline std::unique_ptr<game::Game> createGame(headless::HeadlessPlatform& platform) {
  std::string error;
  auto game = game::Game::create(platform.facilities(), &error);
  if (!game) die(error);
  return game;
}

}  // namespace benchgame
