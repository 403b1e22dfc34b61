// SDL2 window, event loop and cairo-to-texture presentation of the desktop front end.
#include "backends/desktop/desktop_app.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <iostream>

#include "backends/desktop/desktop_input.h"
#include "backends/native/cairo_canvas.h"
#include "runtime/frame_clock.h"
#include "runtime/painter.h"

namespace desktop {

namespace {

native::LogFn orStderr(native::LogFn log) {
  if (log) return log;
  return [](const std::string& line) { std::cerr << line << '\n'; };
}

std::filesystem::path storeDirOr(const std::filesystem::path& dir) {
  return dir.empty() ? native::defaultStoreDir() : dir;
}

// SDL's milliseconds since it started, in microseconds.
std::int64_t ticksUs() {
  return static_cast<std::int64_t>(SDL_GetTicks64()) * 1000;
}

}  // namespace

DesktopApp::DesktopApp(std::string assetDir, DesktopOptions options)
    : log_(orStderr(std::move(options.log))),
      title_(std::move(options.title)),
      assets_(std::move(assetDir)),
      stores_(storeDirOr(options.storeDir), log_),
      audio_(log_),
      device_(log_) {}

DesktopApp::~DesktopApp() {
  close();
}

platform::Platform DesktopApp::facilities() {
  platform::Platform p;
  p.assets = &assets_;
  p.audio = &audio_;
  p.stores = &stores_;
  p.device = &device_;
  p.ads = &ads_;
  p.videoAds = &video_;
  p.rating = &rating_;
  return p;
}

bool DesktopApp::open(int stageW, int stageH, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
    close();
    return false;
  };
  if (window_) return true;
  stageW_ = std::max(1, stageW);
  stageH_ = std::max(1, stageH);
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("cannot start SDL video");
  sdlStarted_ = true;

  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
  const Size size = initialWindowSize(stageW_, stageH_, usable.w, usable.h);
  window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) return fail("cannot open the window");
  SDL_SetWindowMinimumSize(window_, std::max(1, stageW_ / 4), std::max(1, stageH_ / 4));

  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) return fail("cannot create a renderer");

  arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  // Without a sound device the game plays on in silence (the audio says why).
  audio_.open();
  return true;
}

void DesktopApp::close() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (arrow_) SDL_FreeCursor(arrow_);
  if (hand_) SDL_FreeCursor(hand_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  arrow_ = hand_ = nullptr;
  canvas_.reset();
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  sdlStarted_ = false;
}

int DesktopApp::run(rt::Runtime& runtime) {
  if (!window_) {
    log_("the window is not open");
    return 1;
  }
  running_ = true;
  if (watch_.pointer) {
    // Pointer events are handled at the start of a tick: the ticks before it count.
    runtime.inputObserver = [this, &runtime](const rt::PointerEvent& e) {
      if (e.kind == rt::PointerEvent::Kind::Down || e.kind == rt::PointerEvent::Kind::Up)
        watch_.pointer(e.stage, e.kind == rt::PointerEvent::Kind::Down, runtime.tickCount() - 1);
    };
  }
  rt::FrameClock clock;
  clock.start(ticksUs(), runtime.nowUs());
  while (running_ && !device_.exitRequested()) {
    if (watch_.eachTurn) watch_.eachTurn();
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, runtime);
    if (!running_ || device_.exitRequested()) break;

    const int ticks = runtime.advanceTo(clock.advance(ticksUs()));
    updateCursor(runtime);

    if ((ticks > 0 || redraw_) && !minimised_) {
      present(runtime);  // waits for the display's refresh (vsync)
      redraw_ = false;
      continue;
    }
    // Nothing to show yet: sleep until the next tick is due or an event comes.
    const std::int64_t dueUs = rt::Runtime::tickTimeUs(runtime.tickCount() + 1) - runtime.nowUs();
    const int waitMs = static_cast<int>(std::clamp<std::int64_t>((dueUs + 999) / 1000, 1, 100));
    if (SDL_WaitEventTimeout(&e, waitMs)) handle(e, runtime);
  }
  running_ = false;
  // However the game ends (the window closed, a quit from the system, the
  // game's own exit), it leaves the front first: a game under way is saved.
  setActive(false, runtime);
  runtime.inputObserver = nullptr;
  return 0;
}

