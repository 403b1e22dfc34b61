// SDL2 window, event loop and cairo-to-texture presentation of the desktop front end.
#include "backends/desktop/desktop_app.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <vector>

#include "backends/desktop/desktop_input.h"
#include "backends/native/cairo_canvas.h"
#include "runtime/frame_clock.h"

namespace desktop {

namespace {

native::LogFn orStderr(native::LogFn log) {
  if (log) return log;
  return [](const std::string& line) { std::cerr << line << '\n'; };
}

std::filesystem::path storeDirOr(const std::filesystem::path& dir) {
  return dir.empty() ? native::defaultStoreDir() : dir;
}

// The longest the loop sleeps with nothing due (it wakes for input at once).
constexpr std::int64_t kLongestSleepUs = 1'000'000;
// How often it looks again while minimised or erasing damage outlines.
constexpr std::int64_t kMinimisedSleepUs = 100'000;
// Layers are made ahead only when the next tick is at least this far off.
constexpr std::int64_t kPrepareAheadUs = 20'000;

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
      device_(log_, assets_.root()),
      presenter_(options.presenter),
      painter_(rt::StagePainter::Options{true, options.showDamage}) {}

DesktopApp::~DesktopApp() {
  close();
}

bool DesktopApp::useLocalProvider(LocalProviderChoice choice, std::string* error) {
  choice_ = std::move(choice);
  local_ = native::loadLocalServices(assets_, stores_, device_, choice_, log_, error);
  return local_ || !choice_.any();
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
  if (local_) {
    if (choice_.ads) p.ads = &local_->ads();
    if (choice_.videoAds) p.videoAds = &local_->video();
    if (choice_.rating) p.rating = &local_->rating();
  }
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
  // Game controllers are welcome but not needed: without the subsystem the
  // keyboard and the pointer play as before.
  controllersStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;

  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
  const Size size = initialWindowSize(stageW_, stageH_, usable.w, usable.h);
  window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) return fail("cannot open the window");
  SDL_SetWindowMinimumSize(window_, std::max(1, stageW_ / 4), std::max(1, stageH_ / 4));

  if (presenter_ != Presenter::Renderer) surface_ = openSurface();
  if (!surface_ && presenter_ == Presenter::Surface) return fail("the window has no surface of its own");
  if (!surface_) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return fail("cannot create a renderer");
  }

  arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  // The sound device opens after the first frame is shown (run()).
  return true;
}

bool DesktopApp::openSurface() {
  // Pixels finer than the window's size (high DPI): the renderer draws at the
  // output's own size, which the window surface would not.
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &w, &h);
  SDL_GetWindowSizeInPixels(window_, &pw, &ph);
  if (w != pw || h != ph) return false;
  // SDL's own surface, not one it would back with a renderer's texture (GL).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  windowSurface_ = SDL_GetWindowSurface(window_);
  return windowSurface_ != nullptr;
}

