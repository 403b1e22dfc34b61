// clockmaker --record: a short game played in the desktop window (synthetic
// SDL events under the dummy video driver, in real time) is written as a play
// script that the headless driver replays to the very same state.
// Built only where the test program links the desktop backend.
#ifdef CLOCKMAKER_HAVE_DESKTOP

#include "app/record.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <sstream>
#include <vector>

#include "app/headless_host.h"
#include "backends/native/disk_assets.h"
#include "game/game.h"
#include "render/temp_dir.h"

namespace {

// One thing the player does, once `ready` holds; `act` pushes its SDL events.
struct Move {
  std::function<bool(game::Game&)> ready;
  std::function<void(game::Game&)> act;
};

void pushFinger(Uint32 type, rt::Vec2 stage, const rt::ArtLibrary& art) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = 1;
  e.tfinger.x = static_cast<float>(stage.x / art.stageWidth);
  e.tfinger.y = static_cast<float>(stage.y / art.stageHeight);
  SDL_PushEvent(&e);
}

void pushWindow(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  SDL_PushEvent(&e);
}

void pushKey(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
}

rt::Vec2 centreOf(game::Game& g, const char* name) {
  rt::Clip* c = g.runtime().root()->find(name);
  return c ? c->stageBounds().centre() : rt::Vec2{400, 240};
}

bool onLabel(game::Game& g, const char* label) {
  return g.runtime().root()->currentLabel() == label;
}

TEST(Record, ADesktopGameReplaysHeadlessToTheSameState) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  rendertest::TempDir desktopStores, headlessStores;

  desktop::DesktopOptions options;
  options.storeDir = desktopStores.path();
  options.log = [](const std::string&) {};
  desktop::DesktopApp app(CLOCKMAKER_ASSET_DIR, options);
  std::string error;
  // The services as the program sets them up from the shipped settings.
  native::DiskAssets assets(CLOCKMAKER_ASSET_DIR);
  const auto settings = game::loadSettings(assets, &error);
  ASSERT_TRUE(settings) << error;
  desktop::LocalProviderChoice choice;
  choice.ads = settings->ads == context::Provider::Local;
  choice.videoAds = settings->videoAds == context::Provider::Local;
  choice.rating = settings->rating == context::Provider::Local;
  ASSERT_TRUE(app.useLocalProvider(std::move(choice), &error)) << error;
  auto game = game::Game::create(app.facilities(), &error);
  ASSERT_TRUE(game) << error;
  ASSERT_TRUE(app.open(game->art().stageWidth, game->art().stageHeight, &error)) << error;
  const rt::ArtLibrary& art = game->art();

  // Taps in one batch (down and up in the same tick), presses held over
  // frames, a key, leaving the window and coming back.
  auto tap = [&](const char* name) {
    return [&, name](game::Game& g) {
      pushFinger(SDL_FINGERDOWN, centreOf(g, name), art);
      pushFinger(SDL_FINGERUP, centreOf(g, name), art);
    };
  };
  std::int64_t pressedAt = 0;
  const std::vector<Move> moves = {
      {[](game::Game& g) { return onLabel(g, "playpage"); }, tap("play_btn")},
      {[](game::Game& g) { return onLabel(g, "ins") || g.runtime().root()->child("next_btn"); },
       [&](game::Game& g) {
         pushFinger(SDL_FINGERDOWN, centreOf(g, "next_btn"), art);
         pressedAt = g.runtime().nowMs();
       }},
      {[&](game::Game& g) { return g.runtime().nowMs() > pressedAt + 300; },
       [&](game::Game& g) { pushFinger(SDL_FINGERUP, centreOf(g, "next_btn"), art); }},
      {[](game::Game& g) { return onLabel(g, "main") && !g.ads().inputLocked(); }, tap("Right_btn")},
      {[](game::Game& g) { return !g.ads().inputLocked(); }, [](game::Game&) { pushKey(SDLK_a); }},
      {[](game::Game&) { return true; }, [](game::Game&) { pushWindow(SDL_WINDOWEVENT_FOCUS_LOST); }},
      {[](game::Game&) { return true; }, [](game::Game&) { pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED); }},
      {[](game::Game& g) { return !g.ads().inputLocked(); },
       [&](game::Game&) {
         pushFinger(SDL_FINGERDOWN, {333.5, 222.25}, art);
         pushFinger(SDL_FINGERUP, {333.5, 222.25}, art);
       }},
      {[](game::Game& g) { return !g.ads().inputLocked(); }, tap("Left_btn")},
  };
  std::size_t next = 0;
  std::int64_t doneAt = -1;
  driver::Recorder recorder;
  desktop::PlayerWatch watch = app::recordInto(recorder);
  watch.eachTurn = [&] {
    game::Game& g = *game;
    if (next < moves.size()) {
      if (moves[next].ready(g)) moves[next++].act(g);
      return;
    }
    if (doneAt < 0) doneAt = g.runtime().nowMs();
    if (g.runtime().nowMs() > doneAt + 500) app.device().exitApp();
  };
  app.watchPlayer(watch);
  // A safety net: the real-time run ends in any case.
  game->runtime().logSink = [](const std::string&) {};
  ASSERT_EQ(app.run(game->runtime()), 0);
  ASSERT_EQ(next, moves.size()) << "the desktop game did not get through its moves";
  nlohmann::json played = game->dump();
  const std::string script = recorder.finish(game->runtime().tickCount(), played, driver::platformFields());

  EXPECT_NE(script.find("\ntapat "), std::string::npos) << script;
  EXPECT_NE(script.find("\npressat "), std::string::npos) << script;
  EXPECT_NE(script.find("\nreleaseat "), std::string::npos) << script;
  EXPECT_NE(script.find("\nkey other\n"), std::string::npos) << script;
  EXPECT_NE(script.find("\ndeactivate\n"), std::string::npos) << script;
  EXPECT_NE(script.find("\nactivate\n"), std::string::npos) << script;
  EXPECT_NE(script.find("expect MyVar.lastFrame == "), std::string::npos) << script;

  auto host = app::HeadlessHost::create(CLOCKMAKER_ASSET_DIR, headlessStores.path(), &error);
  ASSERT_TRUE(host) << error;
  std::istringstream in(script);
  std::ostringstream out, err;
  EXPECT_EQ(driver::runScript(in, "recorded", *host, out, err), 0) << err.str() << "\n" << script;
  // The same state, but for the fields that say which video-ad service the platform has.
  nlohmann::json replayed = host->dump();
  for (const char* field : {"cur_app_id", "cur_video_zone"}) {
    played["Ads"].erase(field);
    replayed["Ads"].erase(field);
  }
  EXPECT_EQ(replayed, played) << script;
  // The game really went somewhere: past the instructions, into a second room and back.
  EXPECT_EQ(played["MyVar"]["lastFrame"], 4);
  EXPECT_EQ(played["Ads"]["label"], "main");
}

}  // namespace

#endif  // CLOCKMAKER_HAVE_DESKTOP
