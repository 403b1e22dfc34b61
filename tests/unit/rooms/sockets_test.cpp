// Items are taken where they are drawn to go: every socket or mount drawn for a
// target lies inside the part of the stage where a press reaches that target.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/headless_host.h"
#include "game/scenes/clip_state.h"
#include "game/scenes/scene_controller.h"
#include "game/state/rooms.h"
#include "runtime/controls.h"

namespace roomstest {
namespace {

// A socket drawn in the holder's own shapes for one of its targets.
struct DrawnSocket {
  const char* target;
  rt::Rect local;  // in the holder's coordinates
};

// A target and the pictures drawn for the items it takes, in one close-up's open view.
struct Sockets {
  int scene, closeup;
  const char* holder;                 // the clip in the open view that draws them and holds the target
  const char* target;                 // the control that takes the items, a child of the holder
  std::vector<const char*> pictures;  // classes of the drawn sockets, children of the holder
  const char* what;
  std::vector<DrawnSocket> drawn = {};  // sockets the holder draws itself
};

const std::vector<Sockets>& sockets() {
  static const std::vector<Sockets> table = {
      {3,
       4,
       "puz10",
       "mc1",
       {"PuzAstroMountSun", "PuzAstroMountMoon", "PuzAstroMountComet", "PuzAstroMountPlanet"},
       "the astronomical clock's four corner mounts take the discs"},
      {3, 1, "puz7", "mc1", {"S3_GearSocket"}, "the clock-safe's four gear sockets take the gears"},
      {5,
       5,
       "tgt4",
       "s5",
       {},
       "the fuse box's four slots take the fuses",
       {{"s5", rt::Rect::fromXYWH(-127, -116, 44, 92)},
        {"s6", rt::Rect::fromXYWH(-57, -116, 44, 92)},
        {"s7", rt::Rect::fromXYWH(13, -116, 44, 92)},
        {"s8", rt::Rect::fromXYWH(83, -116, 44, 92)}}},
  };
  return table;
}

// The clip that a press at p acts on: the nearest holding a handler.
const rt::Clip* actedOn(rt::Runtime& rt, rt::Vec2 p) {
  for (const rt::Clip* c = rt.hitTarget(p); c; c = c->parent())
    if (c->hasAnyHandler()) return c;
  return nullptr;
}

// The points of a stage rectangle (a few pixels in from its edge) that do not reach `target`.
int outside(rt::Runtime& rt, const rt::Rect& picture, const rt::Clip& target) {
  const rt::Rect b = picture.inflated(-3);
  int missed = 0;
  for (double y = b.y0; y <= b.y1; y += 2)
    for (double x = b.x0; x <= b.x1; x += 2)
      if (actedOn(rt, {x, y}) != &target) ++missed;
  return missed;
}

class TargetSockets : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    host = app::HeadlessHost::create(CLOCKMAKER_ASSET_DIR, std::nullopt, &error);
    ASSERT_TRUE(host) << error;
  }
  // The open view of close-up k of a room, its clip `holder` found in it.
  rt::Clip* open(int scene, int k, const std::string& holder) {
    rt::Clip* root = host->runtime().root();
    root->gotoAndStop(std::string(state::kTitleLabel));
    host->game().myVar().TopCount = 0;
    host->game().myVar().HitClip = false;
    root->gotoAndStop(std::string(state::rooms()[static_cast<std::size_t>(scene - 1)].label));
    for (const char* cover : {"BlackTween", "BlackTween1"})
      if (rt::Clip* c = root->child(cover)) c->visible = false;
    scenes::SceneController* ctl =
        scenes::controllerOf(*root->child(std::string(state::kControllerInstance)));
    if (!ctl) return nullptr;
    ctl->m_fun1(*ctl->hotspot(k));
    return ctl->closeup(k)->find(holder);
  }
  std::unique_ptr<app::HeadlessHost> host;
};

TEST_F(TargetSockets, EveryDrawnSocketTakesTheTapOfItsTarget) {
  for (const Sockets& row : sockets()) {
    SCOPED_TRACE(row.what);
    rt::Clip* holder = open(row.scene, row.closeup, row.holder);
    ASSERT_NE(holder, nullptr);
    // A puzzle's sockets show once its view is zoomed in (its frame 2).
    if (holder->totalFrames() > 1 && holder->child(row.target) == nullptr) holder->gotoAndStop(2);
    rt::Clip* target = holder->child(row.target);
    ASSERT_NE(target, nullptr) << row.target;
    int drawn = 0;
    for (const auto& k : holder->children())
      for (const char* cls : row.pictures) {
        if (k->className() != cls || k.get() == target) continue;
        ++drawn;
        EXPECT_EQ(outside(host->runtime(), k->stageBounds(), *target), 0)
            << k->className() << " at (" << k->x << ", " << k->y << ") does not all take "
            << rt::clipPath(*target);
      }
    for (const DrawnSocket& d : row.drawn) {
      rt::Clip* slot = holder->child(d.target);
      ASSERT_NE(slot, nullptr) << d.target;
      ++drawn;
      EXPECT_EQ(outside(host->runtime(), holder->stageTransform().apply(d.local), *slot), 0)
          << "the socket drawn for " << rt::clipPath(*slot) << " does not all take its tap";
    }
    EXPECT_GT(drawn, 0) << "no drawn socket found";
  }
}

TEST_F(TargetSockets, APlantedMountOutsideTheClockFaceIsFound) {
  rt::Clip* puz = open(3, 4, "puz10");
  ASSERT_NE(puz, nullptr);
  puz->gotoAndStop(2);
  rt::Clip* face = puz->child("mc1");
  rt::Clip* mount = puz->find("PuzAstroMountSun");
  ASSERT_NE(face, nullptr);
  ASSERT_NE(mount, nullptr);
  EXPECT_EQ(outside(host->runtime(), mount->stageBounds(), *face), 0);
  // The fault the mounts had: only the dial in the middle takes the disc.
  face->scaleX = face->scaleY = 0.45;
  EXPECT_GT(outside(host->runtime(), mount->stageBounds(), *face), 500);
}

}  // namespace
}  // namespace roomstest
