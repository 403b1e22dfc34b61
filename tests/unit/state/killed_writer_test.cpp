// A process killed (SIGKILL) at any moment while it saves the game over and
// over never leaves a save that cannot be continued.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <random>
#include <thread>

#include "backends/native/file_store.h"
#include "game/items/catalogue.h"
#include "game/state/saved_game.h"
#include "render/temp_dir.h"

namespace {

TEST(KilledWriter, NeverLeavesADamagedSave) {
  constexpr int kTrials = 200;
  rendertest::TempDir tmp;
  std::mt19937 random(20261225);
  std::uniform_int_distribution<int> delayUs(0, 15000);
  int killedMidWay = 0;
  int lastScore = -1;
  for (int trial = 0; trial < kTrials; ++trial) {
    SCOPED_TRACE(trial);
    // The writer's store is open before it starts: the kills fall in its saves
    // (a start killed while it reads a store is another case: set aside then).
    native::FileStoreProvider writerStores(tmp.path());
    auto writerStore = writerStores.open("lumesta82vok");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The writer: a game under way, saved again and again with a new score.
      state::AdsFields a;
      a.once = true;
      for (int i = 0;; ++i) {
        a.score = 7 * i;
        // Saves of changing length: items 1.. taken into the bar.
        state::MyVar v;
        v.lastFrame = 4;
        for (int id = 1; id <= i % 15; ++id) {
          v.array.push_back(id);
          v.ObjArr[static_cast<std::size_t>(id)] = 0.0;
        }
        state::saveFun(*writerStore, v, a);
      }
    }
    writerStore.reset();
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    std::vector<std::string> log;
    native::FileStoreProvider stores(tmp.path(), [&](const std::string& l) { log.push_back(l); });
    auto store = stores.open("lumesta82vok");
    for (const auto& l : log) {
      EXPECT_EQ(l.find("damaged"), std::string::npos) << l;
      if (l.find("did not finish") != std::string::npos) ++killedMidWay;
    }
    if (store->size() == 0) continue;  // killed before its first save was in place
    EXPECT_EQ(state::saveProblem(*store, items::heldItems()), std::nullopt);
    lastScore = store->get("score")->get<int>();
  }
  EXPECT_GE(lastScore, 0) << "no trial ever got a save in place";
  // How often the kill fell inside a write (a .tmp was left behind).
  RecordProperty("trials", kTrials);
  RecordProperty("killedMidWrite", killedMidWay);
  std::cout << "kill -9 trials: " << kTrials << ", killed in the middle of a write: " << killedMidWay << "\n";
}

}  // namespace
