// clockmaker in a browser: draws the boot loader from the preloaded assets (its
// art and fonts alone) while the page fetches the rest, then builds the game
// from all of them and hands its runtime to the page's frame loop.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/open_settings_address.h"
#include "app/web_test_hooks.h"
#include "backends/web/web_app.h"
#include "game/game.h"
#include "game/services/ad_placements.h"
#include "runtime/art/loader.h"
#include "runtime/runtime.h"

namespace {

// The bodies of EM_JS are JavaScript, which clang-format would break.
// clang-format off
EM_JS(void, cm_js_fail, (const char* text), {
  var t = UTF8ToString(text);
  console.error("clockmaker: " + t);
  Module.cm.message("The game cannot start: " + t);
});
// The page hands over the rest of the assets once they have all arrived and
// been checked; they go into the assets' folder, then cm_web_rest_arrived.
EM_JS(void, cm_js_await_rest, (), {
  Module.cm.awaitRest(function() { _cm_web_rest_arrived(); });
});
// How long the page has shown the boot loader's picture (0 before it drew it).
EM_JS(double, cm_js_boot_shown_ms, (), {
  return Module.cm.drawnAt === null ? 0 : performance.now() - Module.cm.drawnAt;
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
// once: the boot loader's picture; once the rest of the assets is in, the
// settings, the sound, the manifest with the fonts, the class files (as many a
// task as fit in kTaskMs), the game, then its start.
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

// The boot loader's first frame has been on the screen while the rest of the
// assets came: that time counts towards its wait there, up to all of it (its
// animation is never cut short), so the title comes the boot loader's 13 s
// after the page first showed it, or once everything has arrived if that is
// later. Then the game takes the page's frame loop over.
void run(void*) {
  web::WebApp& app = frontEnd();
  game::Game& game = *theGame();
  const auto shown = static_cast<std::int64_t>(cm_js_boot_shown_ms());
  game.runtime().advanceMs(std::clamp<std::int64_t>(shown, 0, services::kBootWaitMs));
  // Progress is written to the page's storage with the frame that made it, once it is drawn.
  device::Lifecycle& lifecycle = game.parts().lifecycle();
  lifecycle.writeProgressAfterFrames();
  app.afterEachFrame([&lifecycle] { lifecycle.saveProgress(); });
  app.run(game.runtime(), game.art().stageWidth, game.art().stageHeight);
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
  emscripten_async_call(&run, nullptr, 0);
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

// The boot loader's own manifest (boot/manifest.json) read as the manifest:
// it names the boot loader's art file and the fonts its texts use.
class BootAssets final : public platform::AssetSource {
 public:
  explicit BootAssets(platform::AssetSource& all) : all_(all) {}
  std::optional<std::string> read(const std::string& path, std::string* why) override {
    return all_.read(map(path), why);
  }
  std::string describe(const std::string& path) const override { return all_.describe(map(path)); }

 private:
  static std::string map(const std::string& path) {
    return path == "manifest.json" ? "boot/manifest.json" : path;
  }
  platform::AssetSource& all_;
};

// Until the game is built the page shows the boot loader's first frame, the
// picture the game's own boot frame starts on (it holds it for its first 5 s).
// It lives as long as the page, so nothing the painter kept of it dangles.
struct BootPicture {
  rt::ArtLibrary art;
  rt::ScriptRegistry scripts;
  std::unique_ptr<rt::Runtime> runtime;
};

void showBootPicture(void*) {
  static BootPicture boot;
  web::WebApp& app = frontEnd();
  std::string error;
  BootAssets assets(*app.facilities().assets);
  auto art = rt::loadArtLibrary(assets, &error);
  if (!art) return fail(error);
  boot.art = std::move(*art);
  boot.scripts.on(CM_BOOT_CLASS, 1, [](rt::Clip& c) { c.stop(); });
  boot.runtime = std::make_unique<rt::Runtime>(boot.art, boot.scripts);
  if (!boot.runtime->createRoot(CM_BOOT_CLASS))
    return fail("the boot loader's art has no class " CM_BOOT_CLASS);
  app.show(*boot.runtime, boot.art.stageWidth, boot.art.stageHeight);
  cm_js_await_rest();
}

// The settings choose who serves each outside service; the game checks them again as it starts.
bool useProviders(web::WebApp& app, std::string* error) {
  native::DiskAssets assets("/assets");
  const auto settings = game::loadSettings(assets, error);
  if (!settings) return false;
  return app.useLocalProvider(app::localProviderChoice(*settings, app.device()), error);
}

}  // namespace

int main() {
  web::WebApp& app = frontEnd();
  theGame();  // made after the front end, so it goes first
  web::setCurrentApp(&app);
  std::string error;
  if (!app.open(&error)) {
    fail(error);
    return 1;
  }
  emscripten_async_call(&showBootPicture, nullptr, 0);
  return 0;
}

// The rest of the assets is in place: the services are chosen, and the game
// is built from all of them.
void startGame(void*) {
  std::string error;
  if (!useProviders(frontEnd(), &error)) return fail(error);
  emscripten_async_call(&openAudio, nullptr, 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE void cm_web_rest_arrived() {
  emscripten_async_call(&startGame, nullptr, 0);
}
