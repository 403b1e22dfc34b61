// The open options menu over the real game takes every tap on the play screen:
// nothing under it, the inventory bar included, can be selected or scrolled
// until the menu is closed.
#include <gtest/gtest.h>

#include <string>

#include "app/headless_host.h"

namespace {

class MenuCoversTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    host = app::HeadlessHost::create(CLOCKMAKER_ASSET_DIR, std::nullopt, &error);
    ASSERT_TRUE(host) << error;
    rt::Clip* root = rt().root();
    root->gotoAndStop("playpage");
    tap(root->child("play_btn"));
    tap(root->child("next_btn"));
    ASSERT_EQ(root->currentLabel(), "main");
    // Two items in the bar, laid out on their slots.
    game().myVar().array = {29, 30};
    game().bar().funloop();
  }
  game::Game& game() { return host->game(); }
  rt::Runtime& rt() { return game().runtime(); }
  rt::Clip* named(const std::string& n) { return rt().root()->child(n); }
  void tapAt(rt::Vec2 p) {
    rt().pushPointer({rt::PointerEvent::Kind::Down, p});
    rt().pushPointer({rt::PointerEvent::Kind::Up, p});
    rt().processInput();
  }
  void tap(rt::Clip* c) {
    ASSERT_NE(c, nullptr);
    tapAt(c->stageBounds().centre());
  }
  // Whether `c` is `ancestor` or lies inside it.
  static bool inside(const rt::Clip* c, const rt::Clip* ancestor) {
    for (; c; c = c->parent())
      if (c == ancestor) return true;
    return false;
  }
  std::unique_ptr<app::HeadlessHost> host;
};

TEST_F(MenuCoversTest, EveryPointOfTheStageHitsTheOpenMenu) {
  tap(named("menubtn"));
  rt::Clip* menu = named("menubg");
  ASSERT_EQ(menu->y, 0);
  for (double x = 1; x < 800; x += 23)
    for (double y = 1; y < 480; y += 23) {
      const rt::Clip* hit = rt().hitTarget({x, y});
      EXPECT_TRUE(inside(hit, menu)) << "the tap at " << x << "," << y << " goes to "
                                     << (hit ? hit->name() + " (" + hit->className() + ")" : "nothing");
    }
}

TEST_F(MenuCoversTest, TheBarNeitherSelectsNorScrollsWhileTheMenuIsOpen) {
  rt::Clip* icon = game().bar().icon(30);
  rt::Clip* content = named("pannals")->child("content");
  const rt::Vec2 iconAt = icon->stageBounds().centre();
  tap(named("menubtn"));
  tapAt(iconAt);
  EXPECT_EQ(icon->currentFrame(), 1);
  tap(named("pannals")->child("Up_Arr"));
  rt().advanceMs(600);
  EXPECT_EQ(content->y, 0);
  // Closed, the same tap selects.
  tap(named("menubg")->child("sytrhujcopy_497"));
  ASSERT_EQ(named("menubg")->y, -590);
  tapAt(iconAt);
  EXPECT_EQ(icon->currentFrame(), 2);
}

}  // namespace
