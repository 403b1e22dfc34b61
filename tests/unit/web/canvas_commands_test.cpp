// The web canvas's frame recording: stretching, final transforms, paints, hairlines,
// degenerate input and kept layers, read back as the page replays them.
#include "backends/web/logic/canvas_commands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using web::CanvasCommands;

constexpr int kStageW = 800, kStageH = 480;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One command read back from the list, as the page's replay reads it.
struct Cmd {
  int op = 0;
  std::vector<double> head;  // Begin: w h r g b a; Transform: 6; Fill: evenOdd; Stroke: width cap join;
                             // LayerBegin: key x y w h; LayerDraw, LayerKeep: key; Partial: w h r g b a n
  int paint = 0;
  std::vector<double> geometry;            // Solid: r g b a; Linear: x0 y0 x1 y1; Radial: cx cy r
  std::vector<std::vector<double>> stops;  // offset r g b a
  std::vector<std::vector<double>> path;   // op, then its numbers
};

// Reads the whole list; a malformed list fails the test.
std::vector<Cmd> readBack(const std::vector<double>& d) {
  std::vector<Cmd> out;
  std::size_t i = 0;
  auto take = [&](std::size_t n) {
    std::vector<double> v;
    for (std::size_t k = 0; k < n; ++k) {
      if (i >= d.size()) {
        ADD_FAILURE() << "the list ends inside a command";
        return v;
      }
      v.push_back(d[i++]);
    }
    return v;
  };
  auto paint = [&](Cmd& c) {
    c.paint = static_cast<int>(take(1).at(0));
    if (c.paint == CanvasCommands::Solid) {
      c.geometry = take(4);
      return;
    }
    c.geometry = take(c.paint == CanvasCommands::Linear ? 4 : 3);
    const auto n = static_cast<std::size_t>(take(1).at(0));
    for (std::size_t k = 0; k < n; ++k) c.stops.push_back(take(5));
  };
  auto path = [&](Cmd& c) {
    const auto n = static_cast<std::size_t>(take(1).at(0));
    for (std::size_t k = 0; k < n; ++k) {
      const int op = static_cast<int>(take(1).at(0));
      std::vector<double> p{static_cast<double>(op)};
      const std::size_t count = op == CanvasCommands::Cubic ? 6 : op == CanvasCommands::Close ? 0 : 2;
      for (double v : take(count)) p.push_back(v);
      c.path.push_back(p);
    }
  };
  while (i < d.size()) {
    Cmd c;
    c.op = static_cast<int>(d[i++]);
    switch (c.op) {
      case CanvasCommands::Begin:
      case CanvasCommands::Transform:
        c.head = take(6);
        break;
      case CanvasCommands::Fill:
        c.head = take(1);
        paint(c);
        path(c);
        break;
      case CanvasCommands::Stroke:
        c.head = take(3);
        paint(c);
        path(c);
        break;
      case CanvasCommands::Partial: {
        c.head = take(7);  // w h r g b a n, then n rectangles
        const auto n = static_cast<std::size_t>(c.head.back());
        for (std::size_t k = 0; k < n; ++k) c.stops.push_back(take(4));
        break;
      }
      case CanvasCommands::LayerBegin:
        c.head = take(5);  // key x y w h
        break;
      case CanvasCommands::LayerDraw:
      case CanvasCommands::LayerKeep:
        c.head = take(1);
        break;
      case CanvasCommands::LayerEnd:
      case CanvasCommands::LayerStore:
        break;
      default:
        ADD_FAILURE() << "unknown op " << c.op << " at " << i - 1;
        return out;
    }
    out.push_back(c);
  }
  return out;
}

std::vector<int> opsOf(const std::vector<Cmd>& cmds) {
  std::vector<int> ops;
  for (const auto& c : cmds) ops.push_back(c.op);
  return ops;
}

rt::Path square() {
  rt::Path p;
  p.addRect(10, 20, 30, 40);
  return p;
}

