// Pixel checks of the cairo canvas: stage stretching, paints, fill rules, strokes, PNG output.
#include "backends/native/cairo_canvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace {

using native::CairoCanvas;

// The tests that open their frames with begin() give coordinates in these 800 by 480 units,
// whatever pixel size the canvas was made with.
constexpr int kStageW = 800, kStageH = 480;

// Full alpha is put in, so comparing a pixel with this value also checks that the pixel is opaque.
std::uint32_t argb(unsigned rgb) {
  return 0xff000000u | rgb;
}

// The shift picks the channel of an 0xAARRGGBB pixel: 24 alpha, 16 red, 8 green, 0 blue.
int channel(std::uint32_t px, int shift) {
  return static_cast<int>((px >> shift) & 0xff);
}

// Takes a corner and a size, so rect(200, 120, 400, 240) ends at (600, 360).
rt::Path rect(double x, double y, double w, double h) {
  rt::Path p;
  p.addRect(x, y, w, h);
  return p;
}

void begin(CairoCanvas& c, unsigned bg = 0x000000) {
  c.beginFrame(kStageW, kStageH, rt::Color::rgb(bg));
}

// The output size in pixels; the stage stays 800 by 480 in every case, so the two ratios need not
// be equal.
struct StretchCase {
  int w, h;
};

class Stretch : public ::testing::TestWithParam<StretchCase> {};

// A red rectangle of the stage covers the matching pixels of any output size,
// each axis scaled on its own, with the stage's corner at the output's corner.
TEST_P(Stretch, RedRectCoversTheScaledPixels) {
  const auto [w, h] = GetParam();
  CairoCanvas c(w, h);
  begin(c, 0x0000ff);
  c.fillPath(rect(200, 120, 400, 240), rt::Paint::solid(rt::Color::rgb(0xff0000)), 1.0, false);
  c.endFrame();
  // The axes get separate factors: at 400 by 480 they are 0.5 and 1, so the rectangle's left edge
  // at stage x 200 lands on pixel 100 while its top stays at 120.
  const double sx = static_cast<double>(w) / kStageW, sy = static_cast<double>(h) / kStageH;
  // Truncating gives the pixel that holds the scaled point. The probes keep 5 to 10 stage units
  // away from the edges so that none hits a blended edge pixel: at 333 by 201 the left edge falls
  // at 83.25 and the probe at 205 reads pixel 85.
  auto at = [&](double stageX, double stageY) {
    return c.pixel(static_cast<int>(stageX * sx), static_cast<int>(stageY * sy));
  };
  EXPECT_EQ(at(400, 240), argb(0xff0000));  // centre
  EXPECT_EQ(at(205, 125), argb(0xff0000));  // just inside the top-left corner
  EXPECT_EQ(at(595, 355), argb(0xff0000));  // just inside the bottom-right corner
  EXPECT_EQ(at(190, 240), argb(0x0000ff));  // left of it
  EXPECT_EQ(at(610, 240), argb(0x0000ff));  // right of it
  EXPECT_EQ(at(400, 110), argb(0x0000ff));  // above
  EXPECT_EQ(at(400, 370), argb(0x0000ff));  // below
  EXPECT_EQ(c.pixel(0, 0), argb(0x0000ff));
  // The far corner shows that the background reaches the last row and column, also when the scale
  // is not a whole number.
  EXPECT_EQ(c.pixel(w - 1, h - 1), argb(0x0000ff));
}

INSTANTIATE_TEST_SUITE_P(Sizes, Stretch,
                         ::testing::Values(StretchCase{800, 480}, StretchCase{400, 480},
                                           StretchCase{1600, 240}, StretchCase{1024, 1024},
                                           StretchCase{333, 201}));

TEST(CairoCanvas, TransformPlacesThePathOnTheStage) {
  CairoCanvas c(kStageW, kStageH);
  begin(c);
  // The scale acts on the points first and the translation after it, so the 10 by 10 square
  // becomes 20 by 30 and covers x 100 to 120 and y 50 to 80. In the other order it would start at
  // (200, 150).
  c.setTransform(rt::Affine::translate(100, 50) * rt::Affine::scale(2, 3));
  c.fillPath(rect(0, 0, 10, 10), rt::Paint::solid(rt::Color::rgb(0x00ff00)), 1.0, false);
  c.endFrame();
  EXPECT_EQ(c.pixel(101, 51), argb(0x00ff00));
  EXPECT_EQ(c.pixel(119, 79), argb(0x00ff00));
  EXPECT_EQ(c.pixel(121, 60), argb(0x000000));
  EXPECT_EQ(c.pixel(110, 81), argb(0x000000));
  EXPECT_EQ(c.pixel(99, 60), argb(0x000000));
}

