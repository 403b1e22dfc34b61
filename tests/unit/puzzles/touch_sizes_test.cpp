// The shipped puzzle art is made for a finger on a phone in landscape, where a
// stage pixel is about 1.05 CSS px across but only 0.81 down: every control of
// a puzzle view, every opener and every reward picture takes taps over at least
// 52 x 56 stage px, with 8 px between neighbours (what draws inside a control
// but takes no taps, such as the tea trolley's sensors, is left out).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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

// Where a clip takes taps, on the stage: its hit area, or what it and the
// children that take taps draw (decorations and sensors left out).
rt::Rect touchBounds(const rt::Clip& c) {
  if (c.cls().hitArea) return c.stageTransform().apply(*c.cls().hitArea);
  std::vector<rt::Clip*> hidden;
  std::function<void(const rt::Clip&)> hide = [&](const rt::Clip& p) {
    for (const auto& k : p.children()) {
      if (!k->visible) continue;
      if (!k->mouseEnabled) {
        k->visible = false;
        hidden.push_back(k.get());
      } else {
        hide(*k);
      }
    }
  };
  hide(c);
  rt::Rect b = c.stageBounds();
  for (rt::Clip* k : hidden) k->visible = true;
  return b.empty() ? c.stageBounds() : b;
}

void expectFingerSized(const rt::Clip* c, const std::string& what) {
  ASSERT_NE(c, nullptr) << what;
  const auto b = touchBounds(*c);
  EXPECT_GE(b.width(), kWide) << what;
  EXPECT_GE(b.height(), kTall) << what;
}

// Neighbours apart by the gap, across or down.
void expectApart(const rt::Clip* a, const rt::Clip* b, const std::string& what) {
  ASSERT_NE(a, nullptr) << what;
  ASSERT_NE(b, nullptr) << what;
  const auto ra = touchBounds(*a);
  const auto rb = touchBounds(*b);
  const double across = std::max(rb.x0 - ra.x1, ra.x0 - rb.x1);
  const double down = std::max(rb.y0 - ra.y1, ra.y0 - rb.y1);
  EXPECT_GE(std::max(across, down), kGap) << what;
}

// A clip inside the puzzle by a path of instance names ("rot/m1").
rt::Clip* at(rt::Clip* puzzle, const std::string& path) {
  rt::Clip* c = puzzle;
  std::size_t from = 0;
  while (c && from <= path.size()) {
    const std::size_t slash = path.find('/', from);
    const std::size_t to = slash == std::string::npos ? path.size() : slash;
    c = c->child(path.substr(from, to - from));
    from = to + 1;
  }
  return c;
}

// The controls a finger taps on one frame of a puzzle; each apart from every
// other and from the puzzle's Down_btn.
struct Controls {
  int frame;
  std::vector<std::string> names;
};

std::vector<Controls> controlsOf(const puzzles::PuzzleRow& row) {
  auto numbered = [](const char* prefix, int n) {
    std::vector<std::string> out;
    for (int i = 1; i <= n; ++i) out.push_back(prefix + std::to_string(i));
    return out;
  };
  switch (row.kind) {
    case puzzles::Kind::PressSequence:
      return {{row.frames.view, numbered("d", 2)}};
    case puzzles::Kind::TurntableSwap: {
      std::vector<std::string> names = numbered("m", 4);
      for (const char* c : {"rot/m1", "rot/m2", "but1"}) names.push_back(c);
      return {{row.frames.view, names}};
    }
    case puzzles::Kind::SocketsAndWheels:
      return {{2, {"mc1"}}, {row.frames.view, numbered("r", 2)}};
    case puzzles::Kind::SocketsAndDials:
      return {{2, {"mc1"}}, {row.frames.view, numbered("d", static_cast<int>(row.faces.size()))}};
    case puzzles::Kind::RotatingTiles:
    case puzzles::Kind::PathGrid:
      return {{row.frames.view, numbered("m", 16)}};  // rows of four
    default:
      return {{row.frames.view, numbered("d", static_cast<int>(row.faces.size()))}};
  }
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
    for (const Controls& group : controlsOf(row)) {
      puzzle->gotoAndStop(group.frame);
      for (std::size_t i = 0; i < group.names.size(); ++i) {
        const std::string& control = group.names[i];
        expectFingerSized(at(puzzle, control), control);
        for (std::size_t j = 0; j < i; ++j)
          expectApart(at(puzzle, group.names[j]), at(puzzle, control), group.names[j] + " and " + control);
        expectApart(at(puzzle, control), puzzle->child("Down_btn"), control + " and Down_btn");
      }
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
