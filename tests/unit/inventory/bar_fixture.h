// A game on the headless backend over the shell's test art, entered into scene 1,
// with helpers for the inventory bar: taking items, pressing icons, the frames
// of icons and slots.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backends/headless/headless_platform.h"
#include "game/game.h"
#include "game/inventory/bar.h"
#include "runtime/art/loader.h"
#include "support/partial_game.h"

namespace invtest {

class BarFixture : public ::testing::Test {
 protected:
  // The test art with the shipped sans font beside it, made once per test program.
  static std::filesystem::path assetDir() { return testgame::assetDir("shell_assets"); }

  // The root controller over the bare art library: the bar does not need the
  // art of the other subsystems, so their whole-game check is not run here.
  void SetUp() override {
    platform = std::make_unique<headless::HeadlessPlatform>(assetDir());
    std::string error;
    auto lib = rt::loadArtLibrary(platform->assets(), &error);
    ASSERT_TRUE(lib) << error;
    art = std::move(*lib);
    runtime = std::make_unique<rt::Runtime>(art, scripts);
    parts = std::make_unique<game::Parts>(*runtime, platform->facilities(), myVar);
    parts->registerScripts(scripts);
    ASSERT_TRUE(runtime->createRoot("Ads"));
    root()->gotoAndStop("playpage");
    tap(named("play_btn"));
    tap(named("next_btn"));
    ASSERT_EQ(root()->currentLabel(), "main");
    platform->audio().takePlayed();
  }

  void TearDown() override {
    // Clips and timers go before the controller whose handlers they hold.
    runtime.reset();
    parts.reset();
  }

  rt::Clip* root() { return runtime->root(); }
  rt::Clip* named(const std::string& n) { return parts->ads().named(n); }
  inventory::Bar& bar() { return parts->bar(); }
  rt::Clip* icon(int id) { return parts->bar().icon(id); }
  rt::Clip* slot(int i) { return parts->bar().slot(i); }
  rt::Clip* content() { return named("pannals")->child("content"); }
  rt::Clip* flyer() { return named("called"); }
  std::vector<int>& order() { return myVar.array; }

  // Pointer down (and up, for a tap) at the centre of the clip, through hit-testing.
  void pressOnly(rt::Clip* c) {
    ASSERT_NE(c, nullptr);
    runtime->pushPointer({rt::PointerEvent::Kind::Down, c->stageBounds().centre()});
    runtime->processInput();
  }
  void release() {
    runtime->pushPointer({rt::PointerEvent::Kind::Up, runtime->pointer()});
    runtime->processInput();
  }
  void tap(rt::Clip* c) {
    pressOnly(c);
    release();
  }
  void tapIcon(int id) { tap(icon(id)); }

  // A thing to pick up in the play area, tapped so the pointer stands on it.
  rt::Clip* pickup(double x = 300, double y = 200) {
    rt::Clip* c = root()->addChild("Btn", "pickup");
    c->x = x;
    c->y = y;
    tap(c);
    return c;
  }
  // Takes items one after another, each fly-in run to its end (their sounds
  // are not kept).
  void take(std::initializer_list<int> ids) {
    for (int id : ids) {
      bar().subtakeInv(pickup(), id);
      runtime->advanceMs(500);
    }
    platform->audio().takePlayed();
  }

  // The slots in use that show frame 2 (the highlighted places).
  std::vector<int> highlightedSlots() {
    std::vector<int> out;
    for (int i = 0; slot(i); ++i)
      if (slot(i)->currentFrame() == 2) out.push_back(i);
    return out;
  }
  // The icons that show frame 2.
  std::vector<int> selectedIcons() {
    std::vector<int> out;
    for (int id = 1; id <= myVar.total; ++id)
      if (icon(id) && icon(id)->currentFrame() == 2) out.push_back(id);
    return out;
  }
  // Whether icon id stands exactly on slot i.
  bool onSlot(int id, int i) { return icon(id)->x == slot(i)->x && icon(id)->y == slot(i)->y; }

  std::unique_ptr<headless::HeadlessPlatform> platform;
  rt::ArtLibrary art;
  rt::ScriptRegistry scripts;
  std::unique_ptr<rt::Runtime> runtime;
  state::MyVar myVar;
  std::unique_ptr<game::Parts> parts;
};

}  // namespace invtest
