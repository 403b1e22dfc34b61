// Close-ups: the finished-frame rule, the open view's extras, the frames a clip
// inside sends them to, the clock's animation and the end sequence.
#include <functional>
#include <string>
#include <vector>

#include "game/shell/ads.h"
#include "scene_fixture.h"

namespace scenetest {
namespace {

using Prepare = std::function<void(state::MyVar&)>;

// Marks the items as used by setting their HitArr entries to 0.0. The ids serve directly as
// indices and are not checked here.
void use(state::MyVar& v, std::initializer_list<int> items) {
  for (int id : items) v.HitArr[static_cast<std::size_t>(id)] = 0.0;
}

class CloseupTest : public SceneFixture {
 protected:
  // Steps frame ticks until the clip reaches `frame` (at most `limit` ticks).
  void playTo(rt::Clip* c, int frame, int limit = 200) {
    for (int n = 0; n < limit && c->currentFrame() != frame && !c->destroyed(); ++n) rt().stepFrame();
    ASSERT_EQ(c->currentFrame(), frame);
  }
};

TEST_F(CloseupTest, FrameOneShowsTheClosedAppearanceFromTheState) {
  struct Case {
    const char* what;
    const char* scene;
    int k;
    Prepare prepare;
    int frame;
  };
  // Conditions build on one another: the disc puzzle counts only once items 23, 24, 25 and 3 are
  // all used, and the lever, item 5, only once the four fuses are in. A later condition met alone
  // leaves the close-up on frame 1.
  const std::vector<Case> cases = {
      {"no flag yet", "f2", 1, [](state::MyVar&) {}, 1},
      {"puzzle solved", "f2", 1, [](state::MyVar& v) { v.PuzzleArr[1] = std::string("Done"); }, 3},
      {"last frame", "f2", 6, [](state::MyVar& v) { v.openArr[8] = 0.0; }, 3},
      {"the bookcase's item", "f2", 5, [](state::MyVar& v) { use(v, {19}); }, 9},
      {"three of four discs", "f1", 3,
       [](state::MyVar& v) {
         use(v, {23, 24, 25});
       },
       1},
      {"all four discs", "f1", 3,
       [](state::MyVar& v) {
         use(v, {23, 24, 25, 3});
       },
       3},
      {"discs and puzzle", "f1", 3,
       [](state::MyVar& v) {
         use(v, {23, 24, 25, 3});
         v.PuzzleArr[10] = std::string("Done");
       },
       4},
      {"puzzle without discs", "f1", 3, [](state::MyVar& v) { v.PuzzleArr[10] = std::string("Done"); }, 1},
      {"four fuses", "f2", 4,
       [](state::MyVar& v) { v.TshirtArr[5] = v.TshirtArr[6] = v.TshirtArr[7] = v.TshirtArr[8] = 0.0; }, 4},
      {"fuses and lever", "f2", 4,
       [](state::MyVar& v) {
         v.TshirtArr[5] = v.TshirtArr[6] = v.TshirtArr[7] = v.TshirtArr[8] = 0.0;
         use(v, {5});
       },
       5},
      {"lever alone", "f2", 4, [](state::MyVar& v) { use(v, {5}); }, 1},
      {"hatch: no condition of its own", "f1", 5, [](state::MyVar& v) { v.openArr[6] = 0.0; }, 1},
      {"music box cylinder", "f1", 6, [](state::MyVar& v) { use(v, {39}); }, 3},
      {"cabinet door open: last frame", "f1", 2, [](state::MyVar& v) { v.openArr[9] = 0.0; }, 4},
      {"clock with its pendulum", "f1", 4, [](state::MyVar& v) { use(v, {9}); }, 26},
  };
  for (const Case& c : cases) {
    start();
    // The state has to be ready before the scene is entered, because the closed frame is chosen on
    // entry.
    c.prepare(v());
    enter(c.scene);
    EXPECT_EQ(m(c.k)->currentFrame(), c.frame) << c.what;
    EXPECT_FALSE(m(c.k)->isPlaying()) << c.what;
  }
}

TEST_F(CloseupTest, FinishedFrameHidesTheItemsAlreadyTaken) {
  struct Case {
    std::vector<int> taken;
    bool pt1, pt2;
  };
  // Symbol7_82: pt1 is item 3, pt2 item 1. A used-up item stays hidden too.
  for (const Case& c :
       {Case{{}, true, true}, Case{{3}, false, true}, Case{{1}, true, false}, Case{{1, 3}, false, false}}) {
    start();
    v().PuzzleArr[1] = std::string("Done");
    for (int id : c.taken) v().ObjArr[static_cast<std::size_t>(id)] = 0.0;
    // Item 1 is marked used in all four cases, yet pt2 shows in two of them: what hides a picture
    // here is the 0.0 in ObjArr, not the one in HitArr.
    use(v(), {1});
    enter("f2");
    ASSERT_EQ(m(1)->currentFrame(), 3);
    EXPECT_EQ(m(1)->child("pt1")->visible, c.pt1) << c.taken.size();
    EXPECT_EQ(m(1)->child("pt2")->visible, c.pt2) << c.taken.size();
  }
}

TEST_F(CloseupTest, SecondStageShowsItsPictureUntilTaken) {
  use(v(), {23, 24, 25, 3});
  v().PuzzleArr[10] = std::string("Done");
  enter("f1");
  ASSERT_EQ(m(3)->currentFrame(), 4);
  EXPECT_TRUE(m(3)->child("pt2")->visible);
  v().ObjArr[4] = 0.0;
  // The picture's visibility is settled when the scene is built, so the change in ObjArr shows
  // after entering again.
  reenter();
  EXPECT_FALSE(m(3)->child("pt2")->visible);
}

TEST_F(CloseupTest, MusicBoxShowsItsCrankOnceFitted) {
  enter("f1");
  EXPECT_FALSE(m(6)->child("d1")->visible);
  // Item 38 changes what frame 1 shows without moving the close-up on; item 39 is the one that
  // leads to frame 3.
  use(v(), {38});
  reenter();
  EXPECT_EQ(m(6)->currentFrame(), 1);
  EXPECT_TRUE(m(6)->child("d1")->visible);
}

TEST_F(CloseupTest, OpeningTheClosetAndTheDrawerSetsTheirFlags) {
  enter("f1");
  // A flag that is still closed holds its own index, here 2.0, and opening sets it to 0.0.
  EXPECT_EQ(v().openArr[2], state::Elem{2.0});
  tap(d(1));  // Symbol122_96
  EXPECT_EQ(v().openArr[2], state::Elem{0.0});
}

TEST_F(CloseupTest, SpiceCabinetOpensOnItsInnerViewOnceTheDoorIsOpen) {
  enter("f1");
  tap(d(2));
  EXPECT_EQ(m(2)->currentFrame(), 2);
  // With the door still shut, opening the cabinet leaves this flag alone; it is cleared below,
  // when the cabinet opens on frame 3.
  EXPECT_EQ(v().openArr[11], state::Elem{11.0});
  tapDown(2);

  v().openArr[9] = 0.0;
  tap(d(2));
  EXPECT_EQ(m(2)->currentFrame(), 3);
  EXPECT_EQ(v().openArr[11], state::Elem{0.0});
  // The Down button of frame 2 is still the way back on frame 3.
  tapDown(2);
  EXPECT_EQ(v().TopCount, 0);
  // With openArr[9] at 0.0 the closed cabinet rests on its last frame and no longer on frame 1.
  EXPECT_EQ(m(2)->currentFrame(), 4);
}

TEST_F(CloseupTest, WardrobeOpensOnTheOpenBoxOnceItsPuzzleIsSolved) {
  enter("f2");
  v().MArr3.push_back(2.0);
  reenter();
  tap(d(2));
  EXPECT_EQ(m(2)->currentFrame(), 2);
  tapDown(2);
  // The scene is not entered again after this, so the puzzle's state has to be read at the tap
  // that opens the wardrobe.
  v().PuzzleArr[13] = std::string("Done");
  tap(d(2));
  EXPECT_EQ(m(2)->currentFrame(), 3);
}

TEST_F(CloseupTest, HatchSentToFrameThreeMovesOnOnceTheBoxIsOpen) {
  enter("f1");
  // The bolt inside sends its close-up to frame 3 after its use.
  m(5)->gotoAndStop(3);
  EXPECT_EQ(m(5)->currentFrame(), 3);
  v().openArr[6] = 0.0;
  // The close-up already stands on frame 3. The jump must run that frame's script again, which now
  // finds openArr[6] at 0.0 and moves on to frame 4 within this call.
  m(5)->gotoAndStop(3);
  EXPECT_EQ(m(5)->currentFrame(), 4);
  EXPECT_TRUE(m(5)->child("pt1")->visible);
  v().BlackArr[1] = 0.0;
  // Passing through frame 3 again makes the close-up decide anew whether pt1 shows, now with
  // BlackArr[1] at 0.0.
  m(5)->gotoAndStop(3);
  EXPECT_FALSE(m(5)->child("pt1")->visible);
}

TEST_F(CloseupTest, ClockPlaysOnAfterEndFun1AndEndsTheLockAtFrame25) {
  enter("f1");
  tap(d(4));
  // What the pendulum hook inside does after item 9 is used.
  use(v(), {9});
  // Locks the input; the lock has to outlast endFun1 and hold until the animation reaches frame
  // 25.
  ads().DisabledFunc();
  scenes::controllerOf(*m(4))->endFun1();
  // This comes after endFun1, which closes the view and shows the arrows again but leaves the
  // playhead to its caller.
  m(4)->gotoAndPlay(3);
  EXPECT_EQ(v().TopCount, 0);
  EXPECT_FALSE(v().HitClip);
  EXPECT_TRUE(named("Right_btn")->visible);
  // endFun1 does not send the close-up back to frame 1.
  EXPECT_EQ(m(4)->currentFrame(), 3);
  EXPECT_TRUE(m(4)->isPlaying());
  // Checks the lock after each tick up to frame 24, so a release even one frame early fails here.
  while (m(4)->currentFrame() < 24) {
    rt().stepFrame();
    ASSERT_TRUE(ads().inputLocked()) << m(4)->currentFrame();
  }
  rt().stepFrame();
  EXPECT_EQ(m(4)->currentFrame(), 25);
  EXPECT_FALSE(ads().inputLocked());
  rt().stepFrame();
  // The first of these ticks reaches frame 26; the second shows that the clock stays there.
  rt().stepFrame();
  EXPECT_EQ(m(4)->currentFrame(), 26);
  EXPECT_FALSE(m(4)->isPlaying());
  // The gem plate behind the open top door is there, and seen.
  EXPECT_EQ(v().openArr[5], state::Elem{0.0});
}

TEST_F(CloseupTest, FrontDoorPlaysTheEndSequenceToTheEndScreen) {
  enter("f2");
  tap(d(3));
  use(v(), {20});
  // Unlike the clock's test, this one does not lock the input itself: the lock checked below has
  // to come from the door's own frames.
  scenes::controllerOf(*m(3))->endFun1();
  m(3)->gotoAndPlay(3);
  // Frame 3: input locked, the arrows gone (endFun1 had shown them).
  EXPECT_TRUE(ads().inputLocked());
  EXPECT_FALSE(named("Right_btn")->visible);
  EXPECT_FALSE(named("Left_btn")->visible);
  // The door is destroyed when the root leaves f2, so a ref is kept that can still be asked about
  // it afterwards.
  rt::ClipRef door = m(3)->ref();
  // The limit of 200 ticks ends the loop if the sequence never leaves f2; the label check below
  // then fails.
  for (int n = 0; n < 200 && root()->currentLabel() == "f2"; ++n) {
    ASSERT_TRUE(ads().inputLocked());
    rt().stepFrame();
  }
  EXPECT_EQ(root()->currentLabel(), "finalpages");
  EXPECT_TRUE(door.expired() || door.lock()->destroyed());
  EXPECT_FALSE(ads().inputLocked());
  EXPECT_TRUE(ads().fields.gameStatus);
}

TEST_F(CloseupTest, FrontDoorAlreadyOpenedGoesStraightToTheEndScreen) {
  use(v(), {20});
  enter("f1");
  // No tick is needed: the front door's first frame sends the root on to the end screen inside
  // this jump.
  root()->gotoAndStop("f2");
  EXPECT_EQ(root()->currentLabel(), "finalpages");
  EXPECT_TRUE(ads().fields.gameStatus);
}

TEST_F(CloseupTest, ClosingOnceTheDoorIsUnlockedEndsTheGameHalfwayThroughTheClose) {
  enter("f2");
  tap(d(1));
  // Set after f2 was entered, so the front door has not yet seen it and the scene is still open.
  use(v(), {20});
  // The close re-runs the front door's frame 1, which leaves the scene at once.
  tapDown(1);
  EXPECT_EQ(root()->currentLabel(), "finalpages");
  // The scene is gone before the close has finished, so what remains of the close must cope with
  // its own clips being destroyed.
  EXPECT_EQ(root()->child("scene"), nullptr);
}

}  // namespace
}  // namespace scenetest
