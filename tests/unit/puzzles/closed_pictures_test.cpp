// The small pictures of the puzzles in the rooms show what their puzzle views
// show: the backsplash's tiles at the angles the puzzle starts them at and all
// upright once it is solved; the astronomical clock's open front with both
// arrows up, the angle at which its wheels open it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/headless_host.h"
#include "game/puzzles/linked_wheels.h"
#include "game/puzzles/rotating_tiles.h"
#include "game/scenes/clip_state.h"
#include "game/scenes/scene_controller.h"
#include "game/state/rooms.h"

namespace puzzlestest {
namespace {

// The clips of a class under c (c itself left out), in drawing order.
void ofClass(const rt::Clip& c, const std::string& cls, std::vector<const rt::Clip*>& out) {
  for (const auto& k : c.children()) {
    if (k->className() == cls) out.push_back(k.get());
    ofClass(*k, cls, out);
  }
}

class ClosedPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    host = app::HeadlessHost::create(CLOCKMAKER_ASSET_DIR, std::nullopt, &error);
    ASSERT_TRUE(host) << error;
  }
  // Close-up k of a room, showing closed frame f as the room shows it.
  rt::Clip* closed(int scene, int k, int frame) {
    rt::Clip* root = host->runtime().root();
    root->gotoAndStop(std::string(state::rooms()[static_cast<std::size_t>(scene - 1)].label));
    auto* ctl = scenes::controllerOf(*root->child(std::string(state::kControllerInstance)));
    EXPECT_NE(ctl, nullptr);
    if (!ctl) return nullptr;
    rt::Clip* m = ctl->closeup(k);
    EXPECT_NE(m, nullptr);
    if (m) m->gotoAndStop(frame);
    return m;
  }
  std::unique_ptr<app::HeadlessHost> host;
};

TEST_F(ClosedPictures, TheBacksplashShowsTheTilesAtTheStartAnglesThenUprightWithOneSwungOpen) {
  rt::Clip* m = closed(5, 3, 1);
  ASSERT_NE(m, nullptr);
  for (const puzzles::TileStart& t : puzzles::tileStarts()) {
    std::vector<const rt::Clip*> found;
    ofClass(*m, "S5_Tile" + std::to_string(t.tile), found);
    ASSERT_EQ(found.size(), 1u) << "m" << t.tile;
    EXPECT_EQ(found[0]->rotation(), t.degrees) << "m" << t.tile << ", " << t.picture;
  }
  m->gotoAndStop(3);
  int upright = 0;
  for (int i = 1; i <= puzzles::kTiles; ++i) {
    std::vector<const rt::Clip*> found;
    ofClass(*m, "S5_Tile" + std::to_string(i), found);
    ASSERT_EQ(found.size(), 1u) << "m" << i;
    EXPECT_EQ(found[0]->rotation(), 0) << "m" << i;
    if (found[0]->scaleX > 0) ++upright;
  }
  EXPECT_EQ(upright, puzzles::kTiles - 1);  // the one that swung open shows its edge
}

TEST_F(ClosedPictures, TheAstronomicalClockOpenShowsBothArrowsUpAsItsSolvedPuzzleDoes) {
  // The front swung open shows the two wheels where they open the clock.
  rt::Clip* m = closed(3, 4, 4);
  ASSERT_NE(m, nullptr);
  std::vector<const rt::Clip*> wheels;
  ofClass(*m, "PuzAstroWheel", wheels);
  ASSERT_EQ(wheels.size(), static_cast<std::size_t>(puzzles::kWheels));
  for (const rt::Clip* w : wheels) EXPECT_EQ(w->rotation(), 0);
}

}  // namespace
}  // namespace puzzlestest
