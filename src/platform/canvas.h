// Drawing facility: each backend paints the stage through this interface.
#pragma once

#include <cstdint>

#include "draw/geometry.h"
#include "draw/paint.h"
#include "draw/path.h"

namespace platform {

class Canvas {
 public:
  virtual ~Canvas() = default;
  // Starts a frame of the fixed-size stage; the backend maps the stage onto its
  // output (stretched to fill it on both axes, top-left aligned).
  virtual void beginFrame(int stageWidth, int stageHeight, rt::Color background) = 0;
  // Transform from the coordinates of the next paths to stage coordinates.
  virtual void setTransform(const rt::Affine& m) = 0;
  virtual void fillPath(const rt::Path& path, const rt::Paint& paint, double alpha, bool evenOdd) = 0;
  virtual void strokePath(const rt::Path& path, const rt::StrokeStyle& style, double alpha) = 0;
  virtual void endFrame() = 0;

  // Layers: a part of the picture drawn once and reused while unchanged.
  // `signature` changes whenever anything in the layer would draw differently.
  // Returns false when the kept image was drawn in its place; true when the
  // caller must draw the layer now and then call endLayer(). A canvas without
  // a cache always asks to draw.
  virtual bool beginLayer(std::uint64_t key, std::uint64_t signature) {
    (void)key;
    (void)signature;
    return true;
  }
  virtual void endLayer() {}
};

}  // namespace platform
