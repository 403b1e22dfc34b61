// Desktop device facility: activation, keys, keep-awake and web addresses through SDL.
#include "backends/desktop/desktop_device.h"

#include <SDL.h>

namespace desktop {

namespace {

// Copies first: a callback may register further callbacks while it runs.
void fire(const std::vector<std::function<void()>>& fns) {
  const auto copy = fns;
  for (const auto& f : copy)
    if (f) f();
}

}  // namespace

std::string DesktopDevice::cpuArchitecture() const {
#if defined(__aarch64__) || defined(__arm__)
  return "ARM";
#elif defined(__x86_64__) || defined(__i386__)
  return "x86";
#else
  return "unknown";
#endif
}

void DesktopDevice::setKeepAwake(bool on) {
  if (on) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

void DesktopDevice::openUrl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0 && log_) log_("cannot open " + url + ": " + SDL_GetError());
}

void DesktopDevice::fireActivate() {
  fire(activate_);
}
void DesktopDevice::fireDeactivate() {
  fire(deactivate_);
}
void DesktopDevice::fireStageActivate() {
  fire(stage_);
}

void DesktopDevice::fireKey(const std::string& name) {
  const auto copy = key_;
  for (const auto& f : copy)
    if (f) f(name);
}

}  // namespace desktop
