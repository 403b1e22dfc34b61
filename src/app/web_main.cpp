// clockmaker in a browser: builds the game from the preloaded assets and hands it to the page's frame loop.
#include <emscripten/emscripten.h>

#include <string>

#include "backends/web/web_app.h"

namespace {

// The bodies of EM_JS are JavaScript, which clang-format would break.
// clang-format off
EM_JS(void, cm_js_fail, (const char* text), {
  var t = UTF8ToString(text);
  console.error("clockmaker: " + t);
  Module.cm.message("The game cannot start: " + t);
});
// clang-format on

}  // namespace

int main() {
  // Lives as long as the page: main returns and the browser keeps calling the loop.
  static web::WebApp app("/assets");
  web::setCurrentApp(&app);
  std::string error;
  if (!app.start(&error)) {
    cm_js_fail(error.c_str());
    web::setCurrentApp(nullptr);
    return 1;
  }
  return 0;
}
