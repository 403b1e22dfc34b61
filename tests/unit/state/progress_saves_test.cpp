// Progress saved as it is made, over the real game: every save that play
// writes keeps the rules a continue checks (so the rules never refuse a game
// a player made), the whole playthrough is saved step by step up to its end,
// and a backend that writes after its frames gets one write for a burst.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <thread>

#include "app/headless_host.h"
#include "backends/native/file_store.h"
#include "game/items/catalogue.h"
#include "game/state/saved_game.h"
#include "render/temp_dir.h"

namespace {

std::unique_ptr<app::HeadlessHost> makeHost() {
  std::string error;
  auto host = app::HeadlessHost::create(CLOCKMAKER_ASSET_DIR, std::nullopt, &error);
  EXPECT_TRUE(host) << error;
  return host;
}

// Looks at the store after every tick that wrote a save: what the load's rules
// say of it, the first time they refuse one.
struct SaveWatch {
  explicit SaveWatch(game::Game& g) : game(g) {
    auto inner = g.runtime().afterTick;
    g.runtime().afterTick = [this, inner] {
      if (inner) inner();
      const int written = game.parts().lifecycle().savesWritten();
      if (written == seen) return;
      seen = written;
      if (auto problem = state::saveProblem(*game.myVar().so, items::heldItems()); problem && refused.empty())
        refused = *problem + " (save " + std::to_string(written) + ", tick " +
                  std::to_string(game.runtime().tickCount()) + ")";
    };
  }
  game::Game& game;
  int seen = 0;
  std::string refused;
};

TEST(ProgressSaves, ThePlaythroughIsSavedStepByStepAndEverySaveContinues) {
  auto host = makeHost();
  ASSERT_TRUE(host);
  SaveWatch watch(host->game());
  std::ifstream script(std::string(CLOCKMAKER_TEST_DATA) + "/../scripts/playthrough.drv");
  ASSERT_TRUE(script);
  std::ostringstream out, err;
  ASSERT_EQ(driver::runScript(script, "playthrough.drv", *host, out, err), 0) << err.str();
  EXPECT_EQ(watch.refused, "");
  // The end screen reached is saved: a relaunch continues at the end, not minutes before it.
  const auto& so = *host->game().myVar().so;
  EXPECT_EQ(so.get("gameStatus"), nlohmann::json(true));
  EXPECT_EQ(so.get("score"), nlohmann::json(903));
  const int saves = host->game().parts().lifecycle().savesWritten();
  const double minutes = static_cast<double>(host->game().runtime().nowUs()) / 60e6;
  // Far fewer saves than frames, and at least one for each room the walk enters.
  EXPECT_GT(saves, 30);
  EXPECT_LT(saves, static_cast<int>(host->game().runtime().tickCount() / 10));
  std::cout << "playthrough: " << saves << " saves in " << minutes << " min of play, "
            << static_cast<double>(saves) / minutes << " a minute\n";
  RecordProperty("saves", saves);
}

// A backend that writes after showing its frame: a burst of steps over many
// ticks is one write, and nothing is written when nothing moved on.
TEST(ProgressSaves, ABackendWritingAfterItsFramesWritesABurstOnce) {
  auto host = makeHost();
  ASSERT_TRUE(host);
  auto& game = host->game();
  auto& life = game.parts().lifecycle();
  life.writeProgressAfterFrames();
  std::istringstream steps(
      "goto playpage\ntap play_btn\ntap next_btn\npress hold43/pt1\nrelease\nwait 500\ntap Right_btn\nwait "
      "500\n");
  std::ostringstream out, err;
  ASSERT_EQ(driver::runScript(steps, "steps", *host, out, err), 0) << err.str();
  EXPECT_TRUE(life.progressDue());
  EXPECT_EQ(life.savesWritten(), 0);
  EXPECT_FALSE(game.myVar().so->has("array"));
  life.saveProgress();
  EXPECT_EQ(life.savesWritten(), 1);
  EXPECT_FALSE(life.progressDue());
  EXPECT_EQ(game.myVar().so->get("array"), nlohmann::json({43}));
  EXPECT_EQ(game.myVar().so->get("lastFrame"), nlohmann::json(5));
  // Time passing and the clock counting are no progress.
  game.runtime().advanceTo(game.runtime().nowUs() + 5'000'000);
  life.saveProgress();
  EXPECT_EQ(life.savesWritten(), 1);
}

// The kill trials on the way play saves: the playthrough plays on the desktop's
// file store, saving step by step, and is killed (SIGKILL) at a random moment;
// the next start always finds a save it can continue, or none yet.
TEST(ProgressSaves, AGameKilledAtAnyMomentOfPlayLeavesASaveThatContinues) {
  constexpr int kTrials = 10;
  rendertest::TempDir stores;
  std::mt19937 random(20270104);
  using Clock = std::chrono::steady_clock;
  // The first run plays to the end, which times the playthrough in this build;
  // each trial after it is killed at a random moment of that time.
  Clock::duration whole{};
  int continued = 0;
  for (int trial = 0; trial <= kTrials; ++trial) {
    SCOPED_TRACE(trial);
    const auto began = Clock::now();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::string error;
      auto host = app::HeadlessHost::create(CLOCKMAKER_ASSET_DIR, stores.path(), &error);
      if (!host) ::_exit(2);
      std::ifstream script(std::string(CLOCKMAKER_TEST_DATA) + "/../scripts/playthrough.drv");
      std::ostringstream out, err;
      ::_exit(driver::runScript(script, "playthrough.drv", *host, out, err) == 0 ? 0 : 3);
    }
    if (trial > 0) {
      std::this_thread::sleep_for(std::uniform_real_distribution<double>(0, 1)(random) * whole);
      ::kill(child, SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (trial == 0) whole = Clock::now() - began;
    if (WIFEXITED(status)) {
      ASSERT_EQ(WEXITSTATUS(status), 0);  // the whole playthrough ran
    }

    std::vector<std::string> log;
    native::FileStoreProvider next(stores.path(), [&](const std::string& l) { log.push_back(l); });
    auto save = next.open(game::kSaveStore);
    for (const auto& l : log) EXPECT_EQ(l.find("damaged"), std::string::npos) << l;
    if (save->size() == 0) continue;  // killed before the first room
    EXPECT_EQ(state::saveProblem(*save, items::heldItems()), std::nullopt);
    ++continued;
  }
  EXPECT_GT(continued, kTrials / 2);
}

}  // namespace
