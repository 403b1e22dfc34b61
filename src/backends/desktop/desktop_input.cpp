// Window sizing, stage mapping and key names for the desktop front end.
#include "backends/desktop/desktop_input.h"

#include <SDL_keyboard.h>

#include <algorithm>
#include <cmath>

namespace desktop {

// Sizes the first window, maps window points to the stage and names keys, keeping no state between
// calls. The smaller axis scale wins so that both sides fit: an 800x480 stage on a 1920x1080
// display takes min(1.92, 1.8) = 1.8, giving 1440x864.
Size initialWindowSize(int stageW, int stageH, int displayW, int displayH) {
  if (stageW <= 0 || stageH <= 0) return {1, 1};
  if (displayW <= 0 || displayH <= 0) return {stageW, stageH};
  const double scale = std::min(0.8 * displayW / stageW, 0.8 * displayH / stageH);
  return {std::max(1, static_cast<int>(std::lround(stageW * scale))),
          std::max(1, static_cast<int>(std::lround(stageH * scale)))};
}

rt::Vec2 windowToStage(double wx, double wy, int windowW, int windowH, int stageW, int stageH) {
  // A window without a size would mean dividing by zero, so the point passes through unscaled.
  if (windowW <= 0 || windowH <= 0) return {wx, wy};
  return {wx * stageW / windowW, wy * stageH / windowH};
}

std::string keyName(SDL_Keycode key) {
  if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) return "BACK";
  const char* name = SDL_GetKeyName(key);
  return name ? std::string(name) : std::string();
}

}  // namespace desktop