TEST(CairoCanvas, AlphaOfPaintAndCallMultiply) {
  CairoCanvas c(100, 100);
  c.beginFrame(100, 100, rt::Color::rgb(0x000000));
  // White at half alpha over black gives about 128. In the right half the call's own 0.5 halves
  // that again, to 0.25 of 255 or about 64; the tolerance of 2 leaves room for rounding.
  c.fillPath(rect(0, 0, 50, 100), rt::Paint::solid(rt::Color::rgb(0xffffff, 0.5)), 1.0, false);
  c.fillPath(rect(50, 0, 50, 100), rt::Paint::solid(rt::Color::rgb(0xffffff, 0.5)), 0.5, false);
  c.endFrame();
  EXPECT_NEAR(channel(c.pixel(25, 50), 16), 128, 2);
  EXPECT_NEAR(channel(c.pixel(75, 50), 16), 64, 2);
  EXPECT_EQ(channel(c.pixel(75, 50), 24), 255);  // over an opaque background
}

TEST(CairoCanvas, NothingIsDrawnAtAlphaZero) {
  CairoCanvas c(100, 100);
  c.beginFrame(100, 100, rt::Color::rgb(0x000000));
  // The paint itself is opaque, so only the alpha passed with the call can keep the background
  // black.
  c.fillPath(rect(0, 0, 100, 100), rt::Paint::solid(rt::Color::rgb(0xffffff)), 0.0, false);
  c.endFrame();
  EXPECT_EQ(c.pixel(50, 50), argb(0x000000));
}

TEST(CairoCanvas, FillRules) {
  // Both rectangles run the same way round, so the middle has a winding number of 2: filled under
  // non-zero, left open under even-odd. The pixel at (20, 50) lies in the band between them and is
  // filled under both rules.
  rt::Path ring = rect(10, 10, 80, 80);
  ring.append(rect(30, 30, 40, 40), rt::Affine{});  // same winding: a hole only under even-odd
  for (bool evenOdd : {false, true}) {
    SCOPED_TRACE(evenOdd);
    CairoCanvas c(100, 100);
    c.beginFrame(100, 100, rt::Color::rgb(0x000000));
    c.fillPath(ring, rt::Paint::solid(rt::Color::rgb(0xffffff)), 1.0, evenOdd);
    c.endFrame();
    EXPECT_EQ(c.pixel(20, 50), argb(0xffffff));
    EXPECT_EQ(c.pixel(50, 50), evenOdd ? argb(0x000000) : argb(0xffffff));
  }
}

TEST(CairoCanvas, LinearGradientRunsBetweenItsPointsInShapeSpace) {
  rt::Paint p;
  p.kind = rt::Paint::Kind::Linear;
  // The points are in the shape's own units. The scale of 2 stretches the 100 units over 200
  // pixels, so pixel 100 is the halfway mix with red and blue both near 128. Were the points taken
  // in stage units, the gradient would already end at pixel 100 and the middle would be blue.
  p.p0 = {0, 0};
  p.p1 = {100, 0};
  p.stops = {{0, rt::Color::rgb(0xff0000)}, {1, rt::Color::rgb(0x0000ff)}};
  CairoCanvas c(200, 100);
  c.beginFrame(200, 100, rt::Color::rgb(0x000000));
  c.setTransform(rt::Affine::scale(2, 1));  // the gradient stretches with the shape
  c.fillPath(rect(0, 0, 100, 100), p, 1.0, false);
  c.endFrame();
  const auto left = c.pixel(2, 50), mid = c.pixel(100, 50), right = c.pixel(197, 50);
  EXPECT_GT(channel(left, 16), 240);
  EXPECT_LT(channel(left, 0), 15);
  EXPECT_NEAR(channel(mid, 16), 128, 8);
  EXPECT_NEAR(channel(mid, 0), 128, 8);
  EXPECT_LT(channel(right, 16), 15);
  EXPECT_GT(channel(right, 0), 240);
}

