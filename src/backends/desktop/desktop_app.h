// The desktop front end: an SDL2 window showing the stage, with mouse, touch, keys and focus.
#pragma once

#include <SDL_gamecontroller.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backends/desktop/desktop_device.h"
#include "backends/desktop/sdl_audio.h"
#include "backends/native/disk_assets.h"
#include "backends/native/file_store.h"
#include "backends/native/local_services.h"
#include "backends/native/no_services.h"
#include "platform/platform.h"
#include "runtime/painter.h"
#include "runtime/runtime.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Cursor;
union SDL_Event;

namespace native {
class CairoCanvas;
}

namespace desktop {

// How the picture reaches the window. The window's own surface (shared
// memory under X11) needs no GL context, starts faster and costs less: the
// repainted rectangles are copied into it and only they are sent. The SDL
// renderer (GL, or its software form) is the fallback, for a window that has
// no surface or whose pixels are finer than its size (high DPI).
enum class Presenter {
  Automatic,  // the window surface where it can be had, else the renderer
  Surface,    // only the window surface: open() fails without it
  Renderer,   // only the renderer
};

struct DesktopOptions {
  // Where the local stores are kept (default: native::defaultStoreDir()).
  std::filesystem::path storeDir;
  // Store and device problems; by default printed to stderr.
  native::LogFn log;
  std::string title = "The Clockmaker's House";
  // Outlines each repainted area (a debugging aid).
  bool showDamage = false;
  Presenter presenter = Presenter::Automatic;
};

using native::LocalProviderChoice;

// What the player does, as the game receives it, each with the number of frame
// ticks the game had run before it (for clockmaker --record).
struct PlayerWatch {
  std::function<void(rt::Vec2 stage, bool down, std::uint64_t ticks)> pointer;
  std::function<void(const std::string& key, std::uint64_t ticks)> key;
  std::function<void(bool front, std::uint64_t ticks)> focus;
  // Called once per turn of the loop, before the window's events are read
  // (a test drives the window from here with synthetic SDL events).
  std::function<void()> eachTurn;
};

class DesktopApp {
 public:
  explicit DesktopApp(std::string assetDir, DesktopOptions options = {});
  ~DesktopApp();
  DesktopApp(const DesktopApp&) = delete;
  DesktopApp& operator=(const DesktopApp&) = delete;

  // Serves the chosen services from the local provider; false and *error when
  // its art cannot be loaded. Before facilities().
  bool useLocalProvider(LocalProviderChoice choice, std::string* error);
  // Usable before open(): the game may be built first.
  platform::Platform facilities();
  native::LocalServices* localProvider() { return local_.get(); }
  DesktopDevice& device() { return device_; }

  // Starts SDL video and opens the resizable window for a stage of that size.
  bool open(int stageW, int stageH, std::string* error);
  // Runs the game in real time until the window is closed or the game exits;
  // returns the process exit code.
  int run(rt::Runtime& runtime);
  // Set before run().
  void watchPlayer(PlayerWatch watch) { watch_ = std::move(watch); }
  // After open(): whether the picture goes through the window's own surface
  // (else through the renderer), and the window itself.
  bool presentsToSurface() const { return surface_; }
  SDL_Window* window() const { return window_; }
  // Called once a frame is on the screen, before the loop sleeps: work that
  // must not delay the picture (the game writes its save there).
  void afterEachFrame(std::function<void()> fn) { afterFrame_ = std::move(fn); }

 private:
  void handle(const SDL_Event& e, rt::Runtime& runtime);
  void pointer(rt::Runtime& runtime, rt::PointerEvent::Kind kind, rt::Vec2 stage);
  rt::Vec2 windowPointToStage(double x, double y) const;
  void setActive(bool on, rt::Runtime& runtime);
  bool openSurface();
  void present(rt::Runtime& runtime);
  void presentToSurface(bool drawn, bool whole);
  void updateCursor(const rt::Runtime& runtime);
  void close();

  native::LogFn log_;
  PlayerWatch watch_;
  std::function<void()> afterFrame_;
  std::string title_;
  native::DiskAssets assets_;
  native::FileStoreProvider stores_;
  SdlAudio audio_;
  DesktopDevice device_;
  native::NoAdService ads_;
  native::NoVideoAdService video_;
  native::NoRatingService rating_;
  std::unique_ptr<native::LocalServices> local_;
  LocalProviderChoice choice_;

  Presenter presenter_;
  int stageW_ = 800, stageH_ = 480;
  bool sdlStarted_ = false;
  bool controllersStarted_ = false;
  std::vector<SDL_GameController*> controllers_;  // the ones plugged in, opened
  SDL_Window* window_ = nullptr;
  bool surface_ = false;                  // presents through the window's surface
  SDL_Surface* windowSurface_ = nullptr;  // the last one it had (a new one after a resize)
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureW_ = 0, textureH_ = 0;
  SDL_Cursor* arrow_ = nullptr;
  SDL_Cursor* hand_ = nullptr;
  bool handShown_ = false;
  std::unique_ptr<native::CairoCanvas> canvas_;
  // Repaints only what changed; a frame without change is neither drawn nor shown.
  rt::StagePainter painter_;

  bool running_ = false;
  bool active_ = true;      // the window has the focus
  bool minimised_ = false;  // nothing to draw
  bool redraw_ = true;      // the window needs a picture even without a tick
  bool audioOpened_ = false;
  bool mouseDown_ = false;
  bool fingerDown_ = false;
  std::int64_t finger_ = 0;
};

}  // namespace desktop
