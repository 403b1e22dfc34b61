// Every control a player can act on has a name from the game's tables: in
// each room as a new game shows it, and in each close-up's open view.
#include "game/shell/control_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/headless_host.h"
#include "game/state/rooms.h"
#include "runtime/controls.h"

namespace {

// The names of the live controls now; a control named only by its clip (no
// row covers it) is reported.
void expectNamed(rt::Runtime& rt, const std::string& where, std::set<std::string>& seen) {
  const auto live = rt::liveControls(rt, 4);
  EXPECT_FALSE(live.empty()) << where << ": nothing to act on";
  for (const rt::LiveControl& c : live) {
    const std::string name = shell::controlName(*c.clip);
    EXPECT_NE(name, "a control") << where << ": " << rt::clipPath(*c.clip);
    EXPECT_NE(name, c.clip->name()) << where << ": " << rt::clipPath(*c.clip) << " has no row to name it";
    seen.insert(name);
  }
}

TEST(ControlNames, EveryLiveControlOfEveryRoomAndOpenViewIsNamed) {
  std::string error;
  auto host = app::HeadlessHost::create(CLOCKMAKER_ASSET_DIR, std::nullopt, &error);
  ASSERT_TRUE(host) << error;
  rt::Runtime& rt = host->runtime();
  std::set<std::string> seen;
  for (const state::Room& room : state::rooms()) {
    rt.root()->gotoAndStop(std::string(room.label));
    rt.advanceMs(100);
    expectNamed(rt, std::string(room.what), seen);
    rt::Clip* controller = rt.root()->child(std::string(state::kControllerInstance));
    ASSERT_NE(controller, nullptr) << room.what;
    for (int k = 1; k <= room.hotspots; ++k) {
      rt::Clip* m = controller->child("m" + std::to_string(k));
      if (!m) continue;
      m->gotoAndStop(2);
      rt.advanceMs(100);
      expectNamed(rt, std::string(room.what) + ", close-up m" + std::to_string(k), seen);
      m->gotoAndStop(1);
    }
  }
  // The names tell the places apart: far more names than rooms.
  EXPECT_GT(seen.size(), 60u);
}

}  // namespace
