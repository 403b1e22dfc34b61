// The shell's test game with its scripted services at hand, and the game's
// log kept for a look.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "shell/shell_fixture.h"

namespace servicestest {

using Strings = std::vector<std::string>;

class ServicesFixture : public shelltest::ShellFixture {
 protected:
  void SetUp() override {}

  // A new game on a new platform; `before` may change the platform (stores,
  // which services are supported) before the game is built.
  template <class F>
  void startWith(F&& before) {
    game.reset();
    platform = std::make_unique<headless::HeadlessPlatform>(assetDir());
    before(*platform);
    std::string error;
    game = game::Game::create(platform->facilities(), &error);
    ASSERT_TRUE(game) << error;
    rt().logSink = [this](const std::string& line) { log.push_back(line); };
  }
  void startGame() {
    startWith([](headless::HeadlessPlatform&) {});
  }

  headless::RecordingAdService& adService() { return platform->ads(); }
  headless::RecordingVideoAdService& video() { return platform->videoAds(); }
  headless::RecordingRatingService& rating() { return platform->rating(); }
  const Strings& opened() { return platform->device().openedUrls(); }
  const context::Settings& settings() { return game->settings(); }

  // The boot loader's run to the title: 5000 ms, then its frames 2..244.
  void bootToTitle() {
    rt().advanceMs(5000 + 250 * 1000 / 30);
    ASSERT_EQ(label(), "playpage");
  }

  bool logged(const std::string& text) const {
    return std::any_of(log.begin(), log.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }
  static bool has(const Strings& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }

  Strings log;
};

}  // namespace servicestest
