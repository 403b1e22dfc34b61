// What a step of progress costs: the mark every tick computes to see whether
// the game moved on, and the save it then writes (the saved game at the end of
// the playthrough, the largest the game makes). The desktop's file store writes
// a temporary file, syncs it, renames it over the old one and syncs the folder;
// the browser's part before localStorage is the same save made into text.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "backends/native/file_store.h"
#include "bench_game.h"
#include "game/items/catalogue.h"
#include "game/state/saved_game.h"
#include "platform/json_store.h"

namespace {

class Memory : public platform::JsonStore {
 public:
  void clear() override { data_ = nlohmann::json::object(); }
  bool flush() override {
    text_ = data_.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return true;
  }
  void setAside(const std::string&) override { clear(); }
  void fill(const nlohmann::json& j) { data_ = j; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// The state of a game saved as its end screen was reached.
struct EndOfGame {
  state::MyVar v;
  state::AdsFields a;
  EndOfGame() {
    std::ifstream in(std::string(CLOCKMAKER_SCRIPT_DIR) + "/../data/saves/escaped/lumesta82vok.json");
    std::stringstream ss;
    ss << in.rdbuf();
    Memory m;
    m.fill(nlohmann::json::parse(ss.str()));
    if (auto problem = state::loadFun(m, v, a, items::heldItems())) benchgame::die(*problem);
    a.once = true;
  }
};

void BM_ProgressMark(benchmark::State& state) {
  EndOfGame g;
  for (auto _ : state) benchmark::DoNotOptimize(state::progressMark(g.v, g.a));
}
BENCHMARK(BM_ProgressMark)->Unit(benchmark::kMicrosecond);

// The browser's share before localStorage.setItem: every key set and the text made.
void BM_SaveIntoText(benchmark::State& state) {
  EndOfGame g;
  Memory store;
  for (auto _ : state) {
    state::saveFun(store, g.v, g.a);
    benchmark::DoNotOptimize(store.text().size());
  }
  state.counters["bytes"] = static_cast<double>(store.text().size());
}
BENCHMARK(BM_SaveIntoText)->Unit(benchmark::kMicrosecond);

// The desktop's whole save into its file store (in the system's temporary folder).
void BM_SaveToFileStore(benchmark::State& state) {
  EndOfGame g;
  std::string pattern = (std::filesystem::temp_directory_path() / "cm_save_bench_XXXXXX").string();
  if (!::mkdtemp(pattern.data())) benchgame::die("cannot make a temporary folder");
  {
    native::FileStoreProvider stores(pattern);
    auto store = stores.open(game::kSaveStore);
    for (auto _ : state)
      if (!state::saveFun(*store, g.v, g.a)) benchgame::die("the save was not written");
  }
  std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_SaveToFileStore)->Unit(benchmark::kMicrosecond);

}  // namespace
