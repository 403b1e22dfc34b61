// One frame tick plus one drawn frame of a scene, on the headless backend.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <iostream>

#include "backends/headless/headless_platform.h"
#include "backends/native/cairo_canvas.h"
#include "bench_game.h"
#include "game/game.h"
#include "runtime/painter.h"

namespace {

struct Fixture {
  // Must stay above game: members are built in this order and destroyed in reverse, and the game
  // is made from its facilities.
  headless::HeadlessPlatform platform{CLOCKMAKER_ASSET_DIR};
  std::unique_ptr<game::Game> game;
  Fixture() : game(benchgame::createGame(platform)) {}
};

void BM_SceneTickAndDraw(benchmark::State& state) {
  Fixture f;
  auto& rt = f.game->runtime();
  rt.root()->gotoAndStop(static_cast<int>(state.range(0)));
  native::CairoCanvas canvas(800, 480);
  for (auto _ : state) {
    rt.stepFrame();
    // Repaints the whole stage even when the tick changed nothing.
    rt::paintStage(rt, canvas);
    benchmark::DoNotOptimize(canvas.surface());
  }
}
// Root frames: 2 title, 4..10 the seven scenes.
BENCHMARK(BM_SceneTickAndDraw)->Arg(2)->Arg(4)->Arg(7)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_TickOnly(benchmark::State& state) {
  Fixture f;
  auto& rt = f.game->runtime();
  // The same frame as Arg(4) above, so the two figures differ by the drawing.
  rt.root()->gotoAndStop(4);
  for (auto _ : state) rt.stepFrame();
}
BENCHMARK(BM_TickOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

// Supplies main, which runs the benchmarks registered in the files linked with it.
BENCHMARK_MAIN();