rt::Vec2 DesktopApp::windowPointToStage(double x, double y) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return windowToStage(x, y, w, h, stageW_, stageH_);
}

void DesktopApp::pointer(rt::Runtime& runtime, rt::PointerEvent::Kind kind, rt::Vec2 stage) {
  rt::PointerEvent ev;
  ev.kind = kind;
  ev.stage = stage;
  runtime.pushPointer(ev);
}

void DesktopApp::handle(const SDL_Event& e, rt::Runtime& runtime) {
  using Kind = rt::PointerEvent::Kind;
  switch (e.type) {
    case SDL_QUIT:
      running_ = false;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          running_ = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          setActive(false, runtime);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          minimised_ = true;
          setActive(false, runtime);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          setActive(true, runtime);
          break;
        case SDL_WINDOWEVENT_RESTORED:
          minimised_ = false;
          redraw_ = true;
          setActive(true, runtime);
          break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          minimised_ = false;
          redraw_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      setActive(false, runtime);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      setActive(true, runtime);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // made up by SDL from a touch
      pointer(runtime, Kind::Move, windowPointToStage(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerDown_) break;
      mouseDown_ = true;
      pointer(runtime, Kind::Down, windowPointToStage(e.button.x, e.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
      mouseDown_ = false;
      pointer(runtime, Kind::Up, windowPointToStage(e.button.x, e.button.y));
      break;
    case SDL_FINGERDOWN:
      // One pointer: further fingers are ignored until the first is lifted.
      if (fingerDown_ || mouseDown_) break;
      fingerDown_ = true;
      finger_ = e.tfinger.fingerId;
      pointer(runtime, Kind::Down, {e.tfinger.x * stageW_, e.tfinger.y * stageH_});
      break;
    case SDL_FINGERMOTION:
      if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
      pointer(runtime, Kind::Move, {e.tfinger.x * stageW_, e.tfinger.y * stageH_});
      break;
    case SDL_FINGERUP:
      if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
      fingerDown_ = false;
      pointer(runtime, Kind::Up, {e.tfinger.x * stageW_, e.tfinger.y * stageH_});
      break;
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      if (const std::string name = keyName(e.key.keysym.sym); !name.empty()) {
        if (watch_.key) watch_.key(name, runtime.tickCount());
        device_.fireKey(name);
      }
      break;
    default:
      break;
  }
}

void DesktopApp::setActive(bool on, rt::Runtime& runtime) {
  if (on == active_) return;
  active_ = on;
  if (watch_.focus) watch_.focus(on, runtime.tickCount());
  if (on) {
    device_.fireActivate();
    device_.fireStageActivate();
    return;
  }
  // A press cannot finish while the window is away.
  if (mouseDown_ || fingerDown_) {
    mouseDown_ = fingerDown_ = false;
    pointer(runtime, rt::PointerEvent::Kind::Cancel, runtime.pointer());
  }
  device_.fireDeactivate();
}

void DesktopApp::updateCursor(const rt::Runtime& runtime) {
  const bool hand = runtime.wantsHandCursor();
  if (hand == handShown_) return;
  handShown_ = hand;
  if (SDL_Cursor* c = hand ? hand_ : arrow_) SDL_SetCursor(c);
}

void DesktopApp::present(rt::Runtime& runtime) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
  if (!canvas_) {
    canvas_ = std::make_unique<native::CairoCanvas>(w, h);
  } else {
    canvas_->resize(w, h);
  }
  if (!texture_ || textureW_ != w || textureH_ != h) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!texture_) {
      log_(std::string("cannot create the stage texture: ") + SDL_GetError());
      return;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    textureW_ = w;
    textureH_ = h;
  }
  rt::paintStage(runtime, *canvas_);
  cairo_surface_t* s = canvas_->surface();
  SDL_UpdateTexture(texture_, nullptr, cairo_image_surface_get_data(s), cairo_image_surface_get_stride(s));
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

}  // namespace desktop