TEST(CairoCanvas, RadialGradientFadesFromItsCentre) {
  rt::Paint p;
  p.kind = rt::Paint::Kind::Radial;
  p.p0 = {50, 50};
  p.radius = 50;
  // Both stops are white and only the alpha falls, so over black any colour channel reads as the
  // opacity. Pixel 75 is 25 from the centre, half the radius, which gives about 128.
  p.stops = {{0, rt::Color::rgb(0xffffff)}, {1, rt::Color::rgb(0xffffff, 0.0)}};
  CairoCanvas c(100, 100);
  c.beginFrame(100, 100, rt::Color::rgb(0x000000));
  c.fillPath(rect(0, 0, 100, 100), p, 1.0, false);
  c.endFrame();
  EXPECT_GT(channel(c.pixel(50, 50), 8), 245);
  EXPECT_NEAR(channel(c.pixel(75, 50), 8), 128, 8);
  EXPECT_LT(channel(c.pixel(2, 2), 8), 5);  // outside the radius the last stop holds
}

// The flag tells whether the stroke goes on beyond the line's last point; butt is the one cap here
// that stops there.
struct CapCase {
  rt::StrokeStyle::Cap cap;
  bool paintsPastTheEnd;
};

class Caps : public ::testing::TestWithParam<CapCase> {};

TEST_P(Caps, LineEndsFollowTheCap) {
  rt::StrokeStyle s;
  s.paint = rt::Paint::solid(rt::Color::rgb(0xffffff));
  s.width = 20;
  s.cap = GetParam().cap;
  rt::Path line;
  // With a width of 20 the stroke fills y 40 to 60, and a square or round cap adds 10 beyond x 70.
  // Pixel (78, 42) is about 11 from the end point, outside the round cap's radius of 10 but within
  // the square cap's corner at (80, 40).
  line.moveTo(30, 50);
  line.lineTo(70, 50);
  CairoCanvas c(100, 100);
  c.beginFrame(100, 100, rt::Color::rgb(0x000000));
  c.strokePath(line, s, 1.0);
  c.endFrame();
  EXPECT_EQ(c.pixel(50, 45), argb(0xffffff));
  EXPECT_EQ(c.pixel(50, 62), argb(0x000000));  // half the width on each side
  // 6 px beyond the end, on the line's axis: inside a square or round cap.
  EXPECT_EQ(c.pixel(75, 50) == argb(0xffffff), GetParam().paintsPastTheEnd);
  // Next to the cap's corner: only the square cap reaches it.
  EXPECT_EQ(c.pixel(78, 42) == argb(0xffffff), GetParam().cap == rt::StrokeStyle::Cap::Square);
}

INSTANTIATE_TEST_SUITE_P(All, Caps,
                         ::testing::Values(CapCase{rt::StrokeStyle::Cap::Butt, false},
                                           CapCase{rt::StrokeStyle::Cap::Round, true},
                                           CapCase{rt::StrokeStyle::Cap::Square, true}));

TEST(CairoCanvas, JoinsShapeTheOuterCorner) {
  rt::Path corner;  // a right angle at (60, 30)
  corner.moveTo(20, 30);
  corner.lineTo(60, 30);
  corner.lineTo(60, 80);
  // The flag says whether the tip is painted. The miter's tip is at (70, 20). The probe at (68,
  // 22) is about 11 from the corner point, beyond the round join's radius of 10, and it also lies
  // outside the bevel's cut from (60, 20) to (70, 30).
  const std::pair<rt::StrokeStyle::Join, bool> cases[] = {{rt::StrokeStyle::Join::Miter, true},
                                                          {rt::StrokeStyle::Join::Round, false},
                                                          {rt::StrokeStyle::Join::Bevel, false}};
  for (const auto& [join, sharp] : cases) {
    SCOPED_TRACE(static_cast<int>(join));
    rt::StrokeStyle s;
    s.paint = rt::Paint::solid(rt::Color::rgb(0xffffff));
    s.width = 20;
    s.cap = rt::StrokeStyle::Cap::Butt;
    s.join = join;
    CairoCanvas c(100, 100);
    c.beginFrame(100, 100, rt::Color::rgb(0x000000));
    c.strokePath(corner, s, 1.0);
    c.endFrame();
    EXPECT_EQ(c.pixel(68, 22) == argb(0xffffff), sharp);  // the outer corner's tip
    EXPECT_EQ(c.pixel(60, 30), argb(0xffffff));
  }
}

TEST(CairoCanvas, ZeroWidthStrokeIsAHairline) {
  rt::StrokeStyle s;
  s.paint = rt::Paint::solid(rt::Color::rgb(0xffffff));
  s.width = 0;
  rt::Path line;
  // At a scale of 10 the line runs at y 50.5, the middle of pixel row 50, so a line one pixel
  // thick fills that row almost alone. On a pixel boundary it would be spread over two rows at
  // half strength and miss the limit of 200.
  line.moveTo(0, 5.05);
  line.lineTo(10, 5.05);
  CairoCanvas c(100, 100);
  c.beginFrame(100, 100, rt::Color::rgb(0x000000));
  c.setTransform(rt::Affine::scale(10, 10));  // a width of one unit would cover 10 pixels
  c.strokePath(line, s, 1.0);
  c.endFrame();
  EXPECT_GT(channel(c.pixel(50, 50), 16), 200);
  EXPECT_EQ(c.pixel(50, 53), argb(0x000000));
}