rt::Paint gradient(rt::Paint::Kind kind, std::vector<rt::GradientStop> stops) {
  rt::Paint p;
  p.kind = kind;
  p.p0 = {0, 0};
  p.p1 = {100, 0};
  p.radius = 50;
  p.stops = std::move(stops);
  return p;
}

class CanvasCommandsTest : public ::testing::Test {
 protected:
  void begin(int pixelW = kStageW, int pixelH = kStageH) {
    c_.setPixelSize(pixelW, pixelH);
    c_.beginFrame(kStageW, kStageH, rt::Color::rgb(0x336699));
  }
  std::vector<Cmd> frame() {
    c_.endFrame();
    return readBack(c_.commands());
  }
  CanvasCommands c_;
};

// The stage is stretched over the whole canvas, each axis on its own, and
// every transform arrives already in canvas pixels.
TEST_F(CanvasCommandsTest, TheStageIsStretchedOverTheCanvas) {
  begin(1688, 780);
  c_.setTransform(rt::Affine::translate(10, 20) * rt::Affine::scale(2, 3));
  const auto cmds = frame();
  ASSERT_EQ(opsOf(cmds),
            (std::vector<int>{CanvasCommands::Begin, CanvasCommands::Transform, CanvasCommands::Transform}));
  EXPECT_EQ(cmds[0].head, (std::vector<double>{1688, 780, 0x33 / 255.0, 0x66 / 255.0, 0x99 / 255.0, 1}));
  const double sx = 1688.0 / kStageW, sy = 780.0 / kStageH;
  EXPECT_EQ(cmds[1].head, (std::vector<double>{sx, 0, 0, sy, 0, 0}));
  EXPECT_EQ(cmds[2].head, (std::vector<double>{2 * sx, 0, 0, 3 * sy, 10 * sx, 20 * sy}));
}

TEST_F(CanvasCommandsTest, AlphaIsMultipliedIntoTheColours) {
  begin();
  c_.fillPath(square(), rt::Paint::solid(rt::Color{1, 0.5, 0, 0.8}), 0.5, false);
  c_.fillPath(square(), rt::Paint::solid(rt::Color{1.5, -1, kNaN, 1}), 3.0, true);
  const auto cmds = frame();
  ASSERT_EQ(cmds.size(), 4u);
  EXPECT_EQ(cmds[2].head, std::vector<double>{0});
  EXPECT_EQ(cmds[2].paint, CanvasCommands::Solid);
  EXPECT_DOUBLE_EQ(cmds[2].geometry[3], 0.4);
  EXPECT_EQ(cmds[3].head, std::vector<double>{1});  // even-odd
  // Out-of-range and NaN components are clamped to what Canvas 2D accepts.
  EXPECT_EQ(cmds[3].geometry, (std::vector<double>{1, 0, 0, 1}));
}

TEST_F(CanvasCommandsTest, NothingIsDrawnWithoutAlphaOrAPath) {
  begin();
  const rt::Paint red = rt::Paint::solid(rt::Color::rgb(0xff0000));
  rt::StrokeStyle line;
  for (double alpha : {0.0, -1.0, kNaN}) {
    c_.fillPath(square(), red, alpha, false);
    c_.strokePath(square(), line, alpha);
  }
  c_.fillPath(rt::Path{}, red, 1, false);
  c_.strokePath(rt::Path{}, line, 1);
  EXPECT_EQ(opsOf(frame()), (std::vector<int>{CanvasCommands::Begin, CanvasCommands::Transform}));
}

// A squashed or broken transform draws nothing until a usable one comes.
TEST_F(CanvasCommandsTest, ADegenerateTransformDropsTheDrawingUntilTheNextGoodOne) {
  const rt::Affine bad[] = {rt::Affine::scale(0, 1), rt::Affine::scale(1e-8, 1e-8),
                            rt::Affine{kNaN, 0, 0, 1, 0, 0}, rt::Affine::translate(INFINITY, 0)};
  for (const auto& m : bad) {
    begin();
    c_.setTransform(m);
    c_.fillPath(square(), rt::Paint::solid(rt::Color{}), 1, false);
    c_.strokePath(square(), rt::StrokeStyle{}, 1);
    c_.setTransform(rt::Affine::translate(5, 5));
    c_.fillPath(square(), rt::Paint::solid(rt::Color{}), 1, false);
    EXPECT_EQ(opsOf(frame()), (std::vector<int>{CanvasCommands::Begin, CanvasCommands::Transform,
                                                CanvasCommands::Transform, CanvasCommands::Fill}));
  }
}

