// Pure helpers of the desktop front end: window sizing, stage coordinates, key names.
#pragma once

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>

#include <cstdint>
#include <string>

#include "draw/geometry.h"

namespace desktop {

// The first window size: the stage scaled, keeping its proportions, to fill about
// 80% of the display (smaller than the stage on a small display).
struct Size {
  int w = 0, h = 0;
};
Size initialWindowSize(int stageW, int stageH, int displayW, int displayH);

// A point of the window (in window coordinates) on the stage, which fills the
// whole window with each axis stretched on its own.
rt::Vec2 windowToStage(double wx, double wy, int windowW, int windowH, int stageW, int stageH);

// The key's name as the game sees it: Escape and the Android back key are
// "BACK", other keys their SDL name ("A", "Return", "Left"); Tab with Shift
// held is "Shift+Tab"; "" for none.
std::string keyName(SDL_Keycode key, std::uint16_t modifiers = 0);

// A game controller's button as the game sees it: the d-pad "PadUp",
// "PadDown", "PadLeft", "PadRight", the face buttons "PadA", "PadB", the
// shoulders "PadL", "PadR"; "" for the others.
std::string buttonName(SDL_GameControllerButton button);

}  // namespace desktop
