// clockmaker in a browser: builds the game from the preloaded assets and hands
// its runtime to the page's frame loop.
#include <emscripten/emscripten.h>

#include <memory>
#include <string>

#include "app/open_settings_address.h"
#include "app/web_test_hooks.h"
#include "backends/web/web_app.h"
#include "game/game.h"

namespace {

// The bodies of EM_JS are JavaScript, which clang-format would break.
// clang-format off
EM_JS(void, cm_js_fail, (const char* text), {
  var t = UTF8ToString(text);
  console.error("clockmaker: " + t);
  Module.cm.message("The game cannot start: " + t);
});
// clang-format on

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
  // Both live as long as the page: main returns and the browser keeps calling
  // the loop. The game goes before the front end whose facilities it holds.
  static web::WebApp app("/assets");
  static std::unique_ptr<game::Game> game;
  web::setCurrentApp(&app);
  std::string error;
  if (app.open(&error) && useProviders(app, &error)) game = game::Game::create(app.facilities(), &error);
  if (!game) {
    cm_js_fail(error.c_str());
    web::setCurrentApp(nullptr);
    return 1;
  }
  game->runtime().logSink = [](const std::string& line) { web::consoleLog("[game] " + line); };
  app::setWebTestGame(game.get());
  app.device().fireInvoke();  // the app has been launched
  app.run(game->runtime(), game->art().stageWidth, game->art().stageHeight);
  return 0;
}
