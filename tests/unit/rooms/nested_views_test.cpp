// A deeper view covers what lies under it: when a lock's view or a zoom opens
// inside a close-up's view, no note or picture of that view is drawn over it,
// and once it is left the view takes every tap as it did before.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/headless_host.h"
#include "game/scenes/clip_state.h"
#include "game/scenes/scene_controller.h"
#include "game/state/rooms.h"
#include "runtime/controls.h"

namespace roomstest {
namespace {

// Presses and releases the control where a press reaches it; false when nothing of it is reached.
bool tapControl(rt::Runtime& rt, const rt::Clip& control) {
  for (const rt::LiveControl& c : rt::liveControls(rt))
    if (c.clip == &control) {
      const rt::Vec2 at = c.reach.centre();
      rt.pushPointer({rt::PointerEvent::Kind::Down, at});
      rt.pushPointer({rt::PointerEvent::Kind::Up, at});
      rt.processInput();
      return true;
    }
  return false;
}

// What each live control of the stage reaches, by its path.
std::map<std::string, int> reaches(rt::Runtime& rt) {
  std::map<std::string, int> out;
  for (const rt::LiveControl& c : rt::liveControls(rt, 4)) out[rt::clipPath(*c.clip)] = c.reachedCells();
  return out;
}

// The clips of the close-up's view drawn over `deeper` and overlapping it.
std::vector<std::string> drawnOver(const rt::Clip& closeup, const rt::Clip& top, const rt::Clip& deeper) {
  std::vector<std::string> out;
  const rt::Rect view = deeper.stageBounds();
  bool above = false;
  for (const auto& k : closeup.children()) {
    if (k.get() == &top) {
      above = true;
      continue;
    }
    if (!above || !k->visible || k->alpha <= 0) continue;
    const rt::Rect b = k->stageBounds();
    if (b.intersects(view)) out.push_back(rt::clipPath(*k) + " (" + k->className() + ")");
  }
  return out;
}

// The nested views of an open close-up: its puzzles and the targets with a zoom of their own.
struct Nested {
  rt::Clip* top;     // the child of the close-up that holds it
  rt::Clip* deeper;  // the clip whose frame 2 is the deeper view
  rt::Clip* opener;
};

std::vector<Nested> nestedViews(rt::Clip& closeup) {
  std::vector<Nested> out;
  for (const auto& k : closeup.children()) {
    std::vector<rt::Clip*> candidates{k.get()};
    for (const auto& g : k->children()) candidates.push_back(g.get());  // tgt9 in its container
    for (rt::Clip* c : candidates) {
      const bool puzzle = c->name().rfind("puz", 0) == 0;
      rt::Clip* opener = c->child("rc") ? c->child("rc") : (puzzle ? c->child("mc1") : nullptr);
      if (opener && opener->hasAnyHandler() && c->totalFrames() > 1) out.push_back({k.get(), c, opener});
    }
  }
  return out;
}

class NestedViews : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    host = app::HeadlessHost::create(CLOCKMAKER_ASSET_DIR, std::nullopt, &error);
    ASSERT_TRUE(host) << error;
  }
  scenes::SceneController* openCloseup(int scene, int k) {
    rt::Clip* root = host->runtime().root();
    root->gotoAndStop(std::string(state::kTitleLabel));
    host->game().myVar().TopCount = 0;
    host->game().myVar().HitClip = false;
    root->gotoAndStop(std::string(state::rooms()[static_cast<std::size_t>(scene - 1)].label));
    for (const char* cover : {"BlackTween", "BlackTween1"})
      if (rt::Clip* c = root->child(cover)) c->visible = false;
    scenes::SceneController* ctl =
        scenes::controllerOf(*root->child(std::string(state::kControllerInstance)));
    if (ctl) ctl->m_fun1(*ctl->hotspot(k));
    return ctl;
  }
  std::unique_ptr<app::HeadlessHost> host;
};

TEST_F(NestedViews, EveryLockAndZoomCoversItsCloseupsViewAndLeavesItAsItWas) {
  std::vector<std::string> faults;
  int seen = 0;
  for (const state::Room& room : state::rooms())
    for (int k = 1; k <= room.hotspots; ++k) {
      const std::size_t count = [&] {
        scenes::SceneController* ctl = openCloseup(room.scene, k);
        return ctl ? nestedViews(*ctl->closeup(k)).size() : 0u;
      }();
      for (std::size_t n = 0; n < count; ++n) {
        scenes::SceneController* ctl = openCloseup(room.scene, k);
        rt::Clip* closeup = ctl->closeup(k);
        const Nested v = nestedViews(*closeup)[n];
        const std::string where =
            std::string(room.label) + " m" + std::to_string(k) + " " + rt::clipPath(*v.deeper);
        rt::Runtime& rt = host->runtime();
        const auto before = reaches(rt);
        if (!tapControl(rt, *v.opener)) {
          faults.push_back(where + ": its opener takes no tap");
          continue;
        }
        ++seen;
        if (v.deeper->currentFrame() == 1) continue;  // it opens nothing (yet)
        for (const std::string& over : drawnOver(*closeup, *v.top, *v.deeper))
          faults.push_back(where + ": " + over + " is drawn over its view");
        rt::Clip* back = v.deeper->child("Down_btn");
        if (!back || !tapControl(rt, *back)) {
          faults.push_back(where + ": no way back from its view");
          continue;
        }
        rt.advanceMs(1000);
        const auto after = reaches(rt);
        for (const auto& [path, cells] : before) {
          const auto it = after.find(path);
          const int now = it == after.end() ? 0 : it->second;
          if (now != cells)
            faults.push_back(where + ": after it, " + path + " is reached at " + std::to_string(now) +
                             " points, not " + std::to_string(cells));
        }
      }
    }
  std::string all;
  for (const auto& f : faults) all += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << all;
  EXPECT_GE(seen, 13);
}

TEST_F(NestedViews, APlantedPageOverTheDeskDrawersLockIsNamed) {
  scenes::SceneController* ctl = openCloseup(4, 1);
  ASSERT_NE(ctl, nullptr);
  rt::Clip* closeup = ctl->closeup(1);
  const std::vector<Nested> views = nestedViews(*closeup);
  ASSERT_EQ(views.size(), 1u);
  ASSERT_TRUE(tapControl(host->runtime(), *views[0].opener));
  EXPECT_TRUE(drawnOver(*closeup, *views[0].top, *views[0].deeper).empty());
  // A page added to the close-up's view after the lock opened lies over it.
  rt::Clip* page = closeup->addChild("Clue_Mini26", "planted");
  ASSERT_NE(page, nullptr);
  page->x = 440;
  page->y = 240;
  const std::vector<std::string> over = drawnOver(*closeup, *views[0].top, *views[0].deeper);
  ASSERT_EQ(over.size(), 1u);
  EXPECT_EQ(over[0], "scene/m1/planted (Clue_Mini26)");
}

}  // namespace
}  // namespace roomstest
