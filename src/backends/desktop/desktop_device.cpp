// Desktop device facility: activation, keys, keep-awake and web addresses through SDL.
#include "backends/desktop/desktop_device.h"

#include <SDL.h>

namespace desktop {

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

}  // namespace desktop
