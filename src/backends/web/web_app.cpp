// The web front end's loop and the functions the page calls with its events.
#include "backends/web/web_app.h"

#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "backends/web/browser_storage.h"
#include "backends/web/logic/frame_rest.h"

namespace web {

namespace {

WebApp* g_app = nullptr;

// The bodies of EM_JS are JavaScript, which clang-format would break.
// clang-format off
EM_JS(void, cm_js_log, (const char* line), { console.log(UTF8ToString(line)); });
EM_JS(void, cm_js_warn, (const char* line), { console.warn(UTF8ToString(line)); });
EM_JS(void, cm_js_listen, (), { Module.cm.listen(); });
EM_JS(void, cm_js_cursor, (int hand), { Module.cm.setCursor(hand !== 0); });
EM_JS(void, cm_js_ended, (), {
  Module.cm.message("The game has ended. You can close this tab.");
  try {
    window.close();  // works only where a script opened the tab
  } catch (err) {
  }
});
// The page's element #stage (the canvas) and its 2D context.
EM_JS(int, cm_js_attach, (), {
  var c = document.getElementById("stage");
  var ctx = c && c.getContext("2d", {alpha: false});
  if (!ctx) return 0;
  Module.cm.canvas = c;
  Module.cm.ctx = ctx;
  return 1;
});
// clang-format on

std::int64_t pageTimeUs() {
  return std::llround(emscripten_get_now() * 1000.0);
}

}  // namespace

void consoleLog(const std::string& line) {
  cm_js_log(line.c_str());
}

WebApp* currentApp() {
  return g_app;
}
void setCurrentApp(WebApp* app) {
  g_app = app;
}

WebApp::WebApp(std::string assetDir)
    : log_([](const std::string& line) { cm_js_warn(("[web] " + line).c_str()); }),
      assets_(std::move(assetDir)),
      stores_(std::make_shared<BrowserStorage>(), log_),
      audio_(log_) {}

WebApp::~WebApp() {
  stop();
}

bool WebApp::useLocalProvider(native::LocalProviderChoice choice, std::string* error) {
  choice_ = std::move(choice);
  local_ = native::loadLocalServices(assets_, stores_, device_, choice_, log_, error);
  return local_ || !choice_.any();
}

platform::Platform WebApp::facilities() {
  platform::Platform p;
  p.assets = &assets_;
  p.audio = &audio_;
  p.stores = &stores_;
  p.device = &device_;
  p.ads = &ads_;
  p.videoAds = &video_;
  p.rating = &rating_;
  if (local_) {
    if (choice_.ads) p.ads = &local_->ads();
    if (choice_.videoAds) p.videoAds = &local_->video();
    if (choice_.rating) p.rating = &local_->rating();
  }
  return p;
}

bool WebApp::open(std::string* error) {
  if (!cm_js_attach()) {
    if (error) *error = "this browser has no 2D canvas";
    return false;
  }
  return true;
}

void WebApp::show(rt::Runtime& runtime, int stageW, int stageH) {
  runtime_ = &runtime;
  stageW_ = std::max(1, stageW);
  stageH_ = std::max(1, stageH);
  canvas_.fit();
  clock_.start(pageTimeUs(), runtime.nowUs());
  painter_.invalidate();  // another runtime's picture: all of it anew
  redraw_ = true;
  running_ = true;
  if (!looping_) {
    looping_ = true;
    // requestAnimationFrame; the browser runs no frames while the page is hidden.
    emscripten_set_main_loop_arg(&WebApp::frameThunk, this, 0, 0);
  }
}

void WebApp::run(rt::Runtime& runtime, int stageW, int stageH) {
  show(runtime, stageW, stageH);
  if (!listening_) {
    listening_ = true;
    cm_js_listen();  // events from here on; a page that starts hidden pauses at once
  }
}

void WebApp::stop() {
  if (!running_) return;
  if (resting_) emscripten_clear_timeout(restTimer_);
  resting_ = false;
  running_ = false;
  looping_ = false;
  emscripten_cancel_main_loop();
}

void WebApp::frameThunk(void* self) {
  static_cast<WebApp*>(self)->frame();
}

void WebApp::restThunk(void* self) {
  auto* app = static_cast<WebApp*>(self);
  app->restTimer_ = 0;
  app->wake();
}

void WebApp::rest(rt::Runtime& runtime) {
  if (!running_ || !shown_ || redraw_ || painter_.pending() || (local_ && local_->showing())) return;
  const rt::Runtime* overlay = local_ ? local_->overlay() : nullptr;
  const std::int64_t us = restUs(runtime.nowUs(), runtime.nextWakeUs(), overlay ? overlay->nextWakeUs() : -1);
  if (us <= 0) return;
  resting_ = true;
  emscripten_pause_main_loop();
  restTimer_ = emscripten_set_timeout(&WebApp::restThunk, static_cast<double>(us) / 1000.0, this);
}

// The rest was on purpose: the time it took counts in full, and the game's clock
// is brought up to now before the event that ended it is handled (no tick in it
// had anything to do).
void WebApp::endRest() {
  if (!resting_) return;
  resting_ = false;
  if (restTimer_ != 0) emscripten_clear_timeout(restTimer_);
  restTimer_ = 0;
  if (runtime_) {
    if (runtime_->advanceTo(clock_.advance(pageTimeUs(), std::numeric_limits<std::int64_t>::max())) > 0)
      caughtUp_ = true;
    if (local_ && listening_) local_->advanceTo(runtime_->nowUs());
  }
}

void WebApp::wake() {
  if (!resting_ || !running_) return;
  endRest();
  if (shown_) emscripten_resume_main_loop();
}

void WebApp::frame() {
  drawFrame();
  if (afterFrame_ && runtime_) afterFrame_();
}

void WebApp::drawFrame() {
  if (!running_ || !runtime_) return;
  if (device_.exitRequested()) {
    audio_.stopAll();
    stop();
    cm_js_ended();
    return;
  }
  rt::Runtime& runtime = *runtime_;
  const int ticks = runtime.advanceTo(clock_.advance(pageTimeUs())) + (caughtUp_ ? 1 : 0);
  caughtUp_ = false;
  // The local provider keeps the game's time: it stands still while the boot
  // loader's picture shows before the game (whose clock starts anew).
  if (local_ && listening_) local_->advanceTo(runtime.nowUs());
  const int hand = runtime.wantsHandCursor() ? 1 : 0;
  if (hand != cursor_) {
    cursor_ = hand;
    cm_js_cursor(hand);
  }
  const bool resized = canvas_.fit();
  if (resized || redraw_) painter_.invalidate();  // the picture was cleared or lost
  bool drawn = false;
  if (local_ && local_->showing()) {
    // The local provider's advertisement or prompt shows over the game: the
    // whole stage is drawn with it, and the painter starts afresh after it.
    if (ticks > 0 || resized || redraw_) {
      rt::paintStage(runtime, canvas_, local_->overlay());
      redraw_ = canvas_.takeLost();
    }
    painter_.invalidate();
    drawn = true;  // no layers made ahead meanwhile
  } else if (ticks > 0 || resized || redraw_ || painter_.pending()) {
    drawn = painter_.paint(runtime, canvas_);
    redraw_ = canvas_.takeLost();
  }
  // A frame with nothing to show makes the layers of the rooms beside this one;
  // one with nothing left to make lets the loop rest until something is due.
  if (drawn || redraw_) return;
  if (painter_.prepare(runtime, canvas_)) {
    redraw_ = canvas_.takeLost();
    return;
  }
  rest(runtime);
}

void WebApp::pointer(int kind, double x, double y) {
  if (!runtime_ || !running_) return;
  wake();
  using Kind = rt::PointerEvent::Kind;
  rt::PointerEvent ev;
  switch (kind) {
    case 0:
      ev.kind = Kind::Down;
      pressed_ = true;
      break;
    case 1:
      ev.kind = Kind::Up;
      pressed_ = false;
      break;
    case 3:
      ev.kind = Kind::Cancel;
      pressed_ = false;
      break;
    default:
      ev.kind = Kind::Move;
      break;
  }
  ev.stage = {x * stageW_, y * stageH_};
  // The local provider's banner, advertisements and prompt lie over the game.
  if (local_ && local_->takesPointer(ev)) {
    local_->pointer(ev);
    return;
  }
  runtime_->pushPointer(ev);
}

void WebApp::page(bool shown) {
  if (!runtime_ || !running_ || shown == shown_) return;
  shown_ = shown;
  if (shown) {
    // Time spent away does not count: the clock goes on from where it stopped.
    clock_.resume(pageTimeUs());
    redraw_ = true;
    emscripten_resume_main_loop();
    device_.fireActivate();
    device_.fireStageActivate();
    return;
  }
  endRest();  // the page's own pause takes over
  // A press cannot finish while the page is away.
  if (pressed_) {
    pressed_ = false;
    const rt::PointerEvent cancel{rt::PointerEvent::Kind::Cancel, runtime_->pointer()};
    if (local_ && local_->takesPointer(cancel)) {
      local_->pointer(cancel);
    } else {
      runtime_->pushPointer(cancel);
    }
  }
  device_.fireDeactivate();
  emscripten_pause_main_loop();
}

void WebApp::key(const std::string& name) {
  if (!runtime_ || !running_) return;
  wake();
  device_.fireKey(name);
}

void WebApp::network() {
  if (!runtime_ || !running_) return;
  wake();
  device_.fireNetworkChange();
}

}  // namespace web

// ---- called by the page (page_glue.js) ----

extern "C" {

EMSCRIPTEN_KEEPALIVE void cm_web_pointer(int kind, double x, double y) {
  if (web::WebApp* app = web::currentApp()) app->pointer(kind, x, y);
}

EMSCRIPTEN_KEEPALIVE void cm_web_page(int shown) {
  if (web::WebApp* app = web::currentApp()) app->page(shown != 0);
}

EMSCRIPTEN_KEEPALIVE void cm_web_key(const char* name) {
  if (web::WebApp* app = web::currentApp()) app->key(name ? name : "");
}

EMSCRIPTEN_KEEPALIVE void cm_web_network() {
  if (web::WebApp* app = web::currentApp()) app->network();
}

EMSCRIPTEN_KEEPALIVE void cm_web_wake() {
  if (web::WebApp* app = web::currentApp()) app->wake();
}

}  // extern "C"
