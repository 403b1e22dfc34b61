// The tap reveal's look at the live controls of a room (its grid of 4 px), and
// the touch check's finer look (2 px), each with the pruned hit test and with
// the plain one it stands in for. Goal for the reveal: well under a 60 Hz frame
// (16 ms) on the phone, so a fifth of that here.
#include <benchmark/benchmark.h>

#include "backends/headless/headless_platform.h"
#include "bench_game.h"
#include "game/game.h"
#include "runtime/controls.h"

namespace {

void BM_LiveControls(benchmark::State& state) {
  headless::HeadlessPlatform platform{CLOCKMAKER_ASSET_DIR};
  auto g = benchgame::createGame(platform);
  auto& rt = g->runtime();
  rt.root()->gotoAndStop(static_cast<int>(state.range(0)));
  const double step = static_cast<double>(state.range(1));
  std::size_t n = 0;
  for (auto _ : state) n = rt::liveControls(rt, step).size();
  state.counters["controls"] = static_cast<double>(n);
  state.SetLabel(step > 2 ? "reveal grid, goal < 3.2 ms" : "touch check grid");
}
// Root frames 4 (the hall) and 7 (the parlour, the busiest room); grid 4 and 2 px.
BENCHMARK(BM_LiveControls)
    ->Args({4, 4})
    ->Args({7, 4})
    ->Args({4, 2})
    ->Args({7, 2})
    ->Unit(benchmark::kMillisecond);

// One key of the focus ring in a room: it looks at the live controls (the
// reveal's grid), puts them in reading order and draws the ring round the next
// one. Same goal as the reveal's look: the key must not cost a frame.
void BM_FocusKey(benchmark::State& state) {
  headless::HeadlessPlatform platform{CLOCKMAKER_ASSET_DIR};
  auto g = benchgame::createGame(platform);
  auto& rt = g->runtime();
  rt.root()->gotoAndStop(static_cast<int>(state.range(0)));
  shell::Focus& focus = g->parts().focus();
  for (auto _ : state) benchmark::DoNotOptimize(focus.key("Tab"));
  state.SetLabel("goal < 3.2 ms");
}
BENCHMARK(BM_FocusKey)->Arg(4)->Arg(7)->Unit(benchmark::kMillisecond);

// One plain hit test over the whole stage grid of 4 px, for comparison.
void BM_PlainHitTestGrid(benchmark::State& state) {
  headless::HeadlessPlatform platform{CLOCKMAKER_ASSET_DIR};
  auto g = benchgame::createGame(platform);
  auto& rt = g->runtime();
  rt.root()->gotoAndStop(7);
  for (auto _ : state)
    for (double y = 2; y < 480; y += 4)
      for (double x = 2; x < 800; x += 4) benchmark::DoNotOptimize(rt.hitTarget({x, y}));
}
BENCHMARK(BM_PlainHitTestGrid)->Unit(benchmark::kMillisecond);

}  // namespace
