// The astronomical clock (puzzle 10): its socket stage takes four different
// discs, each into its own mount, and keeps them; then two linked wheels that
// open the clock when both stand at 0 with the brake released. Solving takes
// the wheel card out of the bar.
#include "game/puzzles/linked_wheels.h"

#include <string>
#include <vector>

#include "puzzles_fixture.h"

namespace puzzlestest {
namespace {

class AstroClock : public PuzzlesFixture {
 protected:
  void openClock() {
    openCloseup(10);
    tapCentre(puzzle(10)->child("rc"));
  }
  void put(int item) {
    select(item);
    tapCentre(puzzle(10)->child("mc1"));
    rt().advanceMs(400);  // the disc fades in
  }
  rt::Clip* socket(int i) { return puzzle(10)->child("s" + std::to_string(i)); }
  rt::Clip* wheel(int i) { return puzzle(10)->child("r" + std::to_string(i)); }
  void turn(int i) {
    tapCentre(wheel(i));
    rt().advanceMs(puzzles::kWheelTurnMs + 50);
  }
  std::vector<int> angles() { return {wheel(1)->rotation(), wheel(2)->rotation()}; }
  std::vector<double> sockets() {
    std::vector<double> out;
    for (int i = 1; i <= 4; ++i) out.push_back(socket(i)->alpha);
    return out;
  }
  // All four discs in, the wheel view shown.
  void mountAll() {
    hold({25, 3, 23, 24});
    openClock();
    for (int item : {25, 3, 23, 24}) put(item);
    ASSERT_EQ(puzzle(10)->currentFrame(), row(10).frames.view);
  }
};

TEST_F(AstroClock, EachDiscGoesToItsOwnMountInAnyOrderAndTheMountsStayFilled) {
  hold({7, 24, 3, 23, 25});
  openClock();
  ASSERT_EQ(puzzle(10)->currentFrame(), 2);
  EXPECT_EQ(sockets(), (std::vector<double>{0, 0, 0, 0}));

  // An item made for no mount does nothing.
  put(7);
  EXPECT_EQ(sockets(), (std::vector<double>{0, 0, 0, 0}));
  EXPECT_EQ(v().array.size(), 5U);

  put(24);  // the planet disc: the last mount
  EXPECT_EQ(sockets(), (std::vector<double>{0, 0, 0, 1}));
  EXPECT_TRUE(state::isDone(v(), state::used(24)));
  put(3);  // the moon disc: the second
  EXPECT_EQ(sockets(), (std::vector<double>{0, 1, 0, 1}));
  EXPECT_EQ(v().array, (std::vector<int>{25, 23, 7}));  // each disc leaves the bar
  EXPECT_FALSE(ads().inputLocked());

  // Seen again: the closed view already shows the two discs, so does the stage.
  leave(10);
  openCloseup(10);
  EXPECT_EQ(sockets(), (std::vector<double>{0, 1, 0, 1}));
  tapCentre(puzzle(10)->child("rc"));
  EXPECT_EQ(sockets(), (std::vector<double>{0, 1, 0, 1}));
  put(23);
  EXPECT_EQ(puzzle(10)->currentFrame(), 2);
  put(25);  // the fourth: straight on to the wheels
  EXPECT_EQ(puzzle(10)->currentFrame(), row(10).frames.view);
  EXPECT_EQ(v().array, std::vector<int>{7});

  // Every later visit passes the stage straight to the wheels.
  leave(10);
  openClock();
  EXPECT_EQ(puzzle(10)->currentFrame(), row(10).frames.view);
}

TEST_F(AstroClock, TheWheelsTurnTogetherAndOpenOnlyWithTheBrakeReleased) {
  mountAll();
  EXPECT_EQ(angles(), (std::vector<int>{180, 180}));
  // One turn: the tapped wheel a quarter on, the other a quarter back, input
  // locked until both have ended.
  tapCentre(wheel(1));
  EXPECT_TRUE(ads().inputLocked());
  rt().advanceMs(puzzles::kWheelTurnMs + 50);
  EXPECT_FALSE(ads().inputLocked());
  EXPECT_EQ(angles(), (std::vector<int>{-90, 90}));
  turn(2);
  EXPECT_EQ(angles(), (std::vector<int>{180, 180}));

  // Both at 0 with the brake still on: nothing; a turn away and back, nothing.
  turn(1);
  turn(1);
  EXPECT_EQ(angles(), (std::vector<int>{0, 0}));
  EXPECT_FALSE(solved(10));
  turn(2);
  turn(1);
  EXPECT_EQ(angles(), (std::vector<int>{0, 0}));
  EXPECT_FALSE(solved(10));

  // After the view is left the wheels start pointing down again.
  meet(row(10));
  leaveView(10);
  tapCentre(puzzle(10)->child("rc"));
  ASSERT_EQ(puzzle(10)->currentFrame(), row(10).frames.view);
  EXPECT_EQ(angles(), (std::vector<int>{180, 180}));
  turn(1);
  EXPECT_FALSE(solved(10));
  turn(1);
  EXPECT_TRUE(solved(10));
}

TEST_F(AstroClock, SolvingTakesTheWheelCardAndTheRunEndsOnTheFuseCard) {
  const puzzles::PuzzleRow& r = row(10);
  meet(r);
  hold({32, 8});
  mountAll();
  select(32);
  turn(1);
  tapCentre(wheel(1));
  // The second end of the turn: the card leaves the bar with the solving, the
  // other item stays, nothing stays selected; input locked for the run.
  rt().advanceMs(puzzles::kWheelTurnMs + 20);
  ASSERT_TRUE(solved(10));
  EXPECT_EQ(v().array, std::vector<int>{8});
  EXPECT_EQ(parts().bar().icon(32)->currentFrame(), 1);
  EXPECT_TRUE(ads().inputLocked());
  // The run starts 300 ms later on frame 4, which shows the close-up's way out.
  EXPECT_EQ(puzzle(10)->currentFrame(), r.frames.view);
  rt().advanceMs(r.frames.delayMs);
  EXPECT_GE(puzzle(10)->currentFrame(), r.frames.runFrom);
  EXPECT_TRUE(closeupBack(10)->visible);
  runOut();
  EXPECT_EQ(puzzle(10)->currentFrame(), r.frames.reward);
  EXPECT_FALSE(ads().inputLocked());
  EXPECT_TRUE(armed(puzzle(10)->child("pt2"), "pt2"));
  tapCentre(puzzle(10)->child("pt2"));
  rt().advanceMs(600);
  EXPECT_EQ(v().array, (std::vector<int>{4, 8}));
  EXPECT_FALSE(live(3, 4));
}

}  // namespace
}  // namespace puzzlestest
