// A platform canvas drawing the stage into a cairo image surface of any pixel size.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/canvas.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;
typedef struct _cairo_pattern cairo_pattern_t;

namespace native {

// Draws anti-aliased into an ARGB32 image surface. The stage given to
// beginFrame is stretched to the whole surface, each axis on its own.
class CairoCanvas : public platform::Canvas {
 public:
  CairoCanvas(int pixelWidth, int pixelHeight);
  ~CairoCanvas() override;
  CairoCanvas(const CairoCanvas&) = delete;
  CairoCanvas& operator=(const CairoCanvas&) = delete;

  // Makes a new surface when the size changes (the picture is then lost).
  void resize(int pixelWidth, int pixelHeight);
  int pixelWidth() const { return width_; }
  int pixelHeight() const { return height_; }
  cairo_surface_t* surface() const { return surface_; }

  // One pixel as straight (not premultiplied) 0xAARRGGBB, 0 outside the surface.
  std::uint32_t pixel(int x, int y) const;
  // Writes the surface as a PNG file; false and *error on failure.
  bool writePng(const std::string& path, std::string* error) const;

  void beginFrame(int stageWidth, int stageHeight, rt::Color background) override;
  // Clips the frame to the damaged rectangles, each rounded out to whole pixels.
  void beginPartialFrame(int stageWidth, int stageHeight, rt::Color background,
                         const std::vector<rt::Rect>& damage) override;
  void setTransform(const rt::Affine& m) override;
  void fillPath(const rt::Path& path, const rt::Paint& paint, double alpha, bool evenOdd) override;
  void strokePath(const rt::Path& path, const rt::StrokeStyle& style, double alpha) override;
  void endFrame() override;
  // Kept layers are images in output pixels, each covering its bounds rounded
  // out to whole pixels (the whole surface when no bounds are given); a layer
  // neither drawn nor kept in a frame is dropped.
  bool beginLayer(std::uint64_t key, std::uint64_t signature) override;
  bool beginLayerIn(std::uint64_t key, std::uint64_t signature, const rt::Rect& stageBounds) override;
  void endLayer() override;
  void endLayerUnseen() override;
  // Turned layers are recorded at the output's finer scale, unturned, and drawn
  // with bilinear smoothing.
  bool beginTurnedLayer(std::uint64_t key, std::uint64_t signature, const rt::Rect& localBounds,
                        const rt::Affine& m) override;
  void endTurnedLayer() override;
  void keepLayers(const std::vector<std::uint64_t>& keys) override;
  std::size_t layerCount() const { return layers_.size(); }

  // A rectangle of whole output pixels.
  struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
  };
  // The pixels the last frame repainted (the whole surface after beginFrame).
  const std::vector<PixelRect>& repainted() const { return repainted_; }

 private:
  struct Layer {
    std::uint64_t signature = 0;
    cairo_pattern_t* image = nullptr;
    PixelRect area;
    bool used = false;
    // A turned layer: image pixels -> the drawing's own coordinates, and the
    // scale it was recorded at.
    bool turned = false;
    rt::Affine toLocal;
    double resolution = 0;
  };
  struct Turning {
    std::uint64_t key = 0, signature = 0;
    cairo_surface_t* image = nullptr;
    cairo_t* frameCr = nullptr;  // the frame's context, back when the recording ends
    rt::Affine toLocal, m;
    rt::Rect bounds;  // stage bounds of the drawing
    double resolution = 0;
  };
  struct Recording {
    std::uint64_t key, signature;
    PixelRect area;
  };
  // A sound context, the stage scale and no clip, path or transform left.
  void startFrame(int stageWidth, int stageHeight);
  void dropLayers(bool unusedOnly);
  void endRecording(bool show);
  void paintImage(cairo_pattern_t* image, const PixelRect& area);
  void paintTurned(cairo_pattern_t* image, const rt::Affine& toLocal, const rt::Affine& m,
                   const rt::Rect& bounds);
  PixelRect toPixels(const rt::Rect& stage) const;

  void makeSurface(int w, int h);
  void freeSurface();
  // Loads the path into the context; false when nothing should be drawn.
  bool loadPath(const rt::Path& path);
  void setSource(const rt::Paint& paint, double alpha);

  int width_ = 0, height_ = 0;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  double sx_ = 1, sy_ = 1;  // stage -> pixels
  rt::Affine toPixels_;     // the space setTransform() maps to -> the context's pixels
  bool drawable_ = true;    // false while the transform is degenerate
  std::map<std::uint64_t, Layer> layers_;
  std::vector<Recording> recording_;
  Turning turning_;  // a turned layer being recorded (image set)
  std::vector<PixelRect> repainted_;
};

}  // namespace native
