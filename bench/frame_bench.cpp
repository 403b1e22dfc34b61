// Frame costs of the painter on the desktop's cairo canvas at 1280x720 (the boot
// loader also at 2560x1440), each printed with its goal: steady frames of the
// busiest room and of the boot loader, entering a room, a close-up opening (a
// full repaint), the frames an idle room draws and the share of the stage the
// clock's change repaints.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/headless_host.h"
#include "backends/headless/headless_platform.h"
#include "backends/native/cairo_canvas.h"
#include "bench_game.h"
#include "driver/driver.h"
#include "game/game.h"
#include "runtime/painter.h"

namespace {

constexpr int kW = 1280, kH = 720;

struct Fixture {
  headless::HeadlessPlatform platform{CLOCKMAKER_ASSET_DIR};
  std::unique_ptr<game::Game> game;
  native::CairoCanvas canvas;
  // CLOCKMAKER_BENCH_NO_LAYERS=1: only the art's cached classes become layers.
  rt::StagePainter painter{
      rt::StagePainter::Options{std::getenv("CLOCKMAKER_BENCH_NO_LAYERS") == nullptr, false}};
  explicit Fixture(int w = kW, int h = kH) : game(benchgame::createGame(platform)), canvas(w, h) {}
  rt::Runtime& rt() { return game->runtime(); }
  // CLOCKMAKER_BENCH_FULL=1 repaints the whole stage every frame, as the
  // painter did before it tracked damage: the figures to compare with.
  const bool fullRepaint = std::getenv("CLOCKMAKER_BENCH_FULL") != nullptr;
  // Ticks and paints as the desktop loop does; true when a frame was drawn.
  bool frame() {
    rt().stepFrame();
    if (fullRepaint) {
      rt::paintStage(rt(), canvas);
      return true;
    }
    return painter.paint(rt(), canvas);
  }
  // Frames as the desktop runs them: one that draws nothing leaves an idle
  // moment, in which the layers of the rooms beside this one are made.
  void settle(int frames = 10) {
    for (int i = 0; i < frames; ++i)
      if (!frame()) painter.prepare(rt(), canvas);
  }
  // A player's tap on the centre of the named clip (a path of names from the root).
  void tap(std::initializer_list<const char*> path) {
    rt::Clip* c = rt().root();
    for (const char* name : path) c = c ? c->find(name) : nullptr;
    if (!c) {
      std::cerr << "no clip " << *(path.end() - 1) << "\n";
      std::exit(1);
    }
    const rt::Vec2 at = c->stageBounds().centre();
    rt().pushPointer({rt::PointerEvent::Kind::Down, at});
    rt().pushPointer({rt::PointerEvent::Kind::Up, at});
  }
  // From the title through the instructions into the hall, as a new game.
  void startGame() {
    rt().root()->gotoAndStop("playpage");
    settle(3);
    tap({"play_btn"});
    settle(3);
    tap({"next_btn"});
    settle(10);
  }
  // Walks right into the parlour (the third room).
  void toParlour() {
    startGame();
    for (int i = 0; i < 2; ++i) {
      tap({"Right_btn"});
      settle(5);
    }
  }
  // The parlour's first close-up, opened, and closed again with its own button.
  void openParlourCloseUp() { tap({"Hot_s3_1"}); }
  void closeParlourCloseUp() {
    tap({"Symbol73_778", "Down_btn"});
    settle(5);
  }
};

double msSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void report(benchmark::State& state, std::vector<double>& ms, double goalMs) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  state.counters["p50_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  if (goalMs > 0) state.counters["goal_ms"] = goalMs;
}

// One tick and its frame, steady: arg 1 the boot loader while it animates,
// 3 the parlour (the third room) of a game under way; the second arg is the
// window's width in pixels (720p or 1440p). Goals: the boot loader 1.0 ms at
// 1280x720 and 3 ms at 2560x1440, the parlour 1.7 ms.
void BM_SteadyFrame(benchmark::State& state) {
  const bool loader = state.range(0) == 1;
  const int w = static_cast<int>(state.range(1));
  Fixture f(w, w * 9 / 16);
  if (loader) {
    f.rt().advanceMs(5200);  // the loader's wait is over: its animation plays
  } else {
    f.toParlour();  // a game under way: the play clock runs
  }
  f.settle();
  std::vector<double> ms;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    f.frame();
    ms.push_back(msSince(t0));
    if (loader && f.rt().root()->currentFrame() != 1) f.rt().root()->gotoAndStop(1);
  }
  report(state, ms, !loader ? 1.7 : w > kW ? 3.0 : 1.0);
}
BENCHMARK(BM_SteadyFrame)->Args({1, kW})->Args({1, 2560})->Args({3, kW})->Unit(benchmark::kMillisecond);

// Walking into the next room (right to the front door, then back left) and
// drawing its first frame.
void BM_EnterRoom(benchmark::State& state) {
  Fixture f;
  f.startGame();
  f.settle(30);
  std::vector<double> ms;
  int room = 1;
  bool right = true;
  for (auto _ : state) {
    if (room == 7) right = false;
    if (room == 1) right = true;
    room += right ? 1 : -1;
    f.tap({right ? "Right_btn" : "Left_btn"});
    const auto t0 = std::chrono::steady_clock::now();
    f.frame();
    ms.push_back(msSince(t0));
    state.PauseTiming();
    f.settle(15);  // a moment in the room, as a player would stay
    state.ResumeTiming();
  }
  report(state, ms, 16);
}
BENCHMARK(BM_EnterRoom)->Unit(benchmark::kMillisecond);

