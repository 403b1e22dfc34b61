// A canvas for tests that keeps a list of every draw call instead of drawing.
#pragma once

#include <vector>

#include "platform/canvas.h"

namespace rendertest {

struct Draw {
  enum class Kind { Fill, Stroke };
  Kind kind = Kind::Fill;
  rt::Color color;  // the paint's colour
  double alpha = 1;
  double width = 0;  // strokes only
  bool evenOdd = false;
  rt::Affine transform;
  rt::Rect bounds;  // of the path, in its own coordinates
};

class RecordingCanvas : public platform::Canvas {
 public:
  void beginFrame(int stageWidth, int stageHeight, rt::Color bg) override {
    ++begins;
    stageW = stageWidth;
    stageH = stageHeight;
    background = bg;
    draws.clear();
    transform = {};
  }
  void setTransform(const rt::Affine& m) override { transform = m; }
  void fillPath(const rt::Path& path, const rt::Paint& paint, double alpha, bool evenOdd) override {
    draws.push_back({Draw::Kind::Fill, paint.color, alpha, 0, evenOdd, transform, path.bounds()});
  }
  void strokePath(const rt::Path& path, const rt::StrokeStyle& style, double alpha) override {
    draws.push_back(
        {Draw::Kind::Stroke, style.paint.color, alpha, style.width, false, transform, path.bounds()});
  }
  void endFrame() override { ++ends; }

  int begins = 0, ends = 0;
  int stageW = 0, stageH = 0;
  rt::Color background;
  rt::Affine transform;
  std::vector<Draw> draws;
};

// Colours as 0xrrggbb, for comparing draws by the colour that tells them apart.
inline unsigned hexOf(const rt::Color& c) {
  auto b = [](double v) { return static_cast<unsigned>(v * 255 + 0.5); };
  return (b(c.r) << 16) | (b(c.g) << 8) | b(c.b);
}

}  // namespace rendertest
