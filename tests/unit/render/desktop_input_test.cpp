// Desktop front-end helpers: first window size, window-to-stage mapping, key names.
// Built only where the test program links the desktop backend.
#ifdef CLOCKMAKER_HAVE_DESKTOP

#include "backends/desktop/desktop_input.h"

#include <gtest/gtest.h>

#include "game/shell/focus.h"

namespace {

// The window may take 0.8 of the display on each axis, and the tighter axis sets one scale for the
// 800x480 stage. On 1280x1024 the limits are 1024 and 819.2; the width binds at 1024 / 800 = 1.28,
// so the height is 480 * 1.28 = 614.4, expected as 614.
TEST(DesktopInput, FirstWindowFillsMostOfTheDisplayInProportion) {
  struct Case {
    int dw, dh, w, h;
  };
  const Case cases[] = {
      {1920, 1080, 1440, 864},  // height-bound: 0.8 * 1080 = 864
      {1280, 1024, 1024, 614},  // width-bound
      {640, 480, 512, 307},     // a small display gets a smaller window
      {0, 0, 800, 480},         // display unknown: the stage size
  };
  for (const auto& c : cases) {
    const desktop::Size s = desktop::initialWindowSize(800, 480, c.dw, c.dh);
    EXPECT_EQ(s.w, c.w) << c.dw << "x" << c.dh;
    EXPECT_EQ(s.h, c.h) << c.dw << "x" << c.dh;
  }
}

// The window is deliberately of another shape than the stage, so a single scale for both axes or
// bars at the sides would fail here: x is 500 * 800 / 1000 = 400, y is 150 * 480 / 300 = 240.
TEST(DesktopInput, WindowPointsMapOntoTheStretchedStage) {
  const rt::Vec2 corner = desktop::windowToStage(0, 0, 1000, 300, 800, 480);
  EXPECT_DOUBLE_EQ(corner.x, 0);
  EXPECT_DOUBLE_EQ(corner.y, 0);
  const rt::Vec2 p = desktop::windowToStage(500, 150, 1000, 300, 800, 480);  // each axis on its own
  EXPECT_DOUBLE_EQ(p.x, 400);
  EXPECT_DOUBLE_EQ(p.y, 240);
  // The far edge maps to the full stage size, not to the last pixel at 799, 479.
  const rt::Vec2 end = desktop::windowToStage(1000, 300, 1000, 300, 800, 480);
  EXPECT_DOUBLE_EQ(end.x, 800);
  EXPECT_DOUBLE_EQ(end.y, 480);
}

// Escape and the system's back key share one name, so what listens for "BACK" need not tell them
// apart. A key with no name gives an empty string.
TEST(DesktopInput, KeyNames) {
  EXPECT_EQ(desktop::keyName(SDLK_ESCAPE), "BACK");
  EXPECT_EQ(desktop::keyName(SDLK_AC_BACK), "BACK");
  EXPECT_EQ(desktop::keyName(SDLK_a), "A");
  EXPECT_EQ(desktop::keyName(SDLK_RETURN), "Return");
  EXPECT_EQ(desktop::keyName(SDLK_UNKNOWN), "");
}

// What the desktop names a key or a controller's button is what the focus
// ring listens for.
TEST(DesktopInput, TheFocusRingHearsTheKeysAndButtonsTheDesktopNames) {
  using A = shell::Focus::Action;
  struct Key {
    SDL_Keycode key;
    // SDL's modifier bits; 0 when no modifier is held.
    std::uint16_t mod;
    A action;
  };
  const Key keys[] = {
      {SDLK_TAB, 0, A::Next},
      {SDLK_TAB, KMOD_LSHIFT, A::Previous},
      {SDLK_RIGHT, 0, A::Next},
      {SDLK_LEFT, 0, A::Previous},
      {SDLK_UP, 0, A::Up},
      {SDLK_DOWN, 0, A::Down},
      {SDLK_RETURN, 0, A::Tap},
      {SDLK_KP_ENTER, 0, A::Tap},
      {SDLK_ESCAPE, 0, A::Back},
      {SDLK_PAGEDOWN, 0, A::BarNext},
      {SDLK_PAGEUP, 0, A::BarPrevious},
      {SDLK_SPACE, 0, A::None},
      {SDLK_a, 0, A::None},
  };
  // Each key goes through both halves, naming and then lookup, so a name changed on one side alone
  // fails here.
  for (const Key& k : keys)
    EXPECT_EQ(shell::Focus::actionOf(desktop::keyName(k.key, k.mod)), k.action)
        << desktop::keyName(k.key, k.mod);
  // The table covers the left Shift; the right one must give the same name.
  EXPECT_EQ(desktop::keyName(SDLK_TAB, KMOD_RSHIFT), "Shift+Tab");
  EXPECT_EQ(desktop::keyName(SDLK_a, KMOD_LSHIFT), "A") << "Shift changes only Tab's name";

  struct Button {
    SDL_GameControllerButton button;
    A action;
  };
  const Button buttons[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_UP, A::Up},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, A::Down},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, A::Previous},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, A::Next},
      {SDL_CONTROLLER_BUTTON_A, A::Tap},
      {SDL_CONTROLLER_BUTTON_B, A::Back},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, A::BarPrevious},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, A::BarNext},
  };
  for (const Button& b : buttons)
    EXPECT_EQ(shell::Focus::actionOf(desktop::buttonName(b.button)), b.action)
        << desktop::buttonName(b.button);
  EXPECT_EQ(desktop::buttonName(SDL_CONTROLLER_BUTTON_X), "")
      << "a button the game does not use says nothing";
}

}  // namespace

#endif  // CLOCKMAKER_HAVE_DESKTOP
