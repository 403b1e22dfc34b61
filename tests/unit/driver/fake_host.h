// A host for driver tests: a real runtime over a small art library built in
// code, the real state records for the dump, and recorded device calls.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "game/state/ads_fields.h"
#include "game/state/my_var.h"
#include "runtime/runtime.h"
#include "support/art_builder.h"

namespace drivertest {

// The stage:
//   root "Root", frames 1 "title", 2 "main", 3 "end" (stops on each)
//     panel  (Panel, 0..100 x 0..100)         with d3 (Button, 10..30 x 10..30)
//     box    (Symbol176_81, 200..300 x 0..100) with m1 (Closeup, 250..290 x 50..90),
//            which holds a d3 of its own (Button, 260..280 x 60..80), then d3 (Button, 210..230 x 10..30)
//     under  (Under, 400..500 x 0..100)
//     cover  (Cover, 400..500 x 0..100), above under
//     ghost  (Empty, draws nothing)
//     spinner (Spinner, 10 frames, plays on; 600..620 x 0..20)
//     peek   (Peek, 700..760 x 0..60) under flap (Flap, 700..760 x 0..40): only its bottom edge shows
//     caption (a text field saying "hello")
class FakeHost : public driver::Host {
 public:
  FakeHost() {
    using namespace testart;
    auto& root = addClass(lib_, "Root", 3);
    addLabel(root, "title", 1);
    addLabel(root, "main", 2);
    addLabel(root, "end", 3);
    root.stops = {1, 2, 3};
    auto& panel = addClass(lib_, "Panel");
    addRect(panel, 0, 0, 100, 100);
    addChild(panel, "d3", "Button", 1, 1, 10, 10);
    auto& box = addClass(lib_, "Symbol176_81");
    addRect(box, 0, 0, 100, 100);
    addChild(box, "m1", "Closeup", 1, 1, 50, 50);
    addChild(box, "d3", "Button", 1, 1, 10, 10);
    auto& closeup = addClass(lib_, "Closeup");
    addRect(closeup, 0, 0, 40, 40);
    addChild(closeup, "d3", "Button", 1, 1, 10, 10);
    addRect(addClass(lib_, "Button"), 0, 0, 20, 20);
    addRect(addClass(lib_, "Under"), 0, 0, 100, 100);
    addRect(addClass(lib_, "Cover"), 0, 0, 100, 100);
    addClass(lib_, "Empty");
    addRect(addClass(lib_, "Spinner", 10), 0, 0, 20, 20);
    addRect(addClass(lib_, "Peek"), 0, 0, 60, 60);
    addRect(addClass(lib_, "Flap"), 0, 0, 60, 40);
    addChild(root, "panel", "Panel", 1, 3);
    addChild(root, "box", "Symbol176_81", 1, 3, 200, 0);
    addChild(root, "under", "Under", 1, 3, 400, 0);
    addChild(root, "cover", "Cover", 1, 3, 400, 0);
    addChild(root, "ghost", "Empty", 1, 3);
    addChild(root, "spinner", "Spinner", 1, 3, 600, 0);
    addChild(root, "peek", "Peek", 1, 3, 700, 0);
    addChild(root, "flap", "Flap", 1, 3, 700, 0);
    rt::ChildDecl& caption = addChild(root, "caption", "", 1, 3, 0, 200);
    caption.text = rt::TextStyle{};
    caption.initialText = "hello";
    runtime_ = std::make_unique<rt::Runtime>(lib_, scripts_);
    runtime_->createRoot("Root");
  }

  rt::Clip& clip(const std::string& name) { return *runtime_->root()->find(name); }
  // Records taps and presses on a clip as "tap NAME" / "press NAME".
  void watch(rt::Clip& c, const std::string& as) {
    c.onTap("t", [this, as](rt::Clip&) { events.push_back("tap " + as); });
    c.onPress("p", [this, as](rt::Clip&) { events.push_back("press " + as); });
  }

  // Runs a script; its output and errors land in out and err.
  int run(const std::string& script) {
    std::istringstream in(script);
    out.str("");
    err.str("");
    return driver::runScript(in, "test.drv", *this, out, err);
  }

  // ---- Host ----
  rt::Runtime& runtime() override { return *runtime_; }
  nlohmann::json dump() override {
    nlohmann::json ads = adsFields.toJson();
    ads["frame"] = runtime_->root()->currentFrame();
    ads["label"] = runtime_->root()->currentLabel();
    return {{"MyVar", myVar.toJson()}, {"Ads", ads}};
  }
  std::vector<std::string> takeSoundsPlayed() override { return std::exchange(sounds, {}); }
  bool screenshot(const std::string& path, std::string* error) override {
    return call("screenshot " + path, error);
  }
  bool key(const std::string& name, std::string* error) override { return call("key " + name, error); }
  bool deactivate(std::string* error) override { return call("deactivate", error); }
  bool activate(std::string* error) override { return call("activate", error); }
  bool network(bool on, std::string* error) override {
    return call(on ? "network on" : "network off", error);
  }
  bool serviceEvent(const std::string& event, std::string* error) override {
    return call("ad " + event, error);
  }

  bool restart(std::string* error) override { return call("restart", error); }
  bool storeValue(const std::string& name, const std::string& key, std::optional<nlohmann::json>* value,
                  std::string* error) override {
    if (name != "s") {
      *error = "no store named \"" + name + "\"";
      return false;
    }
    auto it = store.find(key);
    *value = it == store.end() ? std::nullopt : std::optional<nlohmann::json>(it->second);
    return true;
  }

  state::MyVar myVar;
  state::AdsFields adsFields;
  std::map<std::string, nlohmann::json> store;  // the store "s"; no other store exists
  std::vector<std::string> sounds;              // started and not yet taken
  std::vector<std::string> events;              // taps, presses and host calls, in order
  bool supported = true;                        // whether the device and service calls work
  std::ostringstream out, err;

 private:
  bool call(const std::string& what, std::string* error) {
    if (!supported) {
      *error = "not yet supported";
      return false;
    }
    events.push_back(what);
    return true;
  }

  rt::ArtLibrary lib_;
  rt::ScriptRegistry scripts_;
  std::unique_ptr<rt::Runtime> runtime_;
};

}  // namespace drivertest
