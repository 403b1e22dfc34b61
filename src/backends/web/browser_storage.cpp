// localStorage reads and writes through the page; refused writes come back as errors.
#include "backends/web/browser_storage.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

namespace web {

namespace {

// Takes a heap string made by the page (nullptr for none).
std::optional<std::string> take(char* p) {
  if (!p) return std::nullopt;
  std::string s(p);
  std::free(p);
  return s;
}

}  // namespace

// Each returns a heap copy of the error text, or 0 on success; read puts the
// entry (or 0 when there is none) in *out.
// The bodies of EM_JS are JavaScript, which clang-format would break.
// clang-format off
EM_JS(char*, cm_js_storage_read, (const char* key, char** out), {
  var r = Module.cm.storageRead(UTF8ToString(key));
  HEAPU32[out >> 2] = r[0] === null ? 0 : Module.cm.heapString(r[0]);
  return r[1] === null ? 0 : Module.cm.heapString(r[1]);
});

EM_JS(char*, cm_js_storage_write, (const char* key, const char* text), {
  var err = Module.cm.storageWrite(UTF8ToString(key), UTF8ToString(text));
  return err === null ? 0 : Module.cm.heapString(err);
});

EM_JS(char*, cm_js_storage_remove, (const char* key), {
  var err = Module.cm.storageRemove(UTF8ToString(key));
  return err === null ? 0 : Module.cm.heapString(err);
});
// clang-format on

std::optional<std::string> BrowserStorage::read(const std::string& key, std::string* error) {
  char* text = nullptr;
  if (auto err = take(cm_js_storage_read(key.c_str(), &text))) {
    take(text);
    *error = *err;
    return std::nullopt;
  }
  return take(text);
}

bool BrowserStorage::write(const std::string& key, const std::string& text, std::string* error) {
  if (auto err = take(cm_js_storage_write(key.c_str(), text.c_str()))) {
    *error = *err;
    return false;
  }
  return true;
}

bool BrowserStorage::remove(const std::string& key, std::string* error) {
  if (auto err = take(cm_js_storage_remove(key.c_str()))) {
    *error = *err;
    return false;
  }
  return true;
}

}  // namespace web
