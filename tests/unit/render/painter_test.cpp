// The painter's walk of the clip tree: order of draws, composed alpha and
// transforms, hidden clips, text fields and glows.
#include "runtime/painter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "render/recording_canvas.h"
#include "runtime/font.h"
#include "runtime/runtime.h"

namespace {

using rendertest::Draw;
using rendertest::hexOf;
using rendertest::RecordingCanvas;

constexpr unsigned kRootFill = 0xff0000, kRootStroke = 0x880000, kRootLines = 0xff00ff;
constexpr unsigned kText = 0x00ffff, kTextLines = 0xff8800, kBox = 0x00ff00, kDot = 0x0000ff,
                   kLate = 0xffff00, kGlow = 0xffffaa;

rt::ShapeDecl filledRect(unsigned rgb, double x, double y, double w, double h) {
  rt::ShapeDecl s;
  s.path.addRect(x, y, w, h);
  s.fill = rt::Paint::solid(rt::Color::rgb(rgb));
  return s;
}

std::shared_ptr<rt::Font> loadSans() {
  std::ifstream in(std::string(CLOCKMAKER_ASSET_DIR) + "/fonts/DejaVuSans.ttf", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string error;
  auto font = rt::Font::load(ss.str(), &error);
  EXPECT_NE(font, nullptr) << error;
  return font;
}

// Root (2 frames): a filled and stroked square, a shape shown only on frame 2,
// a text field "label" on both frames. Box: a green square. Dot: a blue one.
rt::ArtLibrary makeArt() {
  rt::ArtLibrary art;
  art.background = rt::Color::rgb(0x123456);
  rt::ClipClass root;
  root.name = "Root";
  root.frames = 2;
  root.stops = {1, 2};
  rt::ShapeDecl square = filledRect(kRootFill, 0, 0, 100, 100);
  rt::StrokeStyle stroke;
  stroke.paint = rt::Paint::solid(rt::Color::rgb(kRootStroke));
  stroke.width = 2;
  square.stroke = stroke;
  root.shapes.push_back(square);
  rt::ShapeDecl late = filledRect(kLate, 0, 0, 5, 5);
  late.frames = {{2, 2}};
  root.shapes.push_back(late);
  rt::ChildDecl label;
  label.name = "label";
  rt::TextStyle style;
  style.font = "sans";
  style.size = 20;
  style.color = rt::Color::rgb(kText);
  label.text = style;
  label.initialText = "Hi";
  label.spans.push_back({{1, 2}, {}});
  root.children.push_back(label);
  art.classes["Root"] = root;

  rt::ClipClass box;
  box.name = "Box";
  box.shapes.push_back(filledRect(kBox, 0, 0, 10, 10));
  art.classes["Box"] = box;
  rt::ClipClass dot;
  dot.name = "Dot";
  dot.shapes.push_back(filledRect(kDot, 0, 0, 2, 2));
  art.classes["Dot"] = dot;
  art.fonts["sans"] = loadSans();
  return art;
}

class PainterTest : public ::testing::Test {
 protected:
  PainterTest() : art_(makeArt()), rt_(art_, scripts_) {
    root_ = rt_.createRoot("Root");
    box_ = root_->addChild("Box", "box");
    dot_ = box_->addChild("Dot", "dot");
    label_ = root_->child("label");
  }
  void SetUp() override {
    ASSERT_NE(root_, nullptr);
    ASSERT_NE(box_, nullptr);
    ASSERT_NE(dot_, nullptr);
    ASSERT_NE(label_, nullptr);
  }
  const std::vector<Draw>& paint() {
    rt::paintStage(rt_, canvas_);
    return canvas_.draws;
  }
  // The colours of the draws, in order, for comparing the order of a frame.
  std::vector<unsigned> colours() {
    std::vector<unsigned> out;
    for (const auto& d : paint()) out.push_back(hexOf(d.color));
    return out;
  }
  const Draw* find(unsigned rgb) {
    for (const auto& d : canvas_.draws)
      if (hexOf(d.color) == rgb) return &d;
    return nullptr;
  }

  rt::ArtLibrary art_;
  rt::ScriptRegistry scripts_;
  rt::Runtime rt_;
  RecordingCanvas canvas_;
  rt::Clip* root_ = nullptr;
  rt::Clip* box_ = nullptr;
  rt::Clip* dot_ = nullptr;
  rt::Clip* label_ = nullptr;
};

TEST_F(PainterTest, FrameIsBracketedWithTheStageAndItsBackground) {
  paint();
  EXPECT_EQ(canvas_.begins, 1);
  EXPECT_EQ(canvas_.ends, 1);
  EXPECT_EQ(canvas_.stageW, 800);
  EXPECT_EQ(canvas_.stageH, 480);
  EXPECT_EQ(hexOf(canvas_.background), 0x123456u);
}

// Per clip: its shapes (fill, then stroke), its text, its run-time lines, then
// its children bottom first.
TEST_F(PainterTest, DrawsShapesTextLinesThenChildren) {
  root_->graphics().lineStyle(3, rt::Color::rgb(kRootLines));
  root_->graphics().moveTo(0, 0);
  root_->graphics().lineTo(50, 50);
  label_->graphics().lineStyle(1, rt::Color::rgb(kTextLines));
  label_->graphics().moveTo(0, 0);
  label_->graphics().lineTo(10, 0);
  EXPECT_EQ(colours(),
            (std::vector<unsigned>{kRootFill, kRootStroke, kRootLines, kText, kTextLines, kBox, kDot}));
  EXPECT_EQ(canvas_.draws[0].kind, Draw::Kind::Fill);
  EXPECT_EQ(canvas_.draws[1].kind, Draw::Kind::Stroke);
  EXPECT_EQ(canvas_.draws[1].width, 2);
  EXPECT_EQ(canvas_.draws[2].width, 3);
}

TEST_F(PainterTest, StackingOrderFollowsTheChildIndex) {
  root_->setChildIndex(box_, 0);
  EXPECT_EQ(colours(), (std::vector<unsigned>{kRootFill, kRootStroke, kBox, kDot, kText}));
}

TEST_F(PainterTest, ShapesOfOtherFramesAreLeftOut) {
  EXPECT_EQ(find(kLate), nullptr);
  paint();
  EXPECT_EQ(find(kLate), nullptr);
  root_->gotoAndStop(2);
  paint();
  EXPECT_NE(find(kLate), nullptr);
}

TEST_F(PainterTest, AlphaMultipliesDownTheTree) {
  root_->alpha = 0.5;
  box_->alpha = 0.4;
  dot_->alpha = 0.5;
  box_->graphics().lineStyle(1, rt::Color::rgb(kRootLines), 0.5);
  box_->graphics().lineTo(1, 1);
  paint();
  EXPECT_DOUBLE_EQ(find(kRootFill)->alpha, 0.5);
  EXPECT_DOUBLE_EQ(find(kText)->alpha, 0.5);
  EXPECT_DOUBLE_EQ(find(kBox)->alpha, 0.2);
  EXPECT_DOUBLE_EQ(find(kRootLines)->alpha, 0.1);  // the line's own alpha too
  EXPECT_DOUBLE_EQ(find(kDot)->alpha, 0.1);
}

TEST_F(PainterTest, AlphaAboveOneCountsAsOne) {
  box_->alpha = 3;
  dot_->alpha = 0.5;
  paint();
  EXPECT_DOUBLE_EQ(find(kBox)->alpha, 1.0);
  EXPECT_DOUBLE_EQ(find(kDot)->alpha, 0.5);
}

TEST_F(PainterTest, TransformsComposeDownTheTree) {
  root_->x = 100;
  box_->x = 10;
  box_->y = 20;
  box_->scaleX = 2;
  box_->scaleY = 3;
  dot_->x = 5;
  dot_->y = 1;
  dot_->setRotation(90);
  paint();
  const rt::Affine dotM = find(kDot)->transform;
  const rt::Vec2 origin = dotM.apply(rt::Vec2{0, 0});
  EXPECT_NEAR(origin.x, 100 + 10 + 2 * 5, 1e-9);
  EXPECT_NEAR(origin.y, 20 + 3 * 1, 1e-9);
  const rt::Vec2 unitX = dotM.apply(rt::Vec2{1, 0});  // turned onto the box's y axis, scaled by 3
  EXPECT_NEAR(unitX.x - origin.x, 0, 1e-9);
  EXPECT_NEAR(unitX.y - origin.y, 3, 1e-9);
  const rt::Vec2 boxOrigin = find(kBox)->transform.apply(rt::Vec2{0, 0});
  EXPECT_NEAR(boxOrigin.x, 110, 1e-9);
  EXPECT_NEAR(boxOrigin.y, 20, 1e-9);
}

TEST_F(PainterTest, HiddenClipsAndTheirChildrenAreSkipped) {
  for (int hide = 0; hide < 2; ++hide) {
    SCOPED_TRACE(hide);
    box_->visible = hide != 0;
    box_->alpha = hide == 0 ? 1.0 : 0.0;
    EXPECT_EQ(colours(), (std::vector<unsigned>{kRootFill, kRootStroke, kText}));
  }
  box_->alpha = 1;
  label_->visible = false;  // a hidden clip below does not hide those above it
  EXPECT_EQ(colours(), (std::vector<unsigned>{kRootFill, kRootStroke, kBox, kDot}));
}

TEST_F(PainterTest, TextIsLaidOutWithTheFontAndAgainWhenItChanges) {
  paint();
  const Draw* text = find(kText);
  ASSERT_NE(text, nullptr);
  const double shortWidth = text->bounds.width();
  EXPECT_GT(shortWidth, 10);
  EXPECT_LT(text->bounds.height(), 30);
  label_->setText("Hi there, a much longer text");
  paint();
  EXPECT_GT(find(kText)->bounds.width(), 3 * shortWidth);
  label_->setText("");
  paint();
  EXPECT_EQ(find(kText), nullptr);
}

TEST_F(PainterTest, TextWithAMissingFontDrawsNothing) {
  label_->textField()->style.font = "nope";
  label_->setText("changed");
  EXPECT_EQ(colours(), (std::vector<unsigned>{kRootFill, kRootStroke, kBox, kDot}));
}

// A glow first strokes everything the clip draws (its children included) in
// the glow colour, widest first, then the clip is drawn as usual.
TEST_F(PainterTest, GlowStrokesTheSubtreeFirst) {
  box_->scaleX = box_->scaleY = 2;
  box_->alpha = 0.5;
  rt::Glow glow;
  glow.color = rt::Color::rgb(kGlow);
  glow.blur = 6;
  glow.strength = 2;
  box_->glow = glow;
  paint();
  std::vector<const Draw*> glows;
  std::size_t firstBox = 0;
  for (std::size_t i = 0; i < canvas_.draws.size(); ++i) {
    const Draw& d = canvas_.draws[i];
    if (hexOf(d.color) == kGlow) glows.push_back(&d);
    if (hexOf(d.color) == kBox && firstBox == 0) firstBox = i;
  }
  // Several passes, each over the box and then its dot.
  ASSERT_GE(glows.size(), 4u);
  ASSERT_EQ(glows.size() % 2, 0u);
  EXPECT_EQ(hexOf(canvas_.draws[firstBox - 1].color), kGlow);
  for (std::size_t i = 0; i < glows.size(); ++i) {
    EXPECT_EQ(glows[i]->kind, Draw::Kind::Stroke);
    EXPECT_LT(glows[i] - canvas_.draws.data(), static_cast<std::ptrdiff_t>(firstBox));
    EXPECT_GT(glows[i]->alpha, 0);
    EXPECT_LT(glows[i]->alpha, 0.5);  // faint, and never above the clip's own alpha
  }
  // Widths are stage pixels: the box is scaled by 2, so local widths halve.
  EXPECT_DOUBLE_EQ(glows[0]->width, 6.0);  // 2 * blur / scale
  for (std::size_t i = 0; i + 1 < glows.size(); i += 2) {
    EXPECT_DOUBLE_EQ(glows[i]->width, glows[i + 1]->width);  // the dot in the same pass
    if (i + 2 < glows.size()) {
      EXPECT_LT(glows[i + 2]->width, glows[i]->width);  // widest first
    }
  }
  EXPECT_LE(glows.front()->alpha, glows.back()->alpha);  // faintest on the outside
  // Stronger glows are more opaque.
  const double strongAlpha = glows[0]->alpha;
  box_->glow->strength = 1;
  paint();
  EXPECT_LT(find(kGlow)->alpha, strongAlpha);
  box_->glow.reset();
  paint();
  EXPECT_EQ(find(kGlow), nullptr);
}

TEST_F(PainterTest, GlowSkipsHiddenChildren) {
  rt::Glow glow;
  glow.color = rt::Color::rgb(kGlow);
  box_->glow = glow;
  dot_->visible = false;
  paint();
  int glows = 0;
  for (const auto& d : canvas_.draws) glows += hexOf(d.color) == kGlow;
  dot_->visible = true;
  paint();
  int withDot = 0;
  for (const auto& d : canvas_.draws) withDot += hexOf(d.color) == kGlow;
  EXPECT_GT(glows, 0);
  EXPECT_EQ(withDot, 2 * glows);  // each pass strokes the dot too, once it shows
}

TEST(PainterNoRoot, AnEmptyStageIsJustTheBackground) {
  rt::ArtLibrary art;
  rt::ScriptRegistry scripts;
  rt::Runtime runtime(art, scripts);
  RecordingCanvas canvas;
  rt::paintStage(runtime, canvas);
  EXPECT_EQ(canvas.begins, 1);
  EXPECT_EQ(canvas.ends, 1);
  EXPECT_TRUE(canvas.draws.empty());
}

}  // namespace
