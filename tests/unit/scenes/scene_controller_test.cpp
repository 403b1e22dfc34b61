// Scene controllers: opening and closing close-ups, the hotspot list, reopening
// the saved close-up, retiring and adding hotspots.
#include "game/scenes/scene_controller.h"

#include <string>
#include <vector>

#include "scene_fixture.h"

namespace scenetest {
namespace {

using scenes::kHotspotHandler;

class SceneControllerTest : public SceneFixture {
 protected:
  bool isOpen(int k) { return m(k)->currentFrame() == 2; }
  bool live(int k) { return d(k)->hasTap(kHotspotHandler) && d(k)->buttonMode; }
  bool rootShowsOpen() {
    return !named("Right_btn")->visible && !named("Left_btn")->visible && named("Down_btn")->visible;
  }
};

TEST_F(SceneControllerTest, TapOnLiveHotspotOpensItsCloseupOnTop) {
  enter("f1");
  tap(d(3));
  EXPECT_EQ(v().TopCount, 3);
  EXPECT_TRUE(v().HitClip);
  EXPECT_TRUE(isOpen(3));
  EXPECT_EQ(d(3)->currentFrame(), 2);
  EXPECT_TRUE(closeupState(3).select);
  EXPECT_EQ(scene()->childIndex(m(3)), scene()->numChildren() - 1);
  EXPECT_TRUE(rootShowsOpen());
}

TEST_F(SceneControllerTest, TapWhileHitClipIsTrueIsIgnored) {
  // A saved game can hold HitClip true with nothing open: every hotspot is blocked.
  v().HitClip = true;
  enter("f1");
  tap(d(1));
  EXPECT_EQ(v().TopCount, 0);
  EXPECT_FALSE(isOpen(1));
  EXPECT_EQ(d(1)->currentFrame(), 1);
}

TEST_F(SceneControllerTest, SecondHotspotTapWhileOneIsOpenChangesNothing) {
  enter("f1");
  tap(d(1));
  // As if a tap reached d3 through the open view.
  controller()->m_fun1(*d(3));
  EXPECT_EQ(v().TopCount, 1);
  EXPECT_FALSE(isOpen(3));
  EXPECT_EQ(d(3)->currentFrame(), 1);
  EXPECT_EQ(controller()->mclip(), m(1));
  EXPECT_EQ(controller()->dclip(), d(1));
}

TEST_F(SceneControllerTest, TopCountThatIsNotLiveOpensNothing) {
  // Scene f2 starts with hotspots 1, 3, 4, 6.
  for (int k : {2, 5, 9}) {
    start();
    v().TopCount = k;
    enter("f2");
    EXPECT_FALSE(v().HitClip) << k;
    for (int j = 1; j <= 6; ++j) EXPECT_NE(m(j)->currentFrame(), 2) << k << " m" << j;
    EXPECT_FALSE(named("Down_btn")->visible) << k;
  }
}

TEST_F(SceneControllerTest, SceneEnteredWithTopCountReopensThatCloseup) {
  // From another scene, where the root's arrows already stand, and straight from
  // the title, as a continued game enters (the arrows are made with the scene).
  for (const char* from : {"f1", "playpage"})
    for (int k : {1, 3, 4, 6}) {
      SCOPED_TRACE(std::string("from ") + from);
      start();
      root()->gotoAndStop(std::string_view(from));
      v().TopCount = k;
      enter("f2");
      EXPECT_TRUE(isOpen(k)) << k;
      EXPECT_TRUE(v().HitClip) << k;
      EXPECT_TRUE(closeupState(k).select) << k;
      EXPECT_EQ(d(k)->currentFrame(), 2) << k;
      EXPECT_EQ(scene()->childIndex(m(k)), scene()->numChildren() - 1) << k;
      EXPECT_TRUE(rootShowsOpen()) << k;
      // Its own Down button is armed and closes it.
      tapDown(k);
      EXPECT_EQ(v().TopCount, 0) << k;
      EXPECT_NE(m(k)->currentFrame(), 2) << k;
    }
}

TEST_F(SceneControllerTest, EmptyListLeavesEveryHotspotInactive) {
  v().MArr2 = {std::string()};
  enter("f1");
  for (int k = 1; k <= 7; ++k) {
    EXPECT_EQ(d(k)->currentFrame(), 2) << k;
    EXPECT_FALSE(d(k)->hasTap(kHotspotHandler)) << k;
    EXPECT_FALSE(d(k)->buttonMode) << k;
    tap(d(k));
    EXPECT_EQ(v().TopCount, 0) << k;
    EXPECT_FALSE(isOpen(k)) << k;
  }
}

TEST_F(SceneControllerTest, HotspotsOutsideTheListStartInactive) {
  enter("f2");
  for (int k : {1, 3, 4, 6}) EXPECT_TRUE(live(k)) << k;
  for (int k : {2, 5}) {
    EXPECT_EQ(d(k)->currentFrame(), 2) << k;
    EXPECT_FALSE(live(k)) << k;
  }
}

TEST_F(SceneControllerTest, ArrSpliceFunInsideTheOpenCloseupRetiresItsHotspot) {
  enter("f1");
  tap(d(3));
  v().down_num = 7;
  // Called by a clip inside close-up 3 on its grand-parent.
  rt::Clip* inside = m(3)->child("Down_btn");
  ASSERT_NE(inside, nullptr);
  scenes::controllerOf(*inside)->arrSpliceFun(3);

  // TopCount and HitClip are cleared at once; the close-up stays on screen.
  EXPECT_EQ(v().TopCount, 0);
  EXPECT_FALSE(v().HitClip);
  EXPECT_EQ(v().down_num, 0);
  EXPECT_TRUE(isOpen(3));
  EXPECT_EQ(d(3)->currentFrame(), 2);
  EXPECT_FALSE(live(3));
  EXPECT_EQ(v().MArr2, (state::List{std::string(), 1.0, 2.0, 4.0, 5.0, 6.0, 7.0}));

  // From the next MoveFun1 on the hotspot stays inactive.
  tapDown(3);
  EXPECT_EQ(m(3)->currentFrame(), 1);
  EXPECT_EQ(d(3)->currentFrame(), 2);
  tap(d(3));
  EXPECT_EQ(v().TopCount, 0);
  EXPECT_FALSE(isOpen(3));
  // A game saved in that state reopens nothing.
  reenter();
  EXPECT_FALSE(v().HitClip);
  EXPECT_EQ(d(3)->currentFrame(), 2);
  EXPECT_FALSE(isOpen(3));
}

TEST_F(SceneControllerTest, AddObjFunMakesAHotspotTappableAtOnce) {
  enter("f2");
  ASSERT_FALSE(live(5));
  scenes::controllerOf(*m(5))->addObjFun(5);
  EXPECT_EQ(v().MArr3, (state::List{std::string(), 1.0, 3.0, 4.0, 6.0, 5.0}));
  EXPECT_TRUE(live(5));
  EXPECT_EQ(d(5)->currentFrame(), 1);
  tap(d(5));
  EXPECT_EQ(v().TopCount, 5);
  EXPECT_TRUE(isOpen(5));
}

TEST_F(SceneControllerTest, AddObjFunDoesNotLookForTheNumber) {
  enter("f2");
  controller()->addObjFun(3);
  EXPECT_EQ(v().MArr3, (state::List{std::string(), 1.0, 3.0, 4.0, 6.0, 3.0}));
  EXPECT_TRUE(live(3));
}

TEST_F(SceneControllerTest, ListRemovalsWalkOnAfterARemoval) {
  struct Case {
    state::List before;
    int k;
    state::List after;
  };
  const std::string e;
  const std::vector<Case> cases = {
      {{e, 1.0, 3.0, 4.0, 6.0}, 3, {e, 1.0, 4.0, 6.0}},
      {{e, 1.0, 4.0}, 3, {e, 1.0, 4.0}},
      {{e, 3.0}, 3, {e}},
      // Of two equal numbers side by side only the first goes.
      {{e, 3.0, 3.0, 5.0}, 3, {e, 3.0, 5.0}},
      {{e, 3.0, 5.0, 3.0}, 3, {e, 5.0}},
      {{e}, 3, {e}},
  };
  for (const Case& c : cases) {
    state::List viaRoot = c.before;
    ads().MarrSpliceFun40(c.k, viaRoot);
    EXPECT_EQ(viaRoot, c.after);

    start();
    v().MArr2 = c.before;
    enter("f1");
    controller()->arrSpliceFun(c.k);
    EXPECT_EQ(v().MArr2, c.after);
  }
}

TEST_F(SceneControllerTest, MarrSpliceFun40LeavesHandlersAndTopCount) {
  enter("f1");
  tap(d(1));
  ads().MarrSpliceFun40(2, v().MArr2);
  EXPECT_EQ(v().TopCount, 1);
  EXPECT_TRUE(v().HitClip);
  tapDown(1);
  // Hotspot 2 is no longer live, but keeps its handler until the scene is left.
  EXPECT_EQ(d(2)->currentFrame(), 2);
  EXPECT_TRUE(d(2)->hasTap(kHotspotHandler));
  tap(d(2));
  EXPECT_EQ(v().TopCount, 2);
  tapDown(2);
  reenter();
  EXPECT_FALSE(d(2)->hasTap(kHotspotHandler));
}

TEST_F(SceneControllerTest, DownButtonClosesAndRestoresTheScene) {
  enter("f2");
  tap(d(1));
  // m1 is the bottom child; opened, it lies on top.
  EXPECT_EQ(closeupState(1).ind, 0);
  EXPECT_EQ(scene()->childIndex(m(1)), scene()->numChildren() - 1);
  platform->audio().takePlayed();
  v().down_num = 4;
  tapDown(1);
  EXPECT_EQ(v().TopCount, 0);
  EXPECT_FALSE(v().HitClip);
  EXPECT_EQ(v().down_num, 0);
  EXPECT_EQ(m(1)->currentFrame(), 1);
  EXPECT_FALSE(closeupState(1).select);
  EXPECT_EQ(scene()->childIndex(m(1)), 0);
  EXPECT_TRUE(live(1));
  EXPECT_TRUE(named("Right_btn")->visible);
  EXPECT_TRUE(named("Left_btn")->visible);
  EXPECT_FALSE(named("Down_btn")->visible);
  EXPECT_EQ(platform->audio().takePlayed(), std::vector<std::string>{"Button"});
}

TEST_F(SceneControllerTest, ClosingRerunsEveryCloseupsFrameOne) {
  enter("f2");
  tap(d(1));
  // While close-up 1 is open its puzzle is solved and one of its items taken,
  // and the work behind close-up 6 (not open) gets done too.
  v().PuzzleArr[1] = std::string("Done");
  v().ObjArr[3] = 0.0;
  v().openArr[8] = 0.0;
  EXPECT_EQ(m(6)->currentFrame(), 1);
  tapDown(1);
  EXPECT_EQ(m(1)->currentFrame(), 3);
  EXPECT_FALSE(m(1)->child("pt1")->visible);  // item 3 is taken
  EXPECT_TRUE(m(1)->child("pt2")->visible);   // item 1 still lies there
  EXPECT_EQ(m(6)->currentFrame(), 3);         // Symbol114_665: its last frame
}

TEST_F(SceneControllerTest, OpeningShowsTheOpenViewNeverTheFinishedFrame) {
  v().PuzzleArr[1] = std::string("Done");
  enter("f2");
  ASSERT_EQ(m(1)->currentFrame(), 3);
  tap(d(1));
  EXPECT_EQ(m(1)->currentFrame(), 2);
  EXPECT_EQ(m(1)->child("pt2"), nullptr);
  tapDown(1);
  EXPECT_EQ(m(1)->currentFrame(), 3);
}

TEST_F(SceneControllerTest, HotspotFourChangesLookOnceItsItemIsUsed) {
  struct Case {
    const char* scene;
    int item;
    int frame;
  };
  // Scene f1 watches item 9; scene f2 has no such rule.
  for (const Case& c : {Case{"f1", 9, 3}, Case{"f1", 6, 1}, Case{"f2", 9, 1}}) {
    start();
    v().HitArr[static_cast<std::size_t>(c.item)] = 0.0;
    enter(c.scene);
    EXPECT_EQ(d(4)->currentFrame(), c.frame) << c.scene << " item " << c.item;
  }
}

TEST_F(SceneControllerTest, ChangedHotspotFourKeepsItsHandlerAndLook) {
  v().HitArr[9] = 0.0;
  enter("f1");
  EXPECT_TRUE(live(4));
  tap(d(4));
  EXPECT_EQ(v().TopCount, 4);
  EXPECT_EQ(d(4)->currentFrame(), 2);
  tapDown(4);
  EXPECT_EQ(d(4)->currentFrame(), 3);
  // Not live: frame 3 all the same, and no handler.
  start();
  v().HitArr[9] = 0.0;
  v().MArr2 = {std::string(), 1.0, 2.0};
  enter("f1");
  EXPECT_EQ(d(4)->currentFrame(), 3);
  EXPECT_FALSE(d(4)->hasTap(kHotspotHandler));
}

}  // namespace
}  // namespace scenetest
