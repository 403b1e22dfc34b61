// Cached layers: a still clip is drawn once and its image reused until
// something in it changes; the cairo canvas keeps and drops the images.
#include <gtest/gtest.h>

#include <map>

#include "backends/native/cairo_canvas.h"
#include "render/recording_canvas.h"
#include "runtime/painter.h"
#include "runtime/runtime.h"
#include "support/art_builder.h"

namespace {

using rendertest::RecordingCanvas;

// A recording canvas that keeps layers like a real cache would.
class CachingCanvas : public RecordingCanvas {
 public:
  bool beginLayer(std::uint64_t key, std::uint64_t signature) override {
    auto it = kept.find(key);
    if (it != kept.end() && it->second == signature) {
      ++reused;
      return false;
    }
    kept[key] = signature;
    ++recorded;
    return true;
  }
  std::map<std::uint64_t, std::uint64_t> kept;
  int reused = 0, recorded = 0;
};

struct Layers : ::testing::Test {
  rt::ArtLibrary lib;
  rt::ScriptRegistry scripts;
  std::unique_ptr<rt::Runtime> r;
  void SetUp() override {
    auto& root = testart::addClass(lib, "Root", 1);
    auto& bg = testart::addClass(lib, "Bg", 1);
    bg.cache = true;
    testart::addRect(bg, 0, 0, 800, 480);
    auto& lamp = testart::addClass(lib, "Lamp", 2);
    lamp.stops = {1, 2};
    testart::addRect(lamp, 0, 0, 10, 10, 1, 1);
    testart::addRect(lamp, 0, 0, 20, 20, 2, 2);
    testart::addChild(bg, "lamp", "Lamp", 1, 1, 100, 100);
    testart::addChild(root, "bg", "Bg", 1, 1);
    r = std::make_unique<rt::Runtime>(lib, scripts);
    r->createRoot("Root");
  }
};

TEST_F(Layers, StillClipIsDrawnOnceUntilSomethingInItChanges) {
  CachingCanvas canvas;
  rt::paintStage(*r, canvas);
  EXPECT_EQ(canvas.recorded, 1);
  EXPECT_EQ(canvas.draws.size(), 2u);  // the background and the lamp
  rt::paintStage(*r, canvas);
  EXPECT_EQ(canvas.reused, 1);
  EXPECT_TRUE(canvas.draws.empty());  // the kept image stood in for both
  struct Change {
    const char* what;
    std::function<void(rt::Clip&)> apply;
  };
  const Change changes[] = {
      {"a child's frame", [](rt::Clip& bg) { bg.child("lamp")->gotoAndStop(2); }},
      {"a child's place", [](rt::Clip& bg) { bg.child("lamp")->x += 1; }},
      {"a child hidden", [](rt::Clip& bg) { bg.child("lamp")->visible = false; }},
      {"the clip moved", [](rt::Clip& bg) { bg.y = 5; }},
      {"the clip faded", [](rt::Clip& bg) { bg.alpha = 0.5; }},
  };
  for (const Change& c : changes) {
    const int before = canvas.recorded;
    c.apply(*r->root()->child("bg"));
    rt::paintStage(*r, canvas);
    EXPECT_EQ(canvas.recorded, before + 1) << c.what;
    rt::paintStage(*r, canvas);
    EXPECT_EQ(canvas.recorded, before + 1) << c.what << " (unchanged again)";
  }
}

TEST(CairoLayers, KeptImageMatchesTheDrawingAndUnusedImagesAreDropped) {
  native::CairoCanvas canvas(80, 48);
  rt::Path square;
  square.addRect(10, 10, 20, 20);
  const rt::Paint red = rt::Paint::solid(rt::Color::rgb(0xff0000));
  auto frame = [&](std::uint64_t signature, bool withLayer) {
    canvas.beginFrame(800, 480, rt::Color::rgb(0x000000));
    if (withLayer && canvas.beginLayer(7, signature)) {
      canvas.setTransform(rt::Affine::translate(100, 100));
      canvas.fillPath(square, red, 1, false);
      canvas.endLayer();
    }
    canvas.endFrame();
  };
  frame(1, true);
  const std::uint32_t drawn = canvas.pixel(12, 12);  // stage (120, 120)
  EXPECT_EQ(drawn, 0xffff0000u);
  EXPECT_EQ(canvas.pixel(2, 2), 0xff000000u);
  // Reused: the same pixels although nothing was drawn into the layer this time.
  canvas.beginFrame(800, 480, rt::Color::rgb(0x000000));
  EXPECT_FALSE(canvas.beginLayer(7, 1));
  canvas.endFrame();
  EXPECT_EQ(canvas.pixel(12, 12), drawn);
  // A frame without the layer drops it: the next use must draw again.
  frame(1, false);
  canvas.beginFrame(800, 480, rt::Color::rgb(0x000000));
  EXPECT_TRUE(canvas.beginLayer(7, 1));
  canvas.endLayer();
  canvas.endFrame();
}

}  // namespace