// The first close-up of the parlour opening (nearly the whole stage repaints),
// then closed again with its own button.
void BM_CloseUpOpening(benchmark::State& state) {
  Fixture f;
  f.toParlour();
  f.settle();
  std::vector<double> ms;
  for (auto _ : state) {
    f.openParlourCloseUp();
    const auto t0 = std::chrono::steady_clock::now();
    f.frame();
    ms.push_back(msSince(t0));
    state.PauseTiming();
    f.settle(5);
    f.closeParlourCloseUp();
    state.ResumeTiming();
  }
  report(state, ms, 0);
}
BENCHMARK(BM_CloseUpOpening)->Unit(benchmark::kMillisecond);

// The same close-up left open for a second after it opened: the dearest frame
// of that second (the clock's change repaints a sliver of the still view, which
// costs little unless the whole view is recorded as a layer then).
void BM_CloseUpStill(benchmark::State& state) {
  Fixture f;
  f.toParlour();
  f.settle();
  std::vector<double> ms;
  for (auto _ : state) {
    f.openParlourCloseUp();
    state.PauseTiming();
    f.frame();
    state.ResumeTiming();
    double worst = 0;
    for (int i = 0; i < rt::Runtime::kFps; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      if (!f.frame()) f.painter.prepare(f.rt(), f.canvas);
      worst = std::max(worst, msSince(t0));
    }
    ms.push_back(worst);
    state.PauseTiming();
    f.closeParlourCloseUp();
    state.ResumeTiming();
  }
  report(state, ms, 8);
}
BENCHMARK(BM_CloseUpStill)->Unit(benchmark::kMillisecond);

// An idle room for a game minute: the frames drawn per second (goal 0, bar the
// clock's change once a second) and the share of the stage that change repaints
// (goal under 2 %).
void BM_IdleRoom(benchmark::State& state) {
  Fixture f;
  f.toParlour();
  f.settle(60);
  double drawn = 0, seconds = 0, worst = 0;
  for (auto _ : state) {
    for (int i = 0; i < rt::Runtime::kFps; ++i) {
      if (!f.frame()) continue;
      ++drawn;
      double area = 0;
      for (const auto& r : f.painter.damage()) area += r.width() * r.height();
      worst = std::max(worst, area / (800.0 * 480.0));
    }
    ++seconds;
  }
  state.counters["frames_per_s"] = drawn / seconds;
  state.counters["repainted_pct"] = worst * 100;
  state.counters["goal_pct"] = 2;
}
BENCHMARK(BM_IdleRoom)->Iterations(20)->Unit(benchmark::kMillisecond);

// The title after the boot loader: how many times a second the desktop loop
// must wake (a tick is due, or a timer falls due) and how many frames it draws.
void BM_IdleTitle(benchmark::State& state) {
  Fixture f;
  f.rt().root()->gotoAndStop("playpage");
  f.settle(60);
  double wakes = 0, drawn = 0, seconds = 0;
  for (auto _ : state) {
    for (int i = 0; i < rt::Runtime::kFps; ++i) {
      const std::int64_t wake = f.rt().nextWakeUs();
      if (wake >= 0 && wake <= rt::Runtime::tickTimeUs(f.rt().tickCount() + 1)) ++wakes;
      if (f.frame()) ++drawn;
    }
    ++seconds;
  }
  state.counters["wakes_per_s"] = wakes / seconds;
  state.counters["frames_per_s"] = drawn / seconds;
}
BENCHMARK(BM_IdleTitle)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// From nothing to the first frame drawn at 1280x720: the game built (the art
// read and parsed, the sounds handed over) and its first picture painted; the
// desktop adds its window to this. Goal: under 150 ms.
void BM_StartToFirstFrame(benchmark::State& state) {
  std::vector<double> ms;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    Fixture f;
    f.painter.paint(f.rt(), f.canvas);
    ms.push_back(msSince(t0));
  }
  report(state, ms, 150);
}
BENCHMARK(BM_StartToFirstFrame)->Iterations(10)->Unit(benchmark::kMillisecond);

// The play script from the boot loader to the title, run headless as the
// tests run it, start-up included: game time over real time (goal: over 1000
// times).
void BM_HeadlessWalk(benchmark::State& state) {
  std::ifstream in(CLOCKMAKER_SCRIPT_DIR "/boot_to_title.drv");
  std::stringstream text;
  text << in.rdbuf();
  double gameMs = 0, realMs = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    std::string error;
    auto host = app::HeadlessHost::create(CLOCKMAKER_ASSET_DIR, std::nullopt, &error);
    if (!host) {
      std::cerr << error << "\n";
      std::exit(1);
    }
    std::istringstream script(text.str());
    std::ostringstream out, err;
    if (driver::runScript(script, "boot_to_title.drv", *host, out, err) != 0) {
      std::cerr << err.str();
      std::exit(1);
    }
    gameMs += static_cast<double>(host->runtime().nowMs());
    realMs += msSince(t0);
  }
  state.counters["game_ms"] = gameMs / static_cast<double>(state.iterations());
  state.counters["times_real_time"] = gameMs / realMs;
  state.counters["goal_times"] = 1000;
}
BENCHMARK(BM_HeadlessWalk)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
