// Hands recorded frames to the page and keeps the canvas sized to the page.
#include "backends/web/web_canvas.h"

#include <emscripten/emscripten.h>

namespace web {

namespace {

// The bodies of EM_JS are JavaScript, which clang-format would break.
// clang-format off
EM_JS(int, cm_js_draw, (const double* data, int count), { return Module.cm.draw(data, count) ? 1 : 0; });
EM_JS(int, cm_js_fit, (), { return Module.cm.fit() ? 1 : 0; });
EM_JS(int, cm_js_canvas_width, (), { return Module.cm.canvas.width; });
EM_JS(int, cm_js_canvas_height, (), { return Module.cm.canvas.height; });
// clang-format on

}  // namespace

bool WebCanvas::fit() {
  const bool changed = cm_js_fit() != 0;
  setPixelSize(cm_js_canvas_width(), cm_js_canvas_height());
  return changed;
}

void WebCanvas::present(const double* data, std::size_t count) {
  if (cm_js_draw(data, static_cast<int>(count)) != 0) {
    dropLayers();
    lost_ = true;
  }
}

}  // namespace web
