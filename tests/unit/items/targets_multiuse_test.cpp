// The items used more than once and the targets that need several actions in
// order: the screwdriver's two screw panels (item 1), the knife's four cuts
// (item 12), the fuse box's four slots and its lever (items 4 and 5), the music
// box (38, 39, 40), the ceiling pulley (22, then a pull) and the wall lamp (a
// tap, then the bulb).
#include <string>
#include <vector>

#include "game/items/pickup.h"
#include "targets_fixture.h"

namespace targettest {
namespace {

class MultiUseTest : public TargetFixture {
 protected:
  // Uses the selected item on the target's child and lets its animation end
  // (the target found by name, since it may be made afresh).
  void useAndSettle(const std::string& target, const std::string& child = "mc1") {
    tap(part(target, child));
    ASSERT_TRUE(stepUntil([&] { return !locked(); }, 600)) << target << " stayed locked";
    rt().advanceMs(500);
  }
  std::vector<std::string> sounds() { return platform->audio().takePlayed(); }
  bool done(state::Flag f) { return state::isDone(v(), f); }
  int frameOf(const std::string& name) {
    rt::Clip* c = find(name);
    return c ? c->currentFrame() : -1;
  }
};

// Item 1 in either order: selected and visible again after the first use, no
// sound; it leaves the bar (with the "Button" sound) at the second.
TEST_F(MultiUseTest, TheScrewdriverStaysAfterItsFirstPanelAndLeavesAtTheSecondInEitherOrder) {
  for (const bool grilleFirst : {true, false}) {
    SCOPED_TRACE(grilleFirst ? "grille first" : "headboard first");
    startGame("targets_assets");
    root()->gotoAndStop("playpage");
    tap(named("play_btn"));
    tap(named("next_btn"));
    const std::string first = grilleFirst ? "tgt1a" : "tgt1b";
    const std::string second = grilleFirst ? "tgt1b" : "tgt1a";
    hold({1});
    select(1);
    sounds();
    tap(part(first, "mc1"));
    EXPECT_EQ(icon(1)->alpha, 0) << "hidden while the screws come out";
    EXPECT_TRUE(locked());
    ASSERT_TRUE(stepUntil([&] { return !locked(); }, 600));
    EXPECT_EQ(frameOf(first), grilleFirst ? 67 : 139)
        << "shows again and unlocks on the frame before the last";
    EXPECT_EQ(icon(1)->alpha, 1);
    EXPECT_TRUE(held(1));
    EXPECT_EQ(icon(1)->currentFrame(), 2) << "still selected";
    EXPECT_EQ(sounds(), std::vector<std::string>{});
    EXPECT_EQ(done(state::used(1)), grilleFirst);
    EXPECT_EQ(done(state::opened(16)), !grilleFirst);
    // The second panel, without selecting again.
    useAndSettle(second);
    EXPECT_FALSE(held(1));
    EXPECT_EQ(sounds(), std::vector<std::string>{"Button"});
    EXPECT_TRUE(done(state::used(1)));
    EXPECT_TRUE(done(state::opened(16)));
    EXPECT_EQ(frameOf("tgt1a"), 68);
    EXPECT_EQ(frameOf("tgt1b"), 140);
  }
}

// Each panel keeps to its own flag: made afresh after one use, the other still waits.
TEST_F(MultiUseTest, EachScrewPanelRestsOnItsOwnFlag) {
  v().openArr[16] = 0.0;
  reenter();
  EXPECT_EQ(frameOf("tgt1b"), 140);
  EXPECT_EQ(frameOf("tgt1a"), 1);
  EXPECT_TRUE(waiting(part("tgt1a", "mc1")));
}

// Item 12 on its four targets in several orders: it leaves at the fourth,
// whichever that is, with the only "Button"; the twine yields nothing.
TEST_F(MultiUseTest, TheKnifeLeavesAtItsFourthCutInAnyOrder) {
  const std::vector<std::vector<std::string>> orders = {
      {"tgt12a", "tgt12b", "tgt12c", "tgt12d"},
      {"tgt12d", "tgt12c", "tgt12b", "tgt12a"},
      {"tgt12c", "tgt12a", "tgt12d", "tgt12b"},
  };
  for (const auto& order : orders) {
    SCOPED_TRACE(order.front() + " first");
    startGame("targets_assets");
    root()->gotoAndStop("playpage");
    tap(named("play_btn"));
    tap(named("next_btn"));
    hold({12});
    select(12);
    sounds();
    for (std::size_t n = 0; n < order.size(); ++n) {
      useAndSettle(order[n]);
      const bool last = n + 1 == order.size();
      EXPECT_EQ(held(12), !last) << "after " << order[n];
      EXPECT_EQ(sounds(), last ? std::vector<std::string>{"Button"} : std::vector<std::string>{}) << order[n];
      if (!last) {
        EXPECT_EQ(icon(12)->currentFrame(), 2) << "still selected after " << order[n];
        EXPECT_EQ(icon(12)->alpha, 1);
      }
    }
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(flag(v().TshirtArr, k), 0) << k;
    EXPECT_EQ(flag(v().HitArr, 12), 1) << "the cuts' own flags stand in for it";
  }
}

TEST_F(MultiUseTest, TheTwineYieldsNothingAndUnlocksOnItsLastFrame) {
  hold({12});
  select(12);
  tap(part("tgt12c", "mc1"));
  std::vector<int> restoredOn;
  ASSERT_TRUE(stepUntil([&] {
    if (restoredOn.empty() && icon(12)->alpha == 1) restoredOn.push_back(frameOf("tgt12c"));
    return !locked();
  }));
  EXPECT_EQ(frameOf("tgt12c"), 40);
  EXPECT_EQ(restoredOn, std::vector<int>{39});
  EXPECT_EQ(part("tgt12c", "pt2"), nullptr);
  EXPECT_EQ(flag(v().TshirtArr, 3), 0);
  const std::vector<int> before(v().array.begin(), v().array.end());
  reenter();
  EXPECT_EQ(frameOf("tgt12c"), 40);
  EXPECT_EQ(std::vector<int>(v().array.begin(), v().array.end()), before);
}

// Another item on a knife target does nothing; the knife on a screw panel neither.
TEST_F(MultiUseTest, TheWrongItemLeavesAMultiUseTargetWaiting) {
  hold({12, 1});
  select(1);
  tap(part("tgt12b", "mc1"));
  EXPECT_FALSE(locked());
  EXPECT_EQ(flag(v().TshirtArr, 2), 1);
  select(12);
  tap(part("tgt1a", "mc1"));
  EXPECT_FALSE(locked());
  EXPECT_EQ(flag(v().HitArr, 1), 1);
  EXPECT_TRUE(held(1));
  EXPECT_TRUE(held(12));
}

class FuseBoxTest : public MultiUseTest {
 protected:
  void SetUp() override {
    MultiUseTest::SetUp();
    enter("f4");
    open(5);
  }
  rt::Clip* slot(int n) { return part("tgt4", "s" + std::to_string(n)); }
  // Taps slot n with item 4 selected, lets the slot's animation end and gives
  // the sounds of that use (not those of selecting the item).
  std::vector<std::string> fill(int n) {
    if (icon(4)->currentFrame() != 2) select(4);
    sounds();
    tap(slot(n));
    EXPECT_TRUE(locked()) << "s" << n;
    EXPECT_TRUE(stepUntil([&] { return !locked(); })) << "s" << n;
    return sounds();
  }
};

TEST_F(FuseBoxTest, AFilledSlotIgnoresTapsAndIsHiddenOnTheNextVisit) {
  hold({4});
  EXPECT_EQ(fill(6), std::vector<std::string>{});
  EXPECT_EQ(flag(v().TshirtArr, 6), 0);
  EXPECT_TRUE(held(4));
  EXPECT_EQ(icon(4)->currentFrame(), 2);
  EXPECT_EQ(icon(4)->alpha, 1);
  // The filled slot, tapped again with the item selected: nothing.
  ASSERT_TRUE(stepUntil([&] { return slot(6)->currentFrame() == 21; }));
  tap(slot(6));
  EXPECT_FALSE(locked());
  EXPECT_EQ(slot(6)->currentFrame(), 21);
  EXPECT_EQ(flag(v().TshirtArr, 5), 1);
  EXPECT_TRUE(held(4));
  // Next visit: the filled slot is hidden, the others armed.
  close(5);
  open(5);
  EXPECT_FALSE(slot(6)->visible);
  for (int n : {5, 7, 8}) {
    EXPECT_TRUE(slot(n)->visible) << n;
    EXPECT_TRUE(slot(n)->hasTap("mc1_fun1")) << n;
  }
}

TEST_F(FuseBoxTest, TheLeverGoesInOnlyAfterAllFourFusesAndOpensTheBackPanel) {
  hold({5, 4});
  // Item 5 on the fuse box before the fuses: no child takes it.
  select(5);
  for (int n : {5, 6, 7, 8}) tap(slot(n));
  EXPECT_EQ(find("tgt4")->currentFrame(), 1);
  EXPECT_EQ(part("tgt4", "mc1"), nullptr);
  EXPECT_EQ(flag(v().HitArr, 5), 1);
  for (int n = 5; n <= 8; ++n) EXPECT_EQ(flag(v().TshirtArr, n), 1);
  for (int n : {8, 5, 7}) {
    EXPECT_EQ(fill(n), std::vector<std::string>{}) << "s" << n;
    EXPECT_TRUE(held(4));
  }
  EXPECT_EQ(fill(6), std::vector<std::string>{"Button"});
  EXPECT_FALSE(held(4));
  // The fuse box plays on from frame 2 with input enabled, to frame 19.
  rt::Clip* box = find("tgt4");
  EXPECT_TRUE(box->isPlaying());
  bool lockedOnTheWay = false;
  ASSERT_TRUE(stepUntil([&] {
    lockedOnTheWay = lockedOnTheWay || locked();
    return find("tgt4")->currentFrame() == 19;
  }));
  EXPECT_FALSE(lockedOnTheWay) << "its animation runs with input enabled";
  EXPECT_EQ(find("tgt4")->currentLabel(), "a3");
  // Now the lever: no lock, no fade, straight to the finished frame.
  select(5);
  tap(part("tgt4", "mc1"));
  EXPECT_FALSE(locked());
  EXPECT_FALSE(held(5));
  EXPECT_EQ(flag(v().HitArr, 5), 0);
  EXPECT_EQ(find("tgt4")->currentFrame(), 20);
  tap(part("tgt4", "mc2"));
  EXPECT_EQ(m(5)->currentFrame(), 3);
  // Next time in, the lever waits on the finished frame again.
  close(5);
  EXPECT_EQ(m(5)->currentFrame(), 5) << "lever fitted";
  open(5);
  EXPECT_EQ(find("tgt4")->currentFrame(), 20);
  EXPECT_TRUE(part("tgt4", "mc2")->hasTap(items::kLeverHandler));
}

TEST_F(FuseBoxTest, WithAllFourFusesInItOpensOnTheLeverSocket) {
  close(5);
  for (int n = 5; n <= 8; ++n) v().TshirtArr[static_cast<std::size_t>(n)] = 0.0;
  open(5);
  EXPECT_EQ(find("tgt4")->currentFrame(), 19);
  EXPECT_TRUE(part("tgt4", "mc1")->hasTap(items::kSecondItemHandler));
  EXPECT_EQ(hcount1(find("tgt4")), 4);
}

// The music box resumes on each visit at the first part not yet fitted.
TEST_F(MultiUseTest, TheMusicBoxResumesAtTheFirstPartNotYetFitted) {
  struct Case {
    std::vector<int> used;
    int frame;
    const char* armed;
  };
  const std::vector<Case> cases = {
      {{}, 1, "mc1"},
      {{38}, 2, "mc2"},
      {{38, 39}, 14, "mc3"},
      {{38, 39, 40}, 21, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    for (int id : c.used) v().HitArr[static_cast<std::size_t>(id)] = 0.0;
    reenter();
    rt::Clip* box = find("tgt38");
    EXPECT_EQ(box->currentFrame(), c.frame);
    EXPECT_FALSE(box->isPlaying());
    if (c.armed) {
      EXPECT_TRUE(part("tgt38", c.armed)->buttonMode);
    } else {
      EXPECT_TRUE(part("tgt38", "pt2")->hasPress(items::pressHandler("pt2")));
    }
  }
}

TEST_F(MultiUseTest, TheMusicBoxTakesCrankCylinderAndCombInOrder) {
  hold({40, 39, 38});
  // A later part first does nothing: its child is not even there yet.
  select(39);
  EXPECT_EQ(part("tgt38", "mc2"), nullptr);
  tap(part("tgt38", "mc1"));
  EXPECT_EQ(flag(v().HitArr, 39), 1);
  select(38);
  tap(part("tgt38", "mc1"));
  EXPECT_TRUE(locked());
  ASSERT_TRUE(stepUntil([&] { return !locked(); }));
  EXPECT_EQ(frameOf("tgt38"), 2) << "the crank goes in with no animation";
  EXPECT_EQ(hcount1(find("tgt38")), 38);
  select(39);
  tap(part("tgt38", "mc2"));
  EXPECT_EQ(unlockFrame("tgt38"), 13);
  rt().stepFrame();
  EXPECT_EQ(frameOf("tgt38"), 14);
  EXPECT_EQ(find("tgt38")->currentLabel(), "a2");
  select(40);
  tap(part("tgt38", "mc3"));
  std::vector<int> seen;
  int unlockedOn = 0;
  ASSERT_TRUE(stepUntil([&] {
    const int f = frameOf("tgt38");
    if (seen.empty() || seen.back() != f) seen.push_back(f);
    if (!unlockedOn && !locked()) unlockedOn = f;
    return f == 21;
  }));
  // After the fade it plays on from a3 (frame 15): the cylinder's frames do not come again.
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen.front(), 14);
  EXPECT_GE(seen.at(1), 15);
  EXPECT_LE(seen.at(1), 16);
  EXPECT_EQ(unlockedOn, 20);
  EXPECT_FALSE(held(38) || held(39) || held(40));
  EXPECT_TRUE(part("tgt38", "pt2")->hasPress(items::pressHandler("pt2")));
}

TEST_F(MultiUseTest, ThePulleyTakesTheRopeThenAPull) {
  hold({22});
  // The pull is not there before the rope.
  EXPECT_EQ(part("tgt22", "mc2"), nullptr);
  select(22);
  useAndSettle("tgt22");
  EXPECT_EQ(frameOf("tgt22"), 2);
  EXPECT_FALSE(held(22));
  // The pull is a plain tap: no item needed; its animation locks from frame 3 to 25.
  tap(part("tgt22", "mc2"));
  EXPECT_TRUE(done(state::opened(7)));
  EXPECT_TRUE(locked());
  EXPECT_EQ(unlockFrame("tgt22"), 25);
  rt().stepFrame();
  EXPECT_EQ(frameOf("tgt22"), 26);
  EXPECT_TRUE(part("tgt22", "pt2")->hasPress(items::pressHandler("pt2")));
  reenter();
  EXPECT_EQ(frameOf("tgt22"), 26);
}

TEST_F(MultiUseTest, TheLampTakesAPlainTapThenTheBulb) {
  hold({14});
  select(14);
  // The bulb cannot go in while the shade is down.
  tap(part("lamp", "mc1"));
  EXPECT_EQ(frameOf("lamp"), 2) << "the tap lifts the shade, whatever is selected";
  EXPECT_TRUE(done(state::opened(15)));
  EXPECT_FALSE(locked());
  EXPECT_TRUE(held(14));
  EXPECT_FALSE(part("lamp", "hint")->visible) << "no hint before the bulb has been found";
  // Made afresh, it resumes with the shade up; the hint shows once item 11 is used.
  v().HitArr[11] = 0.0;
  reenter();
  EXPECT_EQ(frameOf("lamp"), 2);
  EXPECT_TRUE(part("lamp", "hint")->visible);
  EXPECT_EQ(icon(14)->currentFrame(), 2) << "the bulb is still selected";
  tap(part("lamp", "mc2"));
  EXPECT_FALSE(held(14));
  EXPECT_EQ(unlockFrame("lamp"), 41);
  rt().stepFrame();
  EXPECT_EQ(frameOf("lamp"), 42);
  reenter();
  EXPECT_EQ(frameOf("lamp"), 42);
}

}  // namespace
}  // namespace targettest
