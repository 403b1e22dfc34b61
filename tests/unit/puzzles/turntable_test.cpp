// The tea trolley (puzzle 8): a cup moves between a place and the carrier that
// faces it, after a moment with input locked; pairs that may not exchange are
// dropped, two empty pieces stay selected; the tray turns a quarter with every
// selection cleared; the places at 4, 3, 2, 1 open the trolley.
#include "game/puzzles/turntable.h"

#include <string>
#include <vector>

#include "puzzles_fixture.h"

namespace puzzlestest {
namespace {

class Trolley : public PuzzlesFixture {
 protected:
  void enterTrolley() {
    openCloseup(8);
    tapCentre(puzzle(8)->child("mc1"));
    ASSERT_EQ(puzzle(8)->currentFrame(), 2);
  }
  rt::Clip* place(int n) { return puzzle(8)->child("m" + std::to_string(n)); }
  rt::Clip* tray() { return puzzle(8)->child("rot"); }
  rt::Clip* carrier(int n) { return tray()->child("m" + std::to_string(n)); }
  static bool glows(const rt::Clip* c) { return c->glow.has_value(); }
  // Place n and carrier c, the carrier tapped last (the tray's wait), or the
  // place tapped last (the places' wait), then the wait (the lock ends on the
  // first frame after it).
  void swapTrayLast(int n, int c) {
    tapCentre(place(n));
    tapCentre(carrier(c));
    rt().advanceMs(puzzles::kTrayExchangeMs + 50);
  }
  void swapPlaceLast(int n, int c) {
    tapCentre(carrier(c));
    tapCentre(place(n));
    rt().advanceMs(puzzles::kRingExchangeMs + 50);
  }
  void turn() {
    tapCentre(puzzle(8)->child("but1"));
    rt().advanceMs(puzzles::kTurnMs + 50);
  }
  std::vector<int> places() {
    std::vector<int> out;
    for (int n = 1; n <= 4; ++n) out.push_back(place(n)->currentFrame());
    return out;
  }
  std::vector<int> carriers() { return {carrier(1)->currentFrame(), carrier(2)->currentFrame()}; }
  bool anyGlow() {
    for (int n = 1; n <= 4; ++n)
      if (glows(place(n))) return true;
    return glows(carrier(1)) || glows(carrier(2));
  }
};

TEST_F(Trolley, ACupMovesAfterTheWaitOfTheSideTappedLast) {
  enterTrolley();
  EXPECT_EQ(places(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(carriers(), (std::vector<int>{5, 5}));

  // The carrier tapped last: the tray's wait of 300 ms, with input locked.
  tapCentre(place(1));
  EXPECT_TRUE(glows(place(1)));
  tapCentre(carrier(1));
  EXPECT_TRUE(glows(carrier(1)));
  EXPECT_TRUE(ads().inputLocked());
  rt().advanceMs(puzzles::kTrayExchangeMs - 50);
  EXPECT_EQ(place(1)->currentFrame(), 1);
  rt().advanceMs(100);
  EXPECT_EQ(place(1)->currentFrame(), puzzles::kEmpty);
  EXPECT_EQ(carrier(1)->currentFrame(), 1);
  EXPECT_FALSE(anyGlow());
  EXPECT_FALSE(ads().inputLocked());

  // The place tapped last: the places' wait of 200 ms; the cup goes back.
  tapCentre(carrier(1));
  tapCentre(place(1));
  rt().advanceMs(puzzles::kRingExchangeMs - 50);
  EXPECT_EQ(place(1)->currentFrame(), puzzles::kEmpty);
  rt().advanceMs(100);
  EXPECT_EQ(place(1)->currentFrame(), 1);
  EXPECT_EQ(carriers(), (std::vector<int>{5, 5}));
  EXPECT_FALSE(anyGlow());
}

TEST_F(Trolley, PairsThatMayNotExchangeAreDroppedButTwoEmptyPiecesStaySelected) {
  enterTrolley();
  // Not facing: carrier 2 stands at the bottom place, not at the top one.
  tapCentre(place(1));
  tapCentre(carrier(2));
  EXPECT_FALSE(anyGlow());
  EXPECT_FALSE(ads().inputLocked());
  EXPECT_EQ(places(), (std::vector<int>{1, 2, 3, 4}));

  // Both full: cup 1 on carrier 1, a quarter turn brings it to the right place.
  swapTrayLast(1, 1);
  turn();
  EXPECT_EQ(tray()->rotation(), 90);
  tapCentre(carrier(1));
  tapCentre(place(2));
  EXPECT_FALSE(anyGlow());
  EXPECT_EQ(places(), (std::vector<int>{5, 2, 3, 4}));
  EXPECT_EQ(carriers(), (std::vector<int>{1, 5}));

  // While a place is selected another place's tap changes nothing.
  tapCentre(place(3));
  tapCentre(place(4));
  EXPECT_TRUE(glows(place(3)));
  EXPECT_FALSE(glows(place(4)));
  tapCentre(place(3));
  EXPECT_FALSE(anyGlow());

  // Two empty pieces: the empty top place and carrier 2 (now at the left).
  tapCentre(place(1));
  tapCentre(carrier(2));
  EXPECT_TRUE(glows(place(1)));
  EXPECT_TRUE(glows(carrier(2)));
  EXPECT_FALSE(ads().inputLocked());
  // A second tap lets go of its own side only.
  tapCentre(place(1));
  EXPECT_FALSE(glows(place(1)));
  EXPECT_TRUE(glows(carrier(2)));
  tapCentre(carrier(2));
  EXPECT_FALSE(anyGlow());
}

TEST_F(Trolley, TurningClearsEverySelectionAndLocksInputForTheTurn) {
  enterTrolley();
  swapTrayLast(1, 1);
  tapCentre(place(1));
  tapCentre(carrier(2));  // two empty pieces: both stay selected
  ASSERT_TRUE(glows(place(1)));
  ASSERT_TRUE(glows(carrier(2)));
  tapCentre(puzzle(8)->child("but1"));
  EXPECT_FALSE(anyGlow());
  EXPECT_TRUE(ads().inputLocked());
  rt().advanceMs(puzzles::kTurnMs - 50);
  EXPECT_TRUE(ads().inputLocked());
  rt().advanceMs(100);
  EXPECT_FALSE(ads().inputLocked());
  EXPECT_EQ(tray()->rotation(), 90);
  // Four turns bring the tray round; turning alone never opens the trolley.
  for (int i = 0; i < 3; ++i) turn();
  EXPECT_EQ(tray()->rotation(), 0);
  EXPECT_FALSE(solved(8));
}

TEST_F(Trolley, TheLampsOrderOpensTheTrolleyAndLeavingStartsItAfresh) {
  const puzzles::PuzzleRow& r = row(8);
  enterTrolley();
  swapTrayLast(1, 1);
  turn();
  swapTrayLast(4, 2);
  // Leaving the view puts every cup back, empties the carriers, and the tray
  // stands as it started.
  leaveView(8);
  tapCentre(puzzle(8)->child("mc1"));
  EXPECT_EQ(places(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(carriers(), (std::vector<int>{5, 5}));
  EXPECT_EQ(tray()->rotation(), 0);

  // The way the playthrough does it: cups 1 and 4 round to each other's place,
  // then 3 and 2.
  swapTrayLast(1, 1);
  turn();
  swapTrayLast(4, 2);
  turn();
  swapTrayLast(1, 2);
  turn();
  swapTrayLast(4, 1);
  turn();
  swapTrayLast(3, 2);
  turn();
  swapTrayLast(2, 1);
  turn();
  swapTrayLast(3, 1);
  turn();
  EXPECT_EQ(places(), (std::vector<int>{4, 5, 2, 1}));
  EXPECT_FALSE(solved(8));
  tapCentre(place(2));
  tapCentre(carrier(2));
  EXPECT_FALSE(solved(8));  // the exchange decides, after its wait
  rt().advanceMs(puzzles::kTrayExchangeMs + 50);
  EXPECT_TRUE(solved(8));
  EXPECT_EQ(places(), (std::vector<int>{4, 3, 2, 1}));
  EXPECT_TRUE(ads().inputLocked());
  runOut();
  EXPECT_EQ(puzzle(8)->currentFrame(), r.frames.reward);
  EXPECT_FALSE(ads().inputLocked());
  EXPECT_TRUE(closeupBack(8)->visible);
  EXPECT_TRUE(armed(puzzle(8)->child("pt2"), "pt2"));
  close(3);

  // Seen again: straight to the reward; once taken, the trolley's hotspot goes.
  reenter();
  open(3);
  ASSERT_EQ(puzzle(8)->currentFrame(), r.frames.reward);
  tapCentre(puzzle(8)->child("pt2"));
  rt().advanceMs(600);
  EXPECT_EQ(v().array, std::vector<int>{33});
  EXPECT_FALSE(live(3, 3));
  close(3);
  reenter();
  controller()->m_fun1(*d(3));  // opened as the hotspot would
  ASSERT_EQ(puzzle(8)->currentFrame(), r.frames.reward);
  EXPECT_FALSE(puzzle(8)->child("pt2")->visible);
}

}  // namespace
}  // namespace puzzlestest
