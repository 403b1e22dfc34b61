// The targets that differ from the plain shape: the two that make a hotspot of
// the parlour live (the hatch bolt, item 2; the bookcase, its own close-up,
// item 19), the wardrobe's keyhole (item 15), and the telescope with its own zoom
// (item 18).
#include <algorithm>
#include <string>
#include <vector>

#include "game/items/pickup.h"
#include "game/items/target_steps.h"
#include "game/scenes/clip_state.h"
#include "game/scenes/scene_controller.h"
#include "targets_fixture.h"

namespace targettest {
namespace {

using VariantTargetTest = TargetFixture;

TEST_F(VariantTargetTest, TheHatchBoltMakesHotspotTwoLiveAtTheTap) {
  enter("f2");
  ASSERT_FALSE(live(v().MArr3, 2));
  EXPECT_EQ(d(2)->currentFrame(), 2);
  hold({2});
  select(2);
  tap(part("tgt2", "mc1"));
  // Live at once, before the fade has ended.
  EXPECT_TRUE(live(v().MArr3, 2));
  EXPECT_EQ(d(2)->currentFrame(), 1);
  EXPECT_TRUE(d(2)->hasTap(scenes::kHotspotHandler));
  EXPECT_LT(part("tgt2", "d2")->alpha, 1);
  EXPECT_TRUE(locked());
  EXPECT_EQ(unlockFrame("tgt2"), 9);
  // Frame 10: the hatch opens, the bolt's close-up shows its frame 3.
  rt().stepFrame();
  EXPECT_EQ(m(2)->currentFrame(), 3);
  EXPECT_EQ(find("tgt2"), nullptr);
  EXPECT_FALSE(locked());
  // The new hotspot opens the hatch; closed again it shows the open hatch.
  open(2);
  EXPECT_EQ(m(2)->currentFrame(), 2);
  close(2);
  EXPECT_EQ(m(2)->currentFrame(), 3);
}

TEST_F(VariantTargetTest, TheOpenHatchShowsTheOpenBoxOnceItsLidIsOpen) {
  v().HitArr[2] = 0.0;
  v().openArr[6] = 0.0;
  enter("f2");
  EXPECT_EQ(m(2)->currentFrame(), 4);
}

TEST_F(VariantTargetTest, TheBookcaseIsItsOwnTargetAndMakesHotspotFiveLive) {
  enter("f2");
  rt::Clip* bookcase = m(5);
  rt::Clip* slot = bookcase->child("mc1");
  ASSERT_NE(bookcase->as<scenes::CloseupState>(), nullptr) << "still a close-up to its controller";
  EXPECT_EQ(hcount1(bookcase), 19);
  EXPECT_TRUE(waiting(slot));
  EXPECT_EQ(bookcase->child("d2")->alpha, 0);
  hold({19});
  select(19);
  tap(slot);
  EXPECT_EQ(flag(v().HitArr, 19), 0);
  EXPECT_TRUE(live(v().MArr3, 5));
  EXPECT_TRUE(d(5)->hasTap(scenes::kHotspotHandler));
  EXPECT_TRUE(locked());
  EXPECT_EQ(bookcase->currentFrame(), 1);
  // After the fade it plays on from frame 3 (its open view, frame 2, never
  // shows), unlocks on frame 8 and rests on frame 9.
  std::vector<int> seen;
  int unlockedOn = 0;
  ASSERT_TRUE(stepUntil([&] {
    const int f = bookcase->currentFrame();
    if (seen.empty() || seen.back() != f) seen.push_back(f);
    if (!unlockedOn && !locked()) unlockedOn = f;
    return f == 9;
  }));
  EXPECT_EQ(std::count(seen.begin(), seen.end(), 2), 0);
  EXPECT_EQ(seen.front(), 1);
  EXPECT_EQ(unlockedOn, 8);
  rt().advanceMs(500);
  EXPECT_EQ(bookcase->currentFrame(), 9);
  EXPECT_FALSE(bookcase->isPlaying());
  // The compartment opens on its hotspot and closes back to the open bookcase.
  open(5);
  EXPECT_EQ(m(5)->currentFrame(), 2);
  EXPECT_NE(find("tgt43"), nullptr);
  close(5);
  EXPECT_EQ(m(5)->currentFrame(), 9);
  reenter();
  EXPECT_EQ(m(5)->currentFrame(), 9);
}

// The bird in the bookcase's compartment: a target inside a target; taking its
// crank retires hotspot 5 of the scene.
TEST_F(VariantTargetTest, TheBirdInTheCompartmentGivesTheCrankAndRetiresHotspotFive) {
  v().HitArr[19] = 0.0;
  v().MArr3.push_back(5.0);
  enter("f2");
  open(5);
  hold({43});
  select(43);
  tap(part("tgt43", "mc1"));
  ASSERT_TRUE(stepUntil([&] { return find("tgt43")->currentFrame() == 31; }));
  EXPECT_FALSE(locked());
  rt::Clip* crank = part("tgt43", "pt2");
  ASSERT_TRUE(crank->hasPress(items::pressHandler("pt2")));
  tap(crank);
  rt().advanceMs(600);
  EXPECT_EQ(flag(v().ObjArr, 38), 0);
  EXPECT_FALSE(live(v().MArr3, 5));
}

TEST_F(VariantTargetTest, TheWardrobeKeySendsTheWardrobeToFrameFourForGood) {
  enter("f5");
  hold({15});
  select(15);
  tap(part("tgt15", "mc1"));
  EXPECT_FALSE(held(15));
  EXPECT_EQ(icon(15)->currentFrame(), 1);
  EXPECT_TRUE(locked());
  rt().advanceMs(150);
  EXPECT_TRUE(locked());
  EXPECT_EQ(m(5)->currentFrame(), 1);
  // The fade is the whole use: it unlocks, the key turns, the wardrobe opens.
  ASSERT_TRUE(stepUntil([&] { return !locked(); }, 20));
  EXPECT_EQ(m(5)->currentFrame(), 4);
  EXPECT_EQ(find("tgt15"), nullptr);
  // Every later visit, and every close of its close-up, shows it open.
  reenter();
  EXPECT_EQ(m(5)->currentFrame(), 4);
  open(5);
  EXPECT_EQ(m(5)->currentFrame(), 2);
  close(5);
  EXPECT_EQ(m(5)->currentFrame(), 4);
}

class TelescopeTest : public TargetFixture {
 protected:
  void SetUp() override {
    TargetFixture::SetUp();
    enter("f3");
    open(3);
  }
  rt::Clip* scope() { return find("tgt18"); }
  rt::Clip* ownBack() { return part("tgt18", "Down_btn"); }
  rt::Clip* closeupBack() { return m(3)->child("Down_btn"); }
};

TEST_F(TelescopeTest, ItsEyepieceZoomsInAndItsOwnBackButtonZoomsOut) {
  EXPECT_EQ(scope()->currentFrame(), 1);
  EXPECT_EQ(part("tgt18", "d1")->alpha, 0);
  tap(part("tgt18", "rc"));
  EXPECT_EQ(scope()->currentFrame(), 2);
  EXPECT_FALSE(closeupBack()->visible);
  EXPECT_EQ(hcount1(scope()), 18);
  EXPECT_TRUE(waiting(part("tgt18", "mc1")));
  EXPECT_EQ(part("tgt18", "d2")->alpha, 0);
  EXPECT_TRUE(ownBack()->hasTap(items::kZoomOutHandler));
  tap(ownBack());
  EXPECT_EQ(scope()->currentFrame(), 1);
  EXPECT_TRUE(closeupBack()->visible);
  EXPECT_EQ(v().TopCount, 3) << "only the zoom closed, not the close-up";
}

TEST_F(TelescopeTest, TheLensIsUsedInTheZoomedViewAndShowsInTheSmallViewAfterwards) {
  tap(part("tgt18", "rc"));
  hold({18});
  select(18);
  tap(part("tgt18", "mc1"));
  EXPECT_EQ(flag(v().HitArr, 18), 0);
  EXPECT_TRUE(locked());
  // After the fade the lens goes in, from frame 3 on; frame 19 unlocks.
  ASSERT_TRUE(stepUntil([&] { return scope()->currentFrame() != 2; }, 20));
  EXPECT_TRUE(scope()->isPlaying());
  EXPECT_EQ(part("tgt18", "d2")->alpha, 1);
  EXPECT_EQ(unlockFrame("tgt18"), 19);
  rt().stepFrame();
  EXPECT_EQ(scope()->currentFrame(), 20);
  EXPECT_FALSE(scope()->isPlaying());
  // Back to the small view, which now shows the lens in place.
  tap(ownBack());
  EXPECT_EQ(scope()->currentFrame(), 1);
  EXPECT_EQ(part("tgt18", "d1")->alpha, 1);
  EXPECT_TRUE(closeupBack()->visible);
  // Zooming in again goes straight to the finished view.
  tap(part("tgt18", "rc"));
  EXPECT_EQ(scope()->currentFrame(), 20);
  EXPECT_FALSE(locked());
  tap(ownBack());
  EXPECT_EQ(scope()->currentFrame(), 1);
}

}  // namespace
}  // namespace targettest
