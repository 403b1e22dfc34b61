// Desktop front-end helpers: first window size, window-to-stage mapping, key names.
// Built only where the test program links the desktop backend.
#ifdef CLOCKMAKER_HAVE_DESKTOP

#include "backends/desktop/desktop_input.h"

#include <gtest/gtest.h>

namespace {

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

TEST(DesktopInput, WindowPointsMapOntoTheStretchedStage) {
  const rt::Vec2 corner = desktop::windowToStage(0, 0, 1000, 300, 800, 480);
  EXPECT_DOUBLE_EQ(corner.x, 0);
  EXPECT_DOUBLE_EQ(corner.y, 0);
  const rt::Vec2 p = desktop::windowToStage(500, 150, 1000, 300, 800, 480);  // each axis on its own
  EXPECT_DOUBLE_EQ(p.x, 400);
  EXPECT_DOUBLE_EQ(p.y, 240);
  const rt::Vec2 end = desktop::windowToStage(1000, 300, 1000, 300, 800, 480);
  EXPECT_DOUBLE_EQ(end.x, 800);
  EXPECT_DOUBLE_EQ(end.y, 480);
}

TEST(DesktopInput, KeyNames) {
  EXPECT_EQ(desktop::keyName(SDLK_ESCAPE), "BACK");
  EXPECT_EQ(desktop::keyName(SDLK_AC_BACK), "BACK");
  EXPECT_EQ(desktop::keyName(SDLK_a), "A");
  EXPECT_EQ(desktop::keyName(SDLK_RETURN), "Return");
  EXPECT_EQ(desktop::keyName(SDLK_UNKNOWN), "");
}

}  // namespace

#endif  // CLOCKMAKER_HAVE_DESKTOP
