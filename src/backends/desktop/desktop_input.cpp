// Window sizing, stage mapping and key names for the desktop front end.
#include "backends/desktop/desktop_input.h"

#include <SDL_keyboard.h>

#include <algorithm>
#include <cmath>

namespace desktop {

// Pure conversions between what SDL and the display report and what the game works with: a first
// window size, window points turned into stage points, and names for keys and pad buttons. Nothing
// is kept between calls.
Size initialWindowSize(int stageW, int stageH, int displayW, int displayH) {
  if (stageW <= 0 || stageH <= 0) return {1, 1};
  if (displayW <= 0 || displayH <= 0) return {stageW, stageH};
  // The tighter axis decides, so both sides fit: an 800x480 stage on a 1920x1080 display gives
  // min(1.92, 1.8) = 1.8, a 1440x864 window.
  const double scale = std::min(0.8 * displayW / stageW, 0.8 * displayH / stageH);
  return {std::max(1, static_cast<int>(std::lround(stageW * scale))),
          std::max(1, static_cast<int>(std::lround(stageH * scale)))};
}

rt::Vec2 windowToStage(double wx, double wy, int windowW, int windowH, int stageW, int stageH) {
  // Without a window size there is nothing to divide by, so the point passes through unscaled.
  if (windowW <= 0 || windowH <= 0) return {wx, wy};
  return {wx * stageW / windowW, wy * stageH / windowH};
}

std::string keyName(SDL_Keycode key, std::uint16_t modifiers) {
  if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) return "BACK";
  // SDL gives Tab the same key code with or without Shift, so the modifiers must be tested before
  // the plain name is used.
  if (key == SDLK_TAB && (modifiers & KMOD_SHIFT)) return "Shift+Tab";
  const char* name = SDL_GetKeyName(key);
  return name ? std::string(name) : std::string();
}

std::string buttonName(SDL_GameControllerButton button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return "PadUp";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return "PadDown";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return "PadLeft";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return "PadRight";
    case SDL_CONTROLLER_BUTTON_A:
      return "PadA";
    case SDL_CONTROLLER_BUTTON_B:
      return "PadB";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return "PadL";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return "PadR";
    default:
      return "";
  }
}

}  // namespace desktop
