// The drawing facility in the browser: each frame is replayed on the page's Canvas 2D.
#pragma once

#include "backends/web/logic/canvas_commands.h"

namespace web {

class WebCanvas : public CanvasCommands {
 public:
  // Sizes the canvas's backing store to its CSS size times the device pixel
  // ratio (at most 2) and takes that as the pixel size; true when it changed.
  bool fit();

 protected:
  void present(const double* data, std::size_t count) override;
};

}  // namespace web
