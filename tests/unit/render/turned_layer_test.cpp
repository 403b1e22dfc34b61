// A class that turns draws its own shapes once into an image, which later
// frames draw turned: the shapes are not drawn again while only the rotation
// changes, and the turned image stays within a few levels of the vectors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "app/headless_host.h"
#include "backends/native/cairo_canvas.h"
#include "runtime/painter.h"
#include "runtime/runtime.h"
#include "support/art_builder.h"

namespace {

// The largest difference of one channel between the two pictures.
int maxDifference(const native::CairoCanvas& a, const native::CairoCanvas& b) {
  int worst = 0;
  for (int y = 0; y < a.pixelHeight(); ++y)
    for (int x = 0; x < a.pixelWidth(); ++x) {
      const std::uint32_t p = a.pixel(x, y), q = b.pixel(x, y);
      for (int shift = 0; shift < 32; shift += 8)
        worst = std::max(
            worst, std::abs(static_cast<int>((p >> shift) & 0xff) - static_cast<int>((q >> shift) & 0xff)));
    }
  return worst;
}

// Smoothing the turned image softens hard, opaque edges of high contrast: an
// edge pixel may move by up to a quarter of the range (the boot loader's faint
// gears move far less, see below). A misplaced or misturned image is off by
// far more.
constexpr int kHardEdgeTolerance = 64;

struct Turned : ::testing::Test {
  rt::ArtLibrary lib;
  rt::ScriptRegistry scripts;
  std::unique_ptr<rt::Runtime> r;
  // The stage stretched as on a 1280x720 window: 1.6 across, 1.5 down.
  native::CairoCanvas canvas{1280, 720};
  void SetUp() override {
    auto& root = testart::addClass(lib, "Root", 1);
    testart::addRect(root, 0, 0, 800, 480);
    root.shapes.back().fill = rt::Paint::solid(rt::Color::rgb(0x203040));
    auto& wheel = testart::addClass(lib, "Wheel", 2);
    wheel.turns = true;
    wheel.stops = {1, 2};
    // A light square with a hole and a dark outline, hard edges all round;
    // frame 2 adds a spoke.
    rt::ShapeDecl body;
    body.path.addRect(-40, -40, 80, 80);
    body.path.addEllipse(0, 0, 12, 12);
    body.evenOdd = true;
    body.fill = rt::Paint::solid(rt::Color::rgb(0xf0e0c0));
    rt::StrokeStyle outline;
    outline.paint = rt::Paint::solid(rt::Color::rgb(0x101010));
    outline.width = 3;
    body.stroke = outline;
    wheel.shapes.push_back(body);
    testart::addRect(wheel, -4, -38, 8, 30, 2, 2);
    testart::addChild(root, "wheel", "Wheel", 1, 1, 300, 200);
    r = std::make_unique<rt::Runtime>(lib, scripts);
    r->createRoot("Root");
  }
  rt::Clip& wheel() { return *r->root()->child("wheel"); }
  // The same stage drawn as vectors from nothing.
  int differenceFromVectors() {
    native::CairoCanvas fresh(1280, 720);
    rt::paintStage(*r, fresh);
    return maxDifference(canvas, fresh);
  }
};

TEST_F(Turned, OnlyTurningDrawsTheShapesOnceAndStaysCloseToTheVectors) {
  rt::StagePainter painter;
  ASSERT_TRUE(painter.paint(*r, canvas));
  EXPECT_EQ(painter.drawCalls(), 1 + 2) << "the background, then the wheel's fill and outline, recorded";
  EXPECT_LE(differenceFromVectors(), kHardEdgeTolerance) << "unturned";
  for (double degrees : {7.0, 45.0, 90.0, 133.0, 200.0, -61.0, 359.0}) {
    wheel().setRotation(degrees);
    ASSERT_TRUE(painter.paint(*r, canvas)) << degrees;
    EXPECT_EQ(painter.drawCalls(), 1) << degrees << "°: only the background under the wheel is drawn again";
    EXPECT_LE(differenceFromVectors(), kHardEdgeTolerance) << degrees << "°";
  }
}

TEST_F(Turned, AnythingBesidesTheTurnMakesTheImageAgain) {
  rt::StagePainter painter;
  painter.paint(*r, canvas);
  struct Change {
    const char* what;
    std::function<void(rt::Clip&)> apply;
  };
  const Change changes[] = {
      {"another frame's shapes", [](rt::Clip& w) { w.gotoAndStop(2); }},
      {"faded", [](rt::Clip& w) { w.alpha = 0.5; }},
      {"grown", [](rt::Clip& w) { w.scaleX = w.scaleY = 1.5; }},
      {"squashed", [](rt::Clip& w) { w.scaleY = 0.5; }},
  };
  for (const Change& c : changes) {
    c.apply(wheel());
    wheel().setRotation(wheel().rotation() + 10);
    painter.paint(*r, canvas);
    // The background, then frame 2's fill, outline and spoke, recorded.
    EXPECT_EQ(painter.drawCalls(), 1 + 3) << c.what;
    EXPECT_LE(differenceFromVectors(), kHardEdgeTolerance) << c.what;
    wheel().setRotation(wheel().rotation() + 10);
    painter.paint(*r, canvas);
    EXPECT_EQ(painter.drawCalls(), 1) << c.what << ", then only turned";
  }
}

TEST_F(Turned, WithoutLayersTheWheelIsDrawnAsVectorsEveryFrame) {
  rt::StagePainter painter{rt::StagePainter::Options{false, false}};
  painter.paint(*r, canvas);
  for (double degrees : {30.0, 60.0}) {
    wheel().setRotation(degrees);
    painter.paint(*r, canvas);
    EXPECT_EQ(painter.drawCalls(), 1 + 2) << degrees;
    EXPECT_EQ(differenceFromVectors(), 0) << degrees;
  }
}

}  // namespace

namespace {

// The boot loader's gears turn from images: their seven draw calls leave the
// steady frame, and the picture stays within 8 levels of 255 of the vectors.
TEST(TurnedGame, TheBootLoadersGearsTurnFromImagesAndLookAsDrawn) {
  std::string error;
  auto host = app::HeadlessHost::create(CLOCKMAKER_ASSET_DIR, std::nullopt, &error);
  ASSERT_TRUE(host) << error;
  rt::Runtime& rt = host->runtime();
  native::CairoCanvas plain(1280, 720), layered(1280, 720);
  rt::StagePainter plainPainter{rt::StagePainter::Options{false, false}};
  rt::StagePainter layeredPainter;
  rt.advanceMs(5200);  // the loader's wait is over: its animation plays
  int fewer = 0;
  for (int i = 0; i < 40; ++i) {
    rt.stepFrame();
    plainPainter.paint(rt, plain);
    layeredPainter.paint(rt, layered);
    if (i >= 5) fewer = std::max(fewer, plainPainter.drawCalls() - layeredPainter.drawCalls());
  }
  EXPECT_GE(fewer, 7) << "draw calls the turned gears save in a frame";
  native::CairoCanvas fresh(1280, 720);
  rt::paintStage(rt, fresh);
  EXPECT_LE(maxDifference(layered, fresh), 8) << "levels of 255 from the gears drawn as vectors";
}

}  // namespace
