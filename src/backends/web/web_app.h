// The web front end: the game in a browser page, driven by requestAnimationFrame,
// with pointer, key, page-visibility and network events from the page.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "backends/native/disk_assets.h"
#include "backends/native/no_services.h"
#include "backends/web/logic/local_store.h"
#include "backends/web/web_audio.h"
#include "backends/web/web_canvas.h"
#include "backends/web/web_device.h"
#include "game/game.h"
#include "platform/platform.h"
#include "runtime/frame_clock.h"

namespace web {

class WebApp {
 public:
  // assetDir: where the preloaded assets sit in the page's file system.
  explicit WebApp(std::string assetDir);
  ~WebApp();
  WebApp(const WebApp&) = delete;
  WebApp& operator=(const WebApp&) = delete;

  // Builds the game, listens to the page and starts the frame loop; on a
  // missing or broken asset returns false and sets *error.
  bool start(std::string* error);

  platform::Platform facilities();
  game::Game* game() { return game_.get(); }
  platform::StoreProvider& stores() { return stores_; }

  // ---- events from the page ----
  // kind: 0 down, 1 up, 2 move, 3 cancel; x and y from 0 to 1 across the stage.
  void pointer(int kind, double x, double y);
  void page(bool shown);
  void key(const std::string& name);
  void network();

 private:
  static void frameThunk(void* self);
  void frame();
  void stop();

  LogFn log_;
  native::DiskAssets assets_;
  LocalStoreProvider stores_;
  WebAudio audio_;
  WebDevice device_;
  native::NoAdService ads_;
  native::NoVideoAdService video_;
  native::NoRatingService rating_;
  WebCanvas canvas_;
  std::unique_ptr<game::Game> game_;

  int stageW_ = 800, stageH_ = 480;
  bool running_ = false;
  bool shown_ = true;
  bool pressed_ = false;
  bool redraw_ = true;
  int cursor_ = -1;       // the cursor shown: 1 hand, 0 arrow
  rt::FrameClock clock_;  // page time to the game's clock
};

// The page's one app, for the exported event functions (nullptr before main).
WebApp* currentApp();
void setCurrentApp(WebApp* app);

}  // namespace web