// A clip scaled to nothing must not break the drawing of everything after it.
TEST(CairoCanvas, DegenerateTransformDrawsNothingAndLaterDrawsWork) {
  CairoCanvas c(100, 100);
  c.beginFrame(100, 100, rt::Color::rgb(0x000000));
  // A zero scale gives a matrix that has no inverse. Cairo answers such a matrix with an error
  // state that stays on the context and makes it ignore later drawing, so the canvas has to keep
  // the matrix away from it; the green square below proves that it does.
  c.setTransform(rt::Affine::scale(0, 1));
  c.fillPath(rect(0, 0, 100, 100), rt::Paint::solid(rt::Color::rgb(0xff0000)), 1.0, false);
  c.setTransform(rt::Affine{});
  c.fillPath(rect(0, 0, 10, 10), rt::Paint::solid(rt::Color::rgb(0x00ff00)), 1.0, false);
  c.endFrame();
  EXPECT_EQ(c.pixel(50, 50), argb(0x000000));
  EXPECT_EQ(c.pixel(5, 5), argb(0x00ff00));
}

TEST(CairoCanvas, EachFrameStartsFromTheBackground) {
  CairoCanvas c(100, 100);
  c.beginFrame(100, 100, rt::Color::rgb(0x000000));
  // This transform is left set on purpose when the frame ends. If it lasted into the next frame,
  // the green square would land at x 50 and pixel (5, 5) would show the background.
  c.setTransform(rt::Affine::translate(50, 0));
  c.fillPath(rect(0, 0, 10, 10), rt::Paint::solid(rt::Color::rgb(0xff0000)), 1.0, false);
  c.endFrame();
  c.beginFrame(100, 100, rt::Color::rgb(0x102030));
  c.fillPath(rect(0, 0, 10, 10), rt::Paint::solid(rt::Color::rgb(0x00ff00)), 1.0, false);
  c.endFrame();
  EXPECT_EQ(c.pixel(55, 5), argb(0x102030));  // old picture gone
  EXPECT_EQ(c.pixel(5, 5), argb(0x00ff00));   // the transform was reset too
}

TEST(CairoCanvas, ResizeChangesTheOutput) {
  CairoCanvas c(100, 100);
  // The new size takes effect from the next frame: the stage now scales by 0.375 across, so the
  // white half that starts at stage x 400 begins at pixel 150, between the two probes.
  c.resize(300, 60);
  EXPECT_EQ(c.pixelWidth(), 300);
  EXPECT_EQ(c.pixelHeight(), 60);
  c.beginFrame(kStageW, kStageH, rt::Color::rgb(0x000000));
  c.fillPath(rect(400, 0, 400, 480), rt::Paint::solid(rt::Color::rgb(0xffffff)), 1.0, false);
  c.endFrame();
  EXPECT_EQ(c.pixel(160, 30), argb(0xffffff));
  EXPECT_EQ(c.pixel(140, 30), argb(0x000000));
}

TEST(CairoCanvas, WritesAPng) {
  const auto path = std::filesystem::temp_directory_path() / "cm_render_canvas.png";
  CairoCanvas c(40, 30);
  c.beginFrame(40, 30, rt::Color::rgb(0x336699));
  c.endFrame();
  std::string error;
  ASSERT_TRUE(c.writePng(path.string(), &error)) << error;
  std::ifstream in(path, std::ios::binary);
  // Zeroed, so that a file that is too short fails the comparison instead of comparing stray
  // bytes.
  char sig[8] = {};
  in.read(sig, 8);
  // A PNG file opens with one non-text byte and then these three letters, hence the offset of 1.
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
  std::filesystem::remove(path);
}

TEST(CairoCanvas, PngWriteFailureIsReported) {
  CairoCanvas c(10, 10);
  std::string error;
  // The folder does not exist, so the file cannot be opened. The message has to carry the path,
  // since the return value alone does not tell the caller which file failed.
  EXPECT_FALSE(c.writePng("/nonexistent-folder/x/y.png", &error));
  EXPECT_NE(error.find("/nonexistent-folder/x/y.png"), std::string::npos) << error;
}

}  // namespace
