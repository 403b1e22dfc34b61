// clockmaker in a browser: builds the game from the preloaded assets and hands
// its runtime to the page's frame loop.
#include <emscripten/emscripten.h>

#include <memory>
#include <string>
#include <vector>

#include "app/open_settings_address.h"
#include "app/web_test_hooks.h"
#include "backends/web/web_app.h"
#include "game/game.h"
#include "runtime/art/loader.h"

namespace {

// The bodies of EM_JS are JavaScript, which clang-format would break.
// clang-format off
EM_JS(void, cm_js_fail, (const char* text), {
  var t = UTF8ToString(text);
  console.error("clockmaker: " + t);
  Module.cm.message("The game cannot start: " + t);
});
// clang-format on

// Both live as long as the page: main returns and the browser keeps calling
// the loop. The game goes before the front end whose facilities it holds.
web::WebApp& frontEnd() {
  static web::WebApp app("/assets");
  return app;
}
std::unique_ptr<game::Game>& theGame() {
  static std::unique_ptr<game::Game> game;
  return game;
}

// The start-up runs as a chain of short tasks, each handing on to the next
// through the browser's task queue, so the page never freezes for all of it at
// once: the sound, the manifest with the fonts, the class files (as many a
// task as fit in kTaskMs), then the game.
constexpr double kTaskMs = 30.0;

struct StartUp {
  rt::ArtLibrary art;
  std::vector<rt::ArtFile> files;
  std::size_t next = 0;
};

void fail(const std::string& error) {
  cm_js_fail(error.c_str());
  web::setCurrentApp(nullptr);
}

void build(void* arg) {
  std::unique_ptr<StartUp> s(static_cast<StartUp*>(arg));
  web::WebApp& app = frontEnd();
  std::string error;
  theGame() = game::Game::create(app.facilities(), std::move(s->art), &error);
  if (!theGame()) return fail(error);
  game::Game& game = *theGame();
  game.runtime().logSink = [](const std::string& line) { web::consoleLog("[game] " + line); };
  app::setWebTestGame(&game);
  app.device().fireInvoke();  // the app has been launched
  app.run(game.runtime(), game.art().stageWidth, game.art().stageHeight);
}

void loadArt(void* arg) {
  auto* s = static_cast<StartUp*>(arg);
  std::string error;
  platform::AssetSource& assets = *frontEnd().facilities().assets;
  // Class files until this task has taken its share of time, then the next task.
  const double until = emscripten_get_now() + kTaskMs;
  while (s->next < s->files.size()) {
    if (!rt::loadArtFile(assets, s->art, s->files[s->next++], &error)) {
      delete s;
      return fail(error);
    }
    if (emscripten_get_now() >= until && s->next < s->files.size()) {
      emscripten_async_call(&loadArt, s, 0);
      return;
    }
  }
  if (!rt::resolveArtLibrary(s->art, &error)) {
    delete s;
    return fail(error);
  }
  emscripten_async_call(&build, s, 0);
}

void loadManifest(void*) {
  auto s = std::make_unique<StartUp>();
  std::string error;
  auto files = rt::loadArtManifest(*frontEnd().facilities().assets, s->art, &error);
  if (!files) return fail(error);
  s->files = std::move(*files);
  emscripten_async_call(&loadArt, s.release(), 0);
}

void openAudio(void*) {
  frontEnd().startAudio();
  emscripten_async_call(&loadManifest, nullptr, 0);
}

// The settings choose who serves each outside service; the game checks them again as it starts.
bool useProviders(web::WebApp& app, std::string* error) {
  native::DiskAssets assets("/assets");
  const auto settings = game::loadSettings(assets, error);
  if (!settings) return false;
  native::LocalProviderChoice choice;
  choice.ads = settings->ads == context::Provider::Local;
  choice.videoAds = settings->videoAds == context::Provider::Local;
  choice.rating = settings->rating == context::Provider::Local;
  choice.openRatingPage = [&device = app.device(), address = settings->ratingPageAddress] {
    app::openSettingsAddress(device, address);
  };
  return app.useLocalProvider(std::move(choice), error);
}

}  // namespace

int main() {
  web::WebApp& app = frontEnd();
  theGame();  // made after the front end, so it goes first
  web::setCurrentApp(&app);
  std::string error;
  if (!app.open(&error) || !useProviders(app, &error)) {
    fail(error);
    return 1;
  }
  emscripten_async_call(&openAudio, nullptr, 0);
  return 0;
}
