// A game on the headless backend over a small test art library of one area
// (tests/data/<folder>), put together as Game::create does but without checking
// the library against every area's requirements: each holds only what its area
// needs, and each area's requirements test checks its own.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "backends/headless/headless_platform.h"
#include "game/game.h"
#include "game/scenes/clip_state.h"
#include "game/scenes/scene_controller.h"
#include "runtime/art/loader.h"

namespace testgame {

// The test art of tests/data/<folder> with the shipped sans font, settings and
// pages beside it, copied once per test program into a fresh temporary folder and
// removed with it when the program ends (every test case runs as its own program,
// so a left-over copy per run would soon fill the disk).
class AssetCopies {
 public:
  ~AssetCopies() {
    for (const auto& [folder, dir] : made_) {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    }
  }
  const std::filesystem::path& get(const std::string& folder) {
    namespace fs = std::filesystem;
    auto it = made_.find(folder);
    if (it != made_.end()) return it->second;
    std::string pattern = (fs::temp_directory_path() / ("cm_" + folder + "_XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    const fs::path d = pattern;
    made_[folder] = d;
    fs::create_directories(d / "fonts");
    fs::copy(fs::path(CLOCKMAKER_TEST_DATA) / folder, d, fs::copy_options::recursive);
    fs::copy_file(fs::path(CLOCKMAKER_ASSET_DIR) / "fonts/DejaVuSans.ttf", d / "fonts/DejaVuSans.ttf");
    fs::copy_file(fs::path(CLOCKMAKER_ASSET_DIR) / "settings.json", d / "settings.json");
    fs::copy(fs::path(CLOCKMAKER_ASSET_DIR) / "pages", d / "pages", fs::copy_options::recursive);
    return made_[folder];
  }

 private:
  std::map<std::string, std::filesystem::path> made_;
};

inline std::filesystem::path assetDir(const std::string& folder) {
  static AssetCopies copies;
  return copies.get(folder);
}

class PartialGame : public ::testing::Test {
 protected:
  void startGame(const std::string& folder) {
    stopGame();
    platform = std::make_unique<headless::HeadlessPlatform>(assetDir(folder));
    const platform::Platform f = platform->facilities();
    std::string error;
    auto lib = rt::loadArtLibrary(*f.assets, &error);
    ASSERT_TRUE(lib) << error;
    art = std::make_unique<rt::ArtLibrary>(std::move(*lib));
    scripts = std::make_unique<rt::ScriptRegistry>();
    runtime = std::make_unique<rt::Runtime>(*art, *scripts);
    myVar = std::make_unique<state::MyVar>(f.stores->open(game::kSaveStore));
    partsPtr = std::make_unique<game::Parts>(*runtime, f, *myVar);
    partsPtr->registerScripts(*scripts);
    ASSERT_NE(runtime->createRoot("Ads"), nullptr);
  }
  // Clips and timers go before the parts whose handlers they hold.
  void stopGame() {
    runtime.reset();
    partsPtr.reset();
  }
  void TearDown() override { stopGame(); }

  rt::Runtime& rt() { return *runtime; }
  shell::Ads& ads() { return partsPtr->ads(); }
  game::Parts& parts() { return *partsPtr; }
  state::MyVar& v() { return *myVar; }
  rt::Clip* root() { return rt().root(); }
  rt::Clip* named(const std::string& n) { return ads().named(n); }

  // Shows the scene frame, as walking in does: its controller is made afresh.
  void enter(const std::string& label) {
    root()->gotoAndStop(label);
    ASSERT_NE(scene(), nullptr) << label;
  }
  // Walks out to another scene and back with no close-up open: every clip of the
  // scene is made afresh.
  void reenter() {
    ASSERT_EQ(v().TopCount, 0);
    const std::string label = root()->currentLabel();
    root()->gotoAndStop(label == "f6" ? "f5" : "f6");
    enter(label);
  }

  rt::Clip* scene() { return root()->child("scene"); }
  scenes::SceneController* controller() { return scene() ? scenes::controllerOf(*scene()) : nullptr; }
  rt::Clip* m(int k) { return scene()->child("m" + std::to_string(k)); }
  rt::Clip* d(int k) { return scene()->child("d" + std::to_string(k)); }
  // A clip inside the scene by instance name (nullptr once it is gone).
  rt::Clip* find(const std::string& name) { return scene()->find(name); }

  // Pointer down and up at the centre of the clip, through hit-testing.
  void tapCentre(rt::Clip* c) {
    ASSERT_NE(c, nullptr);
    const rt::Vec2 p = c->stageBounds().centre();
    rt().pushPointer({rt::PointerEvent::Kind::Down, p});
    rt().pushPointer({rt::PointerEvent::Kind::Up, p});
    rt().processInput();
  }
  // Opens close-up k with a tap on its hotspot / closes it with its Down button.
  void open(int k) {
    tapCentre(d(k));
    ASSERT_EQ(v().TopCount, k);
  }
  void close(int k) { tapCentre(m(k)->child("Down_btn")); }

  std::unique_ptr<headless::HeadlessPlatform> platform;
  std::unique_ptr<rt::ArtLibrary> art;
  std::unique_ptr<rt::ScriptRegistry> scripts;
  std::unique_ptr<rt::Runtime> runtime;
  std::unique_ptr<state::MyVar> myVar;
  std::unique_ptr<game::Parts> partsPtr;
};

}  // namespace testgame
