// Under a real X server (Xvfb): the picture the desktop shows through the
// window's own surface, repainted only in its damaged rectangles, is the
// picture it shows through the SDL renderer, pixel for pixel, read back from
// the server. The same moments of play are shown both ways: the boot loader,
// the title drawn whole, then a button moved (a partial repaint), then the
// window resized (a new surface, drawn whole).
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "backends/desktop/desktop_app.h"
#include "game/game.h"
#include "render/temp_dir.h"

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

struct Picture {
  int w = 0, h = 0;
  std::vector<std::uint32_t> rgb;  // 0xRRGGBB, row by row
};

// The window's pixels as the X server holds them.
bool grab(SDL_Window* window, Picture* out) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  Display* d = info.info.x11.display;
  XWindowAttributes a;
  XSync(d, False);
  if (!XGetWindowAttributes(d, info.info.x11.window, &a)) return false;
  XImage* img = XGetImage(d, info.info.x11.window, 0, 0, static_cast<unsigned>(a.width),
                          static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
  if (!img) return false;
  out->w = a.width;
  out->h = a.height;
  out->rgb.resize(static_cast<std::size_t>(a.width) * static_cast<std::size_t>(a.height));
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      out->rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) +
               static_cast<std::size_t>(x)] = static_cast<std::uint32_t>(XGetPixel(img, x, y)) & 0xffffffu;
  XDestroyImage(img);
  return true;
}

// Plays the same few moments through the given presenter and grabs the
// window after each; false when that presenter cannot be had here.
bool play(desktop::Presenter presenter, std::vector<Picture>* pictures, bool* onSurface) {
  rendertest::TempDir stores;
  desktop::DesktopOptions options;
  options.storeDir = stores.path();
  options.log = [](const std::string&) {};
  options.presenter = presenter;
  desktop::DesktopApp app(CLOCKMAKER_ASSET_DIR, options);
  std::string error;
  auto game = game::Game::create(app.facilities(), &error);
  EXPECT_TRUE(game) << error;
  if (!game || !app.open(game->art().stageWidth, game->art().stageHeight, &error)) return false;
  *onSurface = app.presentsToSurface();
  game->runtime().logSink = [](const std::string&) {};
  rt::Runtime& rt = game->runtime();
  // Each step acts once its moment has come and two turns of the loop (each
  // showing what changed) have passed since the last.
  const std::vector<std::function<void()>> steps = {
      [] {},  // the boot loader, shown whole
      [&] { rt.root()->gotoAndStop("playpage"); },
      [&] {
        if (rt::Clip* play = rt.root()->find("play_btn")) play->x += 37;
      },
      [&] { SDL_SetWindowSize(app.window(), 1000, 640); },
  };
  std::size_t next = 0;
  int turns = 0;
  std::int64_t at = 0;
  desktop::PlayerWatch watch;
  watch.eachTurn = [&] {
    // Something to wake the loop at once: it would sleep while nothing plays.
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    SDL_PushEvent(&wake);
    if (++turns < 3 || rt.nowMs() < at + 150) return;
    if (next > 0) {
      Picture p;
      if (!grab(app.window(), &p)) ADD_FAILURE() << "cannot read the window back";
      pictures->push_back(std::move(p));
    }
    if (next == steps.size()) {
      app.device().exitApp();
      return;
    }
    steps[next++]();
    turns = 0;
    at = rt.nowMs();
  };
  app.watchPlayer(watch);
  app.run(rt);
  return true;
}

TEST(DesktopPresent, TheWindowSurfaceShowsWhatTheRendererShows) {
  if (!::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run -a)";
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  ::unsetenv("SDL_VIDEODRIVER");
  std::vector<Picture> surface, renderer;
  bool onSurface = false, onRenderer = true;
  ASSERT_TRUE(play(desktop::Presenter::Surface, &surface, &onSurface)) << "no window surface under X11";
  ASSERT_TRUE(play(desktop::Presenter::Renderer, &renderer, &onRenderer));
  EXPECT_TRUE(onSurface);
  EXPECT_FALSE(onRenderer);
  const char* moments[] = {"the boot loader", "the title", "a button moved", "resized"};
  ASSERT_EQ(surface.size(), 4u);
  ASSERT_EQ(renderer.size(), 4u);
  for (std::size_t i = 0; i < surface.size(); ++i) {
    const Picture &a = surface[i], &b = renderer[i];
    ASSERT_EQ(a.w, b.w) << moments[i];
    ASSERT_EQ(a.h, b.h) << moments[i];
    ASSERT_GT(a.w, 0) << moments[i];
    std::size_t differ = 0, first = 0;
    for (std::size_t k = 0; k < a.rgb.size(); ++k)
      if (a.rgb[k] != b.rgb[k] && differ++ == 0) first = k;
    EXPECT_EQ(differ, 0u) << moments[i] << ": first at " << first % static_cast<std::size_t>(a.w) << ","
                          << first / static_cast<std::size_t>(a.w) << std::hex << " surface " << a.rgb[first]
                          << " renderer " << b.rgb[first];
  }
  // The moments differ from one another, so the comparison saw each of them.
  EXPECT_NE(surface[0].rgb, surface[1].rgb);
  EXPECT_NE(surface[1].rgb, surface[2].rgb);
  EXPECT_EQ(surface[3].w, 1000);
}

}  // namespace
