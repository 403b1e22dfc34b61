// Read-outs for the browser test (Module.clockmakerState and friends): the game's
// state as the driver dumps it, where a clip is on the stage, and store access
// through the game's own store facility, the cost of a save. None of them
// changes how the game plays.
#include "app/web_test_hooks.h"

#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "backends/web/web_app.h"
#include "driver/path.h"
#include "runtime/clip.h"

namespace {

game::Game* g_game = nullptr;

// The text handed back to the page stays valid until the next call.
const char* hand(const nlohmann::json& j) {
  static std::string out;
  out = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return out.c_str();
}

}  // namespace

namespace app {

void setWebTestGame(game::Game* game) {
  g_game = game;
}

}  // namespace app

extern "C" {

// {"MyVar": {...}, "Ads": {..., "frame": n, "label": "..."}}, or null before the game runs.
EMSCRIPTEN_KEEPALIVE const char* cm_web_state() {
  if (!g_game) return hand(nullptr);
  return hand(g_game->dump());
}

// Where the clip at the path (as play scripts name clips) is on the stage:
// {"found": true, "x", "y", "width", "height" (stage units), "shown", "frame",
// "label", "button"}, or {"found": false, "error": "..."}.
EMSCRIPTEN_KEEPALIVE const char* cm_web_clip(const char* path) {
  if (!g_game) return hand({{"found", false}, {"error", "the game is not running"}});
  std::string error;
  rt::Clip* c = driver::resolvePath(g_game->runtime().root(), path ? path : "", &error);
  if (!c) return hand({{"found", false}, {"error", error}});
  std::string why;
  const rt::Rect b = c->stageBounds();
  return hand({{"found", true},
               {"x", b.empty() ? 0.0 : b.x0},
               {"y", b.empty() ? 0.0 : b.y0},
               {"width", b.width()},
               {"height", b.height()},
               {"shown", driver::shownOnStage(*c, &why)},
               {"frame", c->currentFrame()},
               {"label", c->currentLabel()},
               {"button", c->buttonMode}});
}

// Sets key to the JSON value in the named store and flushes it: 1 saved,
// 0 the browser refused the write, -1 a bad store name, a value that is not
// JSON or no game running.
EMSCRIPTEN_KEEPALIVE int cm_web_store_write(const char* name, const char* key, const char* json) {
  web::WebApp* app = web::currentApp();
  if (!app || !name || !key || !json || !web::LocalStoreProvider::isValidName(name)) return -1;
  auto value = nlohmann::json::parse(json, nullptr, false);
  if (value.is_discarded()) return -1;
  auto store = app->stores().open(name);
  store->set(key, std::move(value));
  return store->flush() ? 1 : 0;
}

// The JSON text of the key's value in the named store, or "" when it has none.
EMSCRIPTEN_KEEPALIVE const char* cm_web_store_read(const char* name, const char* key) {
  static std::string out;
  web::WebApp* app = web::currentApp();
  out.clear();
  if (!app || !name || !key || !web::LocalStoreProvider::isValidName(name)) return out.c_str();
  if (auto v = app->stores().open(name)->get(key))
    out = v->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return out.c_str();
}

// What a save costs in this browser: the game under way is saved n times as a
// step of progress saves it (every key set, the text made, localStorage
// written); the mean milliseconds of one, or -1 when no game is under way.
EMSCRIPTEN_KEEPALIVE double cm_web_save_timing(int n) {
  if (!g_game || n < 1 || !g_game->parts().fields().once) return -1;
  device::Lifecycle& life = g_game->parts().lifecycle();
  const int before = life.savesWritten();
  const double start = emscripten_get_now();
  for (int i = 0; i < n; ++i) life.saveFun();
  const double ms = (emscripten_get_now() - start) / n;
  return life.savesWritten() - before == n ? ms : -1;
}

}  // extern "C"
