// Helpers for the state tests: an in-memory store and a few live clips to
// point clip references at.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/store.h"
#include "runtime/runtime.h"
#include "support/art_builder.h"

namespace statetest {

class MapStore : public platform::Store {
 public:
  std::optional<nlohmann::json> get(const std::string& key) const override {
    auto it = data.find(key);
    if (it == data.end()) return std::nullopt;
    return it->second;
  }
  void set(const std::string& key, nlohmann::json value) override { data[key] = std::move(value); }
  bool has(const std::string& key) const override { return data.count(key) > 0; }
  std::size_t size() const override { return data.size(); }
  void clear() override { data.clear(); }
  bool flush() override { return true; }
  void setAside(const std::string&) override { data.clear(); }
  std::map<std::string, nlohmann::json> data;
};

// A root holding clips "md7", "zoom" and "other" that exist as long as this does.
struct LiveClips {
  rt::ArtLibrary lib;
  rt::ScriptRegistry scripts;
  std::unique_ptr<rt::Runtime> runtime;

  LiveClips() {
    auto& root = testart::addClass(lib, "Root");
    auto& thing = testart::addClass(lib, "Thing");
    testart::addRect(thing, 0, 0, 10, 10);
    testart::addChild(root, "md7", "Thing", 1, 1);
    testart::addChild(root, "zoom", "Thing", 1, 1);
    testart::addChild(root, "other", "Thing", 1, 1);
    runtime = std::make_unique<rt::Runtime>(lib, scripts);
    runtime->createRoot("Root");
  }
  rt::ClipRef ref(const char* name) const { return runtime->root()->find(name)->ref(); }
};

}  // namespace statetest
