// The shipped puzzle art is made for a finger on a phone in landscape, where a
// stage pixel is about 1.05 CSS px across but only 0.81 down: every control of
// a puzzle view, every opener and every reward picture takes taps over at least
// 52 x 56 stage px, with 8 px between neighbours.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/headless_host.h"
#include "game/puzzles/catalogue.h"
#include "game/puzzles/puzzles.h"
#include "game/scenes/clip_state.h"
#include "game/scenes/scene_controller.h"
#include "game/state/rooms.h"

namespace puzzlestest {
namespace {

constexpr double kWide = 52, kTall = 56, kGap = 8;

void expectFingerSized(const rt::Clip* c, const std::string& what) {
  ASSERT_NE(c, nullptr) << what;
  const auto b = c->stageBounds();
  EXPECT_GE(b.width(), kWide) << what;
  EXPECT_GE(b.height(), kTall) << what;
}

// Neighbours in a row, left to right, apart by the gap (or stacked clear of each other).
void expectApart(const rt::Clip* a, const rt::Clip* b, const std::string& what) {
  const auto ra = a->stageBounds();
  const auto rb = b->stageBounds();
  const double across = std::max(rb.x0 - ra.x1, ra.x0 - rb.x1);
  const double down = std::max(rb.y0 - ra.y1, ra.y0 - rb.y1);
  EXPECT_GE(std::max(across, down), kGap) << what;
}

TEST(PuzzleTouchSizes, EveryControlOpenerAndRewardOfTheShippedArtTakesAFinger) {
  std::string error;
  auto host = app::HeadlessHost::create(CLOCKMAKER_ASSET_DIR, std::nullopt, &error);
  ASSERT_TRUE(host) << error;
  rt::Runtime& rt = host->runtime();
  rt.root()->gotoAndStop("playpage");
  int checked = 0;
  for (const puzzles::PuzzleRow& row : puzzles::catalogue()) {
    if (!puzzles::kindBuilt(row.kind)) continue;
    const std::string name = "puz" + std::to_string(row.number);
    SCOPED_TRACE(name);
    rt.root()->gotoAndStop(std::string(state::roomByScene(row.scene)->label));
    rt::Clip* scene = rt.root()->child("scene");
    ASSERT_NE(scene, nullptr);
    scenes::SceneController* controller = scenes::controllerOf(*scene);
    rt::Clip* hotspot = controller->hotspot(row.closeup);
    ASSERT_NE(hotspot, nullptr);
    controller->m_fun1(*hotspot);  // opens the close-up as its hotspot does
    rt::Clip* closeup = controller->closeup(row.closeup);
    rt::Clip* puzzle = closeup->child(name);
    ASSERT_NE(puzzle, nullptr);

    expectFingerSized(puzzle->child(std::string(row.opener)), "opener");
    puzzle->gotoAndStop(row.frames.view);
    // Dials and buttons d1..dN stand in a row; tiles and nodes m1..m16 in rows of four.
    const bool grid = row.kind == puzzles::Kind::RotatingTiles || row.kind == puzzles::Kind::PathGrid;
    const std::string prefix = grid ? "m" : "d";
    const int controls = grid                                       ? 16
                         : row.kind == puzzles::Kind::PressSequence ? 2
                                                                    : static_cast<int>(row.faces.size());
    const auto control = [&](int i) { return puzzle->child(prefix + std::to_string(i)); };
    for (int i = 1; i <= controls; ++i) {
      const std::string d = prefix + std::to_string(i);
      expectFingerSized(control(i), d);
      if (i > 1) expectApart(control(i - 1), control(i), d);
      if (grid && i > 4) expectApart(control(i - 4), control(i), d + " and the one above");
      expectApart(control(i), puzzle->child("Down_btn"), d + " and Down_btn");
    }
    puzzle->gotoAndStop(row.frames.reward);
    for (const puzzles::Reward& r : row.rewards) expectFingerSized(puzzle->child(r.pt), r.pt);
    if (row.rewards.size() == 2) expectApart(puzzle->child("pt1"), puzzle->child("pt2"), "pt1 and pt2");
    ++checked;
    controller->endFun();
  }
  EXPECT_GT(checked, 0) << "no puzzle kind is built";
}

}  // namespace
}  // namespace puzzlestest
