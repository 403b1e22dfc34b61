// Drawing facility: each backend paints the stage through this interface.
#pragma once

#include <cstdint>
#include <vector>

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
  // Starts a frame that repaints only these stage rectangles (the background is
  // filled there and nothing outside them is touched): the picture of the last
  // frame stays everywhere else. A canvas that keeps no picture repaints all.
  virtual void beginPartialFrame(int stageWidth, int stageHeight, rt::Color background,
                                 const std::vector<rt::Rect>& damage) {
    (void)damage;
    beginFrame(stageWidth, stageHeight, background);
  }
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
  // The same, for a layer whose drawing lies within `stageBounds`: its kept
  // image covers only those bounds (so blitting it touches no more).
  virtual bool beginLayerIn(std::uint64_t key, std::uint64_t signature, const rt::Rect& stageBounds) {
    (void)stageBounds;
    return beginLayer(key, signature);
  }
  virtual void endLayer() {}
  // A layer of a drawing that only turns (a spinning wheel): `localBounds`
  // holds the drawing in the coordinates of `m`, the transform it is drawn with
  // in this frame. The kept image is recorded once, unturned, and drawn turned
  // and smoothed to `m` while the signature stays. Returns false when the kept
  // image was drawn; true when the caller must draw now, through setTransform(m)
  // alone, and then call endTurnedLayer(). A canvas without a cache always asks
  // to draw, and then records nothing.
  virtual bool beginTurnedLayer(std::uint64_t key, std::uint64_t signature, const rt::Rect& localBounds,
                                const rt::Affine& m) {
    (void)key;
    (void)signature;
    (void)localBounds;
    (void)m;
    return true;
  }
  virtual void endTurnedLayer() {}
  // Ends the layer without drawing it: its image is only kept (a layer made
  // ahead of need). A canvas without a cache has drawn it, so this must come
  // only inside a partial frame with no damage, where drawing shows nothing.
  virtual void endLayerUnseen() { endLayer(); }
  // A layer not drawn in a frame is dropped at its end, unless it is named here
  // (called before endFrame): a partial frame keeps the layers it did not reach.
  virtual void keepLayers(const std::vector<std::uint64_t>& keys) { (void)keys; }
};

}  // namespace platform