struct HairlineCase {
  int pixelW, pixelH;
  rt::Affine m;
  double width;  // in the path's own units
};

class Hairline : public CanvasCommandsTest, public ::testing::WithParamInterface<HairlineCase> {};

// Width 0 is one canvas pixel whatever the scale.
TEST_P(Hairline, IsOneCanvasPixelWide) {
  const auto& hc = GetParam();
  begin(hc.pixelW, hc.pixelH);
  c_.setTransform(hc.m);
  rt::StrokeStyle style;
  style.width = 0;
  c_.strokePath(square(), style, 1);
  const auto cmds = frame();
  ASSERT_EQ(cmds.back().op, CanvasCommands::Stroke);
  EXPECT_NEAR(cmds.back().head[0], hc.width, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    CanvasCommands, Hairline,
    ::testing::Values(HairlineCase{800, 480, rt::Affine{}, 1.0}, HairlineCase{1600, 960, rt::Affine{}, 0.5},
                      HairlineCase{800, 480, rt::Affine::scale(4, 4), 0.25},
                      HairlineCase{1600, 480, rt::Affine{}, 0.5},
                      // One pixel across the canvas's x axis, whichever way the path runs.
                      HairlineCase{800, 480, rt::Affine::scale(1, 4), 1.0},
                      HairlineCase{800, 480, rt::Affine::rotateDegrees(90) * rt::Affine::scale(1, 4), 0.25}));

TEST_F(CanvasCommandsTest, StrokesCarryTheirCapsJoinsAndWidth) {
  const std::pair<rt::StrokeStyle::Cap, int> caps[] = {
      {rt::StrokeStyle::Cap::Butt, CanvasCommands::CapButt},
      {rt::StrokeStyle::Cap::Round, CanvasCommands::CapRound},
      {rt::StrokeStyle::Cap::Square, CanvasCommands::CapSquare}};
  const std::pair<rt::StrokeStyle::Join, int> joins[] = {
      {rt::StrokeStyle::Join::Miter, CanvasCommands::JoinMiter},
      {rt::StrokeStyle::Join::Round, CanvasCommands::JoinRound},
      {rt::StrokeStyle::Join::Bevel, CanvasCommands::JoinBevel}};
  begin(1600, 960);
  for (int k = 0; k < 3; ++k) {
    rt::StrokeStyle s;
    s.width = 3;
    s.cap = caps[k].first;
    s.join = joins[k].first;
    c_.strokePath(square(), s, 1);
  }
  const auto cmds = frame();
  ASSERT_EQ(cmds.size(), 5u);
  for (int k = 0; k < 3; ++k) {
    // Widths stay in the path's units: the transform scales them, as it does the path.
    EXPECT_EQ(cmds[2 + k].head, (std::vector<double>{3, static_cast<double>(caps[k].second),
                                                     static_cast<double>(joins[k].second)}));
  }
}

TEST_F(CanvasCommandsTest, PathsArriveCommandByCommand) {
  rt::Path p;
  p.moveTo(1, 2);
  p.lineTo(3, 4);
  p.cubicTo(5, 6, 7, 8, 9, 10);
  p.close();
  begin();
  c_.fillPath(p, rt::Paint::solid(rt::Color{}), 1, false);
  const auto cmds = frame();
  ASSERT_EQ(cmds.size(), 3u);
  EXPECT_EQ(cmds[2].path, (std::vector<std::vector<double>>{{CanvasCommands::Move, 1, 2},
                                                            {CanvasCommands::Line, 3, 4},
                                                            {CanvasCommands::Cubic, 5, 6, 7, 8, 9, 10},
                                                            {CanvasCommands::Close}}));
}

TEST_F(CanvasCommandsTest, GradientsKeepTheirGeometryAndClampTheirStops) {
  begin();
  const std::vector<rt::GradientStop> stops = {{-0.5, rt::Color{1, 0, 0, 1}},
                                               {0.5, rt::Color{0, 1, 0, 0.5}},
                                               {1.5, rt::Color{0, 0, 1, 1}},
                                               {kNaN, rt::Color{1, 1, 1, 1}}};
  c_.fillPath(square(), gradient(rt::Paint::Kind::Linear, stops), 0.5, false);
  c_.fillPath(square(), gradient(rt::Paint::Kind::Radial, stops), 1, false);
  const auto cmds = frame();
  ASSERT_EQ(cmds.size(), 4u);
  EXPECT_EQ(cmds[2].paint, CanvasCommands::Linear);
  EXPECT_EQ(cmds[2].geometry, (std::vector<double>{0, 0, 100, 0}));
  EXPECT_EQ(cmds[3].paint, CanvasCommands::Radial);
  EXPECT_EQ(cmds[3].geometry, (std::vector<double>{0, 0, 50}));
  const std::vector<std::vector<double>> linear = {
      {0, 1, 0, 0, 0.5}, {0.5, 0, 1, 0, 0.25}, {1, 0, 0, 1, 0.5}, {0, 1, 1, 1, 0.5}};
  EXPECT_EQ(cmds[2].stops, linear);
}

// A gradient of no extent (or one Canvas 2D would refuse) paints its last
// colour, as a padded gradient does beyond its end.
TEST_F(CanvasCommandsTest, DegenerateGradientsPaintTheirLastColour) {
  const std::vector<rt::GradientStop> stops = {{1.0, rt::Color{0, 0, 1, 1}}, {0.2, rt::Color{1, 0, 0, 1}}};
  std::vector<rt::Paint> paints;
  auto linear = gradient(rt::Paint::Kind::Linear, stops);
  linear.p1 = linear.p0;
  paints.push_back(linear);
  auto radial = gradient(rt::Paint::Kind::Radial, stops);
  radial.radius = 0;
  paints.push_back(radial);
  radial.radius = INFINITY;
  paints.push_back(radial);
  auto far = gradient(rt::Paint::Kind::Linear, stops);
  far.p1.x = kNaN;
  paints.push_back(far);
  begin();
  for (const auto& p : paints) c_.fillPath(square(), p, 0.5, false);
  auto empty = gradient(rt::Paint::Kind::Radial, {});
  empty.radius = 0;
  c_.fillPath(square(), empty, 1, false);
  const auto cmds = frame();
  ASSERT_EQ(cmds.size(), 2 + paints.size() + 1);
  for (std::size_t k = 0; k < paints.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(cmds[2 + k].paint, CanvasCommands::Solid);
    EXPECT_EQ(cmds[2 + k].geometry, (std::vector<double>{0, 0, 1, 0.5}));  // the stop at 1.0
  }
  EXPECT_EQ(cmds.back().geometry, (std::vector<double>{0, 0, 0, 0}));  // no stops: nothing shows
}

// ---- layers ----

class LayerTest : public CanvasCommandsTest {
 protected:
  // One frame with one layer; returns whether the layer had to be drawn.
  bool frameWithLayer(std::uint64_t key, std::uint64_t signature) {
    begin();
    const bool draw = c_.beginLayer(key, signature);
    if (draw) {
      c_.setTransform(rt::Affine::translate(1, 1));
      c_.fillPath(square(), rt::Paint::solid(rt::Color{}), 1, false);
      c_.endLayer();
    }
    cmds_ = frame();
    return draw;
  }
  std::vector<Cmd> cmds_;
};

TEST_F(LayerTest, ALayerIsRecordedOnceAndDrawnAgainWhileUnchanged) {
  ASSERT_TRUE(frameWithLayer(7, 100));
  EXPECT_EQ(opsOf(cmds_),
            (std::vector<int>{CanvasCommands::Begin, CanvasCommands::Transform, CanvasCommands::LayerBegin,
                              CanvasCommands::Transform, CanvasCommands::Fill, CanvasCommands::LayerEnd}));
  EXPECT_EQ(cmds_[2].head, (std::vector<double>{7, 0, 0, kStageW, kStageH}));  // no bounds: the whole canvas

  EXPECT_FALSE(frameWithLayer(7, 100));
  EXPECT_EQ(opsOf(cmds_),
            (std::vector<int>{CanvasCommands::Begin, CanvasCommands::Transform, CanvasCommands::LayerDraw}));
  EXPECT_EQ(cmds_[2].head, std::vector<double>{7});

  EXPECT_TRUE(frameWithLayer(7, 101));  // something in it changed
  EXPECT_EQ(c_.layerCount(), 1u);
}

TEST_F(LayerTest, ALayerLeftOutOfAFrameIsDropped) {
  ASSERT_TRUE(frameWithLayer(7, 100));
  begin();
  frame();  // 7 not drawn: the page lets its image go
  EXPECT_EQ(c_.layerCount(), 0u);
  EXPECT_TRUE(frameWithLayer(7, 100));
}

TEST_F(LayerTest, ANewPixelSizeDropsEveryLayer) {
  ASSERT_TRUE(frameWithLayer(7, 100));
  c_.setPixelSize(kStageW, kStageH);  // the same size keeps them
  EXPECT_EQ(c_.layerCount(), 1u);
  c_.setPixelSize(1600, 960);
  EXPECT_EQ(c_.layerCount(), 0u);
  c_.setPixelSize(kStageW, kStageH);
  EXPECT_TRUE(frameWithLayer(7, 100));
}

TEST_F(LayerTest, LostLayersAreDrawnAgain) {
  ASSERT_TRUE(frameWithLayer(7, 100));
  c_.dropLayers();
  EXPECT_TRUE(frameWithLayer(7, 100));
}

TEST_F(LayerTest, AnOpenLayerIsClosedAtTheEndOfTheFrame) {
  begin();
  ASSERT_TRUE(c_.beginLayer(1, 1));
  ASSERT_TRUE(c_.beginLayer(2, 2));
  c_.endLayer();
  const auto cmds = frame();
  EXPECT_EQ(opsOf(cmds), (std::vector<int>{CanvasCommands::Begin, CanvasCommands::Transform,
                                           CanvasCommands::LayerBegin, CanvasCommands::LayerBegin,
                                           CanvasCommands::LayerEnd, CanvasCommands::LayerEnd}));
  c_.endLayer();  // one too many does nothing
  EXPECT_EQ(c_.layerCount(), 2u);
}

// The layer draws on a context of its own: after it, the transform in force
// before it holds again (here seen in the width of a hairline).
TEST_F(LayerTest, TheTransformBeforeALayerHoldsAfterIt) {
  begin();
  c_.setTransform(rt::Affine::scale(2, 2));
  ASSERT_TRUE(c_.beginLayer(1, 1));
  c_.setTransform(rt::Affine::scale(8, 8));
  c_.endLayer();
  rt::StrokeStyle hair;
  hair.width = 0;
  c_.strokePath(square(), hair, 1);
  const auto cmds = frame();
  ASSERT_EQ(cmds.back().op, CanvasCommands::Stroke);
  EXPECT_DOUBLE_EQ(cmds.back().head[0], 0.5);
}

// A degenerate transform inside a layer does not stop the drawing after it.
TEST_F(LayerTest, ADegenerateTransformInALayerEndsWithIt) {
  begin();
  ASSERT_TRUE(c_.beginLayer(1, 1));
  c_.setTransform(rt::Affine::scale(0, 0));
  c_.endLayer();
  c_.fillPath(square(), rt::Paint::solid(rt::Color{}), 1, false);
  EXPECT_EQ(frame().back().op, CanvasCommands::Fill);
}

}  // namespace
