// Start-up of the game, split by step: creating the whole game (what every run of
// the game and of a headless play script pays before its first tick), and inside
// it reading and parsing the art library and opening the fonts. Goal for the
// whole creation: under 15 ms, so a short headless walk runs over 1000 times
// faster than real time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "backends/headless/headless_platform.h"
#include "bench_game.h"
#include "game/game.h"
#include "runtime/art/loader.h"
#include "runtime/font.h"

namespace {

using benchgame::die;

void BM_CreateGame(benchmark::State& state) {
  headless::HeadlessPlatform platform{CLOCKMAKER_ASSET_DIR};
  for (auto _ : state) {
    auto game = benchgame::createGame(platform);
    benchmark::DoNotOptimize(game.get());
  }
  state.counters["goal_ms"] = 15;
}
BENCHMARK(BM_CreateGame)->Unit(benchmark::kMillisecond);

// The art library alone: the manifest, the fonts and every class file.
void BM_LoadArtLibrary(benchmark::State& state) {
  headless::HeadlessPlatform platform{CLOCKMAKER_ASSET_DIR};
  for (auto _ : state) {
    std::string error;
    auto art = rt::loadArtLibrary(*platform.facilities().assets, &error);
    if (!art) die(error);
    benchmark::DoNotOptimize(art->classes.size());
  }
}
BENCHMARK(BM_LoadArtLibrary)->Unit(benchmark::kMillisecond);

// Opening (and checking) the fonts the manifest names, from bytes already read.
void BM_OpenFonts(benchmark::State& state) {
  headless::HeadlessPlatform platform{CLOCKMAKER_ASSET_DIR};
  platform::AssetSource& assets = *platform.facilities().assets;
  std::vector<std::string> fonts;
  for (const char* f : {"fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf", "fonts/DejaVuSerif.ttf",
                        "fonts/DejaVuSerif-Bold.ttf"}) {
    std::string why;
    auto bytes = assets.read(f, &why);
    if (!bytes) die(std::string(f) + ": " + why);
    fonts.push_back(std::move(*bytes));
  }
  for (auto _ : state) {
    for (const std::string& bytes : fonts) {
      std::string error;
      auto font = rt::Font::load(bytes, &error);
      if (!font) die(error);
      benchmark::DoNotOptimize(font.get());
    }
  }
}
BENCHMARK(BM_OpenFonts)->Unit(benchmark::kMillisecond);

}  // namespace
