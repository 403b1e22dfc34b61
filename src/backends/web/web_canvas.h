// The drawing facility in the browser: each frame is replayed on the page's Canvas 2D.
#pragma once

#include "backends/web/logic/canvas_commands.h"

namespace web {

class WebCanvas : public CanvasCommands {
 public:
  // Sizes the canvas's backing store to its CSS size times the device pixel
  // ratio (at most 2) and takes that as the pixel size; true when it changed.
  bool fit();
  // Whether the page missed a kept layer in the last frame (the layers are
  // then forgotten on both sides and the next frame must draw them all).
  bool takeLost() {
    const bool lost = lost_;
    lost_ = false;
    return lost;
  }

 protected:
  void present(const double* data, std::size_t count) override;

 private:
  bool lost_ = false;
};

}  // namespace web
