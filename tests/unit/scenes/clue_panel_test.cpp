// The clue panel: openers show their picture, the kitchen window's picture
// depends on the blind, the closer empties the panel and touches nothing else.
#include <string>

#include "game/shell/ads.h"
#include "scene_fixture.h"

namespace scenetest {
namespace {

class CluePanelTest : public SceneFixture {
 protected:
  rt::Clip* panel1() { return named("panel1"); }
  void closeClue() { tap(panel1()->child("closer")); }
};

TEST_F(CluePanelTest, OpenerShowsItsPictureAndTheCloserEmptiesThePanel) {
  enter("f1");
  EXPECT_EQ(panel1()->currentFrame(), 1);
  tap(d(7));
  rt::Clip* mc = m(7)->child("clue3")->child("mc");
  EXPECT_TRUE(mc->buttonMode);
  tap(mc);
  EXPECT_EQ(panel1()->currentFrame(), 3);
  EXPECT_TRUE(panel1()->child("closer")->buttonMode);
  closeClue();
  EXPECT_EQ(panel1()->currentFrame(), 1);
}

TEST_F(CluePanelTest, KitchenWindowShowsTheGardenOnceTheBlindIsUp) {
  enter("f1");
  rt::Clip* mc = m(2)->child("clue6")->child("mc");
  tap(mc);
  EXPECT_EQ(panel1()->currentFrame(), 6);
  closeClue();
  // The same opener, chosen again at the next tap.
  v().openArr[14] = 0.0;
  tap(mc);
  EXPECT_EQ(panel1()->currentFrame(), 34);
}

TEST_F(CluePanelTest, OpenersDoNotLookAtThePanelsState) {
  enter("f1");
  tap(m(2)->child("clue6")->child("mc"));
  tap(d(7));
  tap(m(7)->child("clue3")->child("mc"));
  EXPECT_EQ(panel1()->currentFrame(), 3);
}

TEST_F(CluePanelTest, CloserTouchesNothingButThePanel) {
  enter("f1");
  tap(d(7));
  tap(m(7)->child("clue3")->child("mc"));
  // An item selected and the inspection panel showing something.
  rt::Clip* icon = parts().bar().icon(1);
  ASSERT_NE(icon, nullptr);
  icon->gotoAndStop(2);
  named("panel")->gotoAndStop(2);
  const auto before = v().toJson();
  const auto fieldsBefore = ads().fields.toJson();
  closeClue();
  EXPECT_EQ(panel1()->currentFrame(), 1);
  EXPECT_EQ(icon->currentFrame(), 2);
  EXPECT_EQ(named("panel")->currentFrame(), 2);
  EXPECT_EQ(m(7)->currentFrame(), 2);
  EXPECT_EQ(v().toJson(), before);
  EXPECT_EQ(ads().fields.toJson(), fieldsBefore);
}

}  // namespace
}  // namespace scenetest