void DesktopApp::close() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (arrow_) SDL_FreeCursor(arrow_);
  if (hand_) SDL_FreeCursor(hand_);
  texture_ = nullptr;
  renderer_ = nullptr;
  windowSurface_ = nullptr;  // freed with the window
  surface_ = false;
  window_ = nullptr;
  arrow_ = hand_ = nullptr;
  canvas_.reset();
  for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
  controllers_.clear();
  if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  controllersStarted_ = false;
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
  std::int64_t sleptUs = 0;
  while (running_ && !device_.exitRequested()) {
    if (watch_.eachTurn) watch_.eachTurn();
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, runtime);
    if (!running_ || device_.exitRequested()) break;

    const int ticks = runtime.advanceTo(clock.advance(ticksUs(), sleptUs));
    if (local_) local_->advanceTo(runtime.nowUs());
    updateCursor(runtime);

    if ((ticks > 0 || redraw_ || painter_.pending()) && !minimised_) {
      present(runtime);  // shows a frame only when something changed
      redraw_ = false;
    }
    if (afterFrame_) afterFrame_();
    if (!audioOpened_) {
      // Without a sound device the game plays on in silence (the audio says
      // why); opened once the first picture is up, so it never delays it.
      audioOpened_ = true;
      audio_.open();
    }
    if (!running_ || device_.exitRequested()) break;
    // An idle moment makes the layers of the rooms beside this one, or else
    // decodes a sound that has not been decoded yet.
    if (const std::int64_t wake = runtime.nextWakeUs();
        canvas_ && !minimised_ && (wake < 0 || wake - runtime.nowUs() > kPrepareAheadUs)) {
      if (!painter_.prepare(runtime, *canvas_)) audio_.decodeOne();
    }
    // Sleep until input comes, a timer falls due or a timeline plays on.
    const std::int64_t wakeUs = runtime.nextWakeUs();
    std::int64_t dueUs = wakeUs < 0 ? kLongestSleepUs : wakeUs - runtime.nowUs();
    if (painter_.pending() || minimised_) dueUs = std::min(dueUs, kMinimisedSleepUs);
    if (local_) {
      // The local provider's delays and countdowns run on the same clock.
      if (rt::Runtime* o = local_->overlay(); o && o->nextWakeUs() >= 0)
        dueUs = std::min(dueUs, std::max<std::int64_t>(0, o->nextWakeUs() - runtime.nowUs()));
      if (local_->showing())
        dueUs = std::min(dueUs, rt::Runtime::tickTimeUs(runtime.tickCount() + 1) - runtime.nowUs());
    }
    const int waitMs =
        static_cast<int>(std::clamp<std::int64_t>((dueUs + 999) / 1000, 0, kLongestSleepUs / 1000));
    sleptUs = static_cast<std::int64_t>(waitMs) * 1000;
    if (waitMs > 0 && SDL_WaitEventTimeout(&e, waitMs)) handle(e, runtime);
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
  // The local provider's banner, advertisements and prompt lie over the game.
  if (local_ && local_->takesPointer(ev)) {
    local_->pointer(ev);
    return;
  }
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
      if (const std::string name = keyName(e.key.keysym.sym, e.key.keysym.mod); !name.empty()) {
        if (watch_.key) watch_.key(name, runtime.tickCount());
        device_.fireKey(name);
      }
      break;
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) controllers_.push_back(c);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      for (auto it = controllers_.begin(); it != controllers_.end(); ++it)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
          SDL_GameControllerClose(*it);
          controllers_.erase(it);
          break;
        }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (const std::string name = buttonName(static_cast<SDL_GameControllerButton>(e.cbutton.button));
          !name.empty()) {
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
  bool fresh = false;
  if (surface_) {
    // A resize gives the window a new surface, holding no picture yet.
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!s) {
      log_(std::string("cannot get the window's surface: ") + SDL_GetError());
      return;
    }
    fresh = s != windowSurface_;
    windowSurface_ = s;
    w = s->w;
    h = s->h;
    if (w <= 0 || h <= 0) return;
  } else if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
    return;
  }
  if (!canvas_) {
    canvas_ = std::make_unique<native::CairoCanvas>(w, h);
    painter_.invalidate();
  } else if (canvas_->pixelWidth() != std::max(1, w) || canvas_->pixelHeight() != std::max(1, h)) {
    canvas_->resize(w, h);
    painter_.invalidate();
  }
  if (surface_) {
    if (fresh) painter_.invalidate();
  } else if (!texture_ || textureW_ != w || textureH_ != h) {
    fresh = true;
    painter_.invalidate();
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
  bool drawn = false;
  if (local_ && local_->showing()) {
    // The local provider's advertisement or prompt shows over the game: the
    // whole stage is drawn with it, and the painter starts afresh after it.
    rt::paintStage(runtime, *canvas_, local_->overlay());
    painter_.invalidate();
    if (surface_) return presentToSurface(false, true);
    cairo_surface_t* s = canvas_->surface();
    SDL_UpdateTexture(texture_, nullptr, cairo_image_surface_get_data(s), cairo_image_surface_get_stride(s));
  } else {
    drawn = painter_.paint(runtime, *canvas_);
    if (!drawn && !redraw_ && !fresh) return;  // nothing changed: nothing to show
  }
  // A new surface, or the window asking for its picture again (exposed,
  // resized): all of it goes up.
  if (surface_) return presentToSurface(drawn, fresh || redraw_);
  if (drawn) {
    // Only the repainted pixels go up to the texture.
    cairo_surface_t* s = canvas_->surface();
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (const auto& r : canvas_->repainted()) {
      const SDL_Rect area{r.x, r.y, r.w, r.h};
      SDL_UpdateTexture(texture_, &area, data + r.y * stride + r.x * 4, stride);
    }
  }
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

void DesktopApp::presentToSurface(bool drawn, bool whole) {
  SDL_Surface* target = windowSurface_;
  cairo_surface_t* s = canvas_->surface();
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  std::vector<native::CairoCanvas::PixelRect> areas;
  if (whole) {
    areas.push_back(
        {0, 0, std::min(canvas_->pixelWidth(), target->w), std::min(canvas_->pixelHeight(), target->h)});
  } else if (drawn) {
    areas = canvas_->repainted();
  }
  if (!areas.empty()) {
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
    // The canvas's pixels are 32-bit with alpha on top, as SDL's ARGB8888; a
    // window of the same layout (with or without alpha) takes them as they
    // are, any other is converted.
    const Uint32 format = target->format->format;
    const bool same = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
    auto* out = static_cast<unsigned char*>(target->pixels);
    const int bpp = target->format->BytesPerPixel;
    for (const auto& r : areas) {
      const unsigned char* from = data + r.y * stride + r.x * 4;
      unsigned char* to = out + r.y * target->pitch + r.x * bpp;
      if (same) {
        for (int y = 0; y < r.h; ++y)
          std::memcpy(to + y * target->pitch, from + y * stride, static_cast<std::size_t>(r.w) * 4);
      } else {
        SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_ARGB8888, from, stride, format, to, target->pitch);
      }
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  }
  if (whole) {
    if (SDL_UpdateWindowSurface(window_) != 0) log_(std::string("cannot show the frame: ") + SDL_GetError());
    return;
  }
  std::vector<SDL_Rect> rects;
  rects.reserve(areas.size());
  for (const auto& r : areas) rects.push_back({r.x, r.y, r.w, r.h});
  if (SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) != 0)
    log_(std::string("cannot show the frame: ") + SDL_GetError());
}

}  // namespace desktop
