// The exit dialog over the title and the instructions where the back key is
// the game's own (Escape on the desktop), and the offline pop-up's "Check again".
#include <gtest/gtest.h>

#include "shell_fixture.h"

namespace {

class ExitDialog : public shelltest::ShellFixture {
 protected:
  rt::Clip* dialog() { return named("exitDlg"); }
  bool shown() { return dialog() && dialog()->visible; }
  void back() { platform->device().key("BACK"); }
  void tapAt(rt::Vec2 p) {
    rt().pushPointer({rt::PointerEvent::Kind::Down, p});
    rt().pushPointer({rt::PointerEvent::Kind::Up, p});
    rt().processInput();
  }
  int exits() { return platform->device().exitRequests(); }
};

TEST_F(ExitDialog, EscapeOpensItOnTheTitleAndTheInstructionsAndClosesItAgain) {
  for (const char* screen : {"playpage", "instrcutionpage"}) {
    root()->gotoAndStop(screen);
    ASSERT_NE(dialog(), nullptr) << screen;
    EXPECT_FALSE(shown()) << screen;
    back();
    EXPECT_TRUE(shown()) << screen;
    back();
    EXPECT_FALSE(shown()) << screen << ": Escape again closes it";
    back();
    tapAt({20, 20});  // the dimmed screen around the card
    EXPECT_FALSE(shown()) << screen << ": a tap outside closes it";
  }
  EXPECT_EQ(exits(), 0);
}

TEST_F(ExitDialog, ItsOkQuitsAndWhileItShowsNothingBeneathTakesATap) {
  toTitle();
  back();
  press("play_btn");  // under the dialog: the tap closes the dialog instead
  EXPECT_EQ(label(), "playpage");
  EXPECT_FALSE(shown());
  back();
  press(dialog()->child("okBtn"));
  EXPECT_EQ(exits(), 1);
}

TEST_F(ExitDialog, ThereIsNoneInPlayAndNoneWhereTheBackKeyLeavesTheApp) {
  toFirstScene();
  back();
  EXPECT_EQ(dialog(), nullptr) << "only the title and the instructions have one";
  EXPECT_EQ(exits(), 0);

  // A phone: the back key stays the system's (it leaves the app), unconsumed.
  start();
  platform->device().setBackKeyLeavesApp(true);
  toTitle();
  back();
  EXPECT_FALSE(shown());
  EXPECT_EQ(exits(), 0);
}

TEST_F(ExitDialog, TheOfflinePopUpsCheckAgainLooksWithoutWaitingForAChange) {
  toFirstScene();
  platform->device().setNetwork(false);
  rt().advanceMs(2100);
  rt::Clip* popUp = named("popUp");
  ASSERT_TRUE(popUp->visible);
  rt::Clip* check = popUp->child("checkBtn");
  ASSERT_NE(check, nullptr);
  // Still offline: checking again keeps the pop-up.
  press(check);
  rt().advanceMs(500);
  EXPECT_TRUE(popUp->visible);
  EXPECT_TRUE(v().monVal);
  // The network came back without the phone saying so: only the check sees it.
  platform->device().setNetworkUnannounced(true);
  rt().advanceMs(500);
  EXPECT_TRUE(popUp->visible);
  press(check);
  rt().advanceMs(500);
  EXPECT_FALSE(popUp->visible);
  EXPECT_FALSE(v().monVal);
  EXPECT_EQ(check->currentFrame(), 1);
}

}  // namespace
