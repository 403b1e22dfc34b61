// The web front end: the stage in a browser page, driven by requestAnimationFrame,
// with pointer, key, page-visibility and network events from the page.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "backends/native/disk_assets.h"
#include "backends/native/local_services.h"
#include "backends/native/no_services.h"
#include "backends/web/logic/local_store.h"
#include "backends/web/web_audio.h"
#include "backends/web/web_canvas.h"
#include "backends/web/web_device.h"
#include "platform/platform.h"
#include "runtime/frame_clock.h"
#include "runtime/painter.h"
#include "runtime/runtime.h"

namespace web {

// A line on the browser's console (console.log).
void consoleLog(const std::string& line);

class WebApp {
 public:
  // assetDir: where the preloaded assets sit in the page's file system.
  explicit WebApp(std::string assetDir);
  ~WebApp();
  WebApp(const WebApp&) = delete;
  WebApp& operator=(const WebApp&) = delete;

  // Serves the chosen services from the local provider; false and *error when
  // its art cannot be loaded. Before facilities().
  bool useLocalProvider(native::LocalProviderChoice choice, std::string* error);
  // Usable before open(): the game is built between open() and run().
  platform::Platform facilities();
  WebAudio& audio() { return audio_; }
  WebDevice& device() { return device_; }
  platform::StoreProvider& stores() { return stores_; }

  // Finds the page's canvas; returns false and sets *error where there is none.
  bool open(std::string* error);
  // Makes the page's AudioContext (creating one can take a browser tens of
  // milliseconds, so it has a task of its own); before the game is built.
  void startAudio() { audio_.start(); }
  // Runs the runtime in the page's frame loop for a stage of that size and
  // starts listening to the page. Returns at once: from here on the browser
  // calls the loop, and the runtime must live as long as the page.
  void run(rt::Runtime& runtime, int stageW, int stageH);
  // Called at the end of every frame of the loop, once its picture is drawn
  // (the game writes its save there, to localStorage at once).
  void afterEachFrame(std::function<void()> fn) { afterFrame_ = std::move(fn); }
  // Draws a runtime in the page's frame loop before the game is built (the
  // boot loader's picture) without listening to the page; run() then takes
  // the loop over for the game.
  void show(rt::Runtime& runtime, int stageW, int stageH);

  // ---- events from the page ----
  // kind: 0 down, 1 up, 2 move, 3 cancel; x and y from 0 to 1 across the stage.
  void pointer(int kind, double x, double y);
  void page(bool shown);
  void key(const std::string& name);
  void network();
  // Something on the page changed (its size): the loop looks at it now.
  void wake();

 private:
  static void frameThunk(void* self);
  static void restThunk(void* self);
  void frame();
  void drawFrame();
  void stop();
  // After a frame: stops asking for frames while nothing is due (see frame_rest.h).
  void rest(rt::Runtime& runtime);
  void endRest();

  LogFn log_;
  native::DiskAssets assets_;
  LocalStoreProvider stores_;
  WebAudio audio_;
  WebDevice device_;
  native::NoAdService ads_;
  native::NoVideoAdService video_;
  native::NoRatingService rating_;
  std::unique_ptr<native::LocalServices> local_;
  native::LocalProviderChoice choice_;
  WebCanvas canvas_;
  // Repaints only what changed; a frame without change draws and shows nothing.
  rt::StagePainter painter_;
  rt::Runtime* runtime_ = nullptr;

  int stageW_ = 800, stageH_ = 480;
  bool running_ = false;
  bool looping_ = false;    // the browser calls frame()
  bool listening_ = false;  // the page's events come in
  bool shown_ = true;
  bool pressed_ = false;
  bool redraw_ = true;
  int cursor_ = -1;       // the cursor shown: 1 hand, 0 arrow
  bool resting_ = false;  // the loop waits for the rest's timer or an event
  int restTimer_ = 0;
  bool caughtUp_ = false;  // ticks ran as the rest ended: the next frame paints them
  rt::FrameClock clock_;   // page time to the game's clock
  std::function<void()> afterFrame_;
};

// The page's one app, for the exported event functions (nullptr before main).
WebApp* currentApp();
void setCurrentApp(WebApp* app);

}  // namespace web
