// The stage's drawing for one frame as a flat list of numbers, replayed by the page's Canvas 2D.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/canvas.h"

namespace web {

// Each frame is recorded into one buffer of doubles that the page reads in a
// single call. The transform, stroke widths and colours are final: the page
// only replays them. Layout of one command (op first):
//   Begin      pixelW pixelH  r g b a              (colours 0..1)
//   Transform  a b c d tx ty                       (stage -> canvas pixels)
//   Fill       evenOdd  <paint>  <path>
//   Stroke     width cap join  <paint>  <path>
//   <paint>    Solid  r g b a
//              Linear x0 y0 x1 y1     n  n x (offset r g b a)
//              Radial cx cy radius    n  n x (offset r g b a)
//   <path>     count  count x (Move x y | Line x y | Cubic 6 numbers | Close)
//   Partial    pixelW pixelH  r g b a  n  n x (x y w h)
//                       instead of Begin: the frame repaints only these canvas
//                       pixel rectangles (filled with the background, the
//                       drawing clipped to them); the rest of the picture stays
//   LayerBegin key x y w h
//                       what follows, to LayerEnd, is drawn into the layer's
//                       own image (w x h canvas pixels at x, y, cleared), which
//   LayerEnd            is then drawn over the canvas at x, y
//   LayerDraw  key      draws the layer's kept image again, where it was made
//   LayerKeep  key      keeps the layer's image although this frame does not draw it
//   LayerStore          ends a layer like LayerEnd but only keeps its image (a
//                       layer made ahead of need)
// Alpha is multiplied into the colours as they are written.
//
// Layers: this side decides which kept images the page holds, by the same
// rules the page follows, so beginLayer() answers at once: a layer neither
// drawn, recorded nor kept in a frame is dropped at its end, and a new pixel
// size drops them all.
class CanvasCommands : public platform::Canvas {
 public:
  enum Op : int {
    Begin = 1,
    Transform = 2,
    Fill = 3,
    Stroke = 4,
    LayerBegin = 5,
    LayerEnd = 6,
    LayerDraw = 7,
    Partial = 8,
    LayerKeep = 9,
    LayerStore = 10
  };
  enum PaintKind : int { Solid = 1, Linear = 2, Radial = 3 };
  enum PathOp : int { Move = 1, Line = 2, Cubic = 3, Close = 4 };
  enum Cap : int { CapButt = 0, CapRound = 1, CapSquare = 2 };
  enum Join : int { JoinMiter = 0, JoinRound = 1, JoinBevel = 2 };

  // Pixel size of the canvas the next frames are drawn into.
  void setPixelSize(int width, int height);
  int pixelWidth() const { return width_; }
  int pixelHeight() const { return height_; }

  void beginFrame(int stageWidth, int stageHeight, rt::Color background) override;
  void beginPartialFrame(int stageWidth, int stageHeight, rt::Color background,
                         const std::vector<rt::Rect>& damage) override;
  void setTransform(const rt::Affine& m) override;
  void fillPath(const rt::Path& path, const rt::Paint& paint, double alpha, bool evenOdd) override;
  void strokePath(const rt::Path& path, const rt::StrokeStyle& style, double alpha) override;
  // Closes the layers left open and hands the finished frame to present().
  void endFrame() override;
  bool beginLayer(std::uint64_t key, std::uint64_t signature) override;
  bool beginLayerIn(std::uint64_t key, std::uint64_t signature, const rt::Rect& stageBounds) override;
  void endLayer() override;
  void endLayerUnseen() override;
  void keepLayers(const std::vector<std::uint64_t>& keys) override;

  // Forgets every kept layer (the page lost its images); the next frame draws them anew.
  void dropLayers() { layers_.clear(); }
  // The layers the page holds after the last frame.
  std::size_t layerCount() const { return layers_.size(); }

  // The frame recorded since the last beginFrame.
  const std::vector<double>& commands() const { return cmds_; }

 protected:
  // Shows the frame; the default keeps it in commands() only.
  virtual void present(const double* /*data*/, std::size_t /*count*/) {}

 private:
  void putColor(const rt::Color& c, double alpha);
  void putPaint(const rt::Paint& paint, double alpha);
  void putPath(const rt::Path& path);

  struct PixelRect {
    double x = 0, y = 0, w = 0, h = 0;
  };
  PixelRect toPixels(const rt::Rect& stage) const;
  struct Layer {
    std::uint64_t signature = 0;
    bool used = false;  // drawn or recorded in this frame
  };
  // What a layer's recording changes and its end puts back, as the page's
  // context does (the layer draws on a context of its own).
  struct Saved {
    std::uint64_t key;
    rt::Affine full;
    bool drawable;
  };

  std::vector<double> cmds_;
  int width_ = 1, height_ = 1;
  double sx_ = 1, sy_ = 1;  // stage -> pixels
  rt::Affine full_;         // the transform last written
  bool drawable_ = true;    // false while the transform is degenerate
  std::map<std::uint64_t, Layer> layers_;
  std::vector<Saved> recording_;
};

}  // namespace web
