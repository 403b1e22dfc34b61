// Browser device facility: network state, wake lock, new tabs, and the event fan-out.
#include "backends/web/web_device.h"

#include <emscripten/emscripten.h>

namespace web {

namespace {

// The bodies of EM_JS are JavaScript, which clang-format would break.
// clang-format off
EM_JS(int, cm_js_online, (), { return Module.cm.online() ? 1 : 0; });

EM_JS(void, cm_js_keep_awake, (int on), {
  Module.cm.wantAwake = on !== 0;
  Module.cm.applyWakeLock();
});

EM_JS(void, cm_js_open_url, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });

EM_JS(void, cm_js_announce, (const char* text), { Module.cm.announce(UTF8ToString(text)); });
// clang-format on

}  // namespace

bool WebDevice::networkActive() const {
  return cm_js_online() != 0;
}

void WebDevice::setKeepAwake(bool on) {
  cm_js_keep_awake(on ? 1 : 0);
}

void WebDevice::openUrl(const std::string& url) {
  // The game opens addresses from a press, handled at the next frame: within
  // the browser's few seconds of user activation after the tap, so pop-up
  // blockers let the tab open.
  cm_js_open_url(url.c_str());
}

void WebDevice::openPage(const std::string& page) {
  // The site holds the shipped pages beside the game's page: the path is
  // resolved against it.
  cm_js_open_url(page.c_str());
}

void WebDevice::announce(const std::string& text) {
  cm_js_announce(text.c_str());
}

void WebDevice::exitApp() {
  exitRequested_ = true;
}

}  // namespace web
