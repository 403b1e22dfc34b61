// A game on the headless backend over the scenes' small test art library, with
// helpers to enter a scene, reach its controller and close-ups, and tap clips
// as a player would. The game is put together as Game::create does, but the
// library is not checked against every area's requirements (it holds only what
// the scenes need); requirements_test checks it against the scenes' own.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "backends/headless/headless_platform.h"
#include "game/game.h"
#include "game/scenes/clip_state.h"
#include "game/scenes/scene_controller.h"
#include "game/shell/ads.h"
#include "runtime/art/loader.h"

namespace scenetest {

class SceneFixture : public ::testing::Test {
 protected:
  void SetUp() override { start(); }

  // The test art with the shipped sans font beside it, made once per test program.
  static std::filesystem::path assetDir() {
    namespace fs = std::filesystem;
    static const fs::path dir = [] {
      const fs::path d = fs::temp_directory_path() / ("cm_scene_assets_" + std::to_string(getpid()));
      fs::remove_all(d);
      fs::create_directories(d / "fonts");
      fs::copy(fs::path(CLOCKMAKER_TEST_DATA) / "scene_assets", d, fs::copy_options::recursive);
      fs::copy_file(fs::path(CLOCKMAKER_ASSET_DIR) / "fonts/DejaVuSans.ttf", d / "fonts/DejaVuSans.ttf");
      return d;
    }();
    return dir;
  }

  void TearDown() override { stop(); }

  void start() {
    stop();
    platform = std::make_unique<headless::HeadlessPlatform>(assetDir());
    const platform::Platform f = platform->facilities();
    std::string error;
    auto lib = rt::loadArtLibrary(*f.assets, &error);
    ASSERT_TRUE(lib) << error;
    art = std::make_unique<rt::ArtLibrary>(std::move(*lib));
    scripts = std::make_unique<rt::ScriptRegistry>();
    runtime = std::make_unique<rt::Runtime>(*art, *scripts);
    myVar = std::make_unique<state::MyVar>(f.stores->open(game::kSaveStore));
    adsPtr = std::make_unique<shell::Ads>(*runtime, f, *myVar);
    adsPtr->registerScripts(*scripts);
    ASSERT_NE(runtime->createRoot("Ads"), nullptr);
  }

  // Clips and timers go before the controller whose handlers they hold.
  void stop() {
    runtime.reset();
    adsPtr.reset();
  }

  rt::Runtime& rt() { return *runtime; }
  shell::Ads& ads() { return *adsPtr; }
  state::MyVar& v() { return *myVar; }
  rt::Clip* root() { return rt().root(); }
  rt::Clip* named(const std::string& n) { return ads().named(n); }

  // Shows the scene frame (as walking in does): its controller is made afresh.
  void enter(const std::string& label) {
    root()->gotoAndStop(label);
    ASSERT_NE(scene(), nullptr) << label;
  }
  // Walks out to another scene and back, with no close-up open: every clip of
  // the scene is made afresh.
  void reenter() {
    ASSERT_EQ(v().TopCount, 0);
    const std::string label = root()->currentLabel();
    root()->gotoAndStop(label == "f6" ? "f5" : "f6");
    enter(label);
  }

  rt::Clip* scene() { return root()->child("scene"); }
  scenes::SceneController* controller() { return scene() ? scenes::controllerOf(*scene()) : nullptr; }
  rt::Clip* d(int k) { return scene()->child("d" + std::to_string(k)); }
  rt::Clip* m(int k) { return scene()->child("m" + std::to_string(k)); }
  const scenes::CloseupState& closeupState(int k) { return *m(k)->as<scenes::CloseupState>(); }

  // Pointer down and up at the centre of the clip, through hit-testing.
  void tap(rt::Clip* c) {
    ASSERT_NE(c, nullptr);
    const rt::Vec2 p = c->stageBounds().centre();
    rt().pushPointer({rt::PointerEvent::Kind::Down, p});
    rt().pushPointer({rt::PointerEvent::Kind::Up, p});
    rt().processInput();
  }
  void tapDown(int k) { tap(m(k)->child("Down_btn")); }

  std::unique_ptr<headless::HeadlessPlatform> platform;
  std::unique_ptr<rt::ArtLibrary> art;
  std::unique_ptr<rt::ScriptRegistry> scripts;
  std::unique_ptr<rt::Runtime> runtime;
  std::unique_ptr<state::MyVar> myVar;
  std::unique_ptr<shell::Ads> adsPtr;
};

}  // namespace scenetest
