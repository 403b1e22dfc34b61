// The rotating tiles (puzzle 2): every tile starts at its own angle on each
// entry, a tap turns it a quarter clockwise at once, and the puzzle opens only
// with all sixteen at exactly 0 degrees and the blind raised; solving takes the
// postcard out of the bar.
#include "game/puzzles/rotating_tiles.h"

#include <string>
#include <vector>

#include "puzzles_fixture.h"

namespace puzzlestest {
namespace {

constexpr int kPuzzle = 2;

class RotatingTiles : public PuzzlesFixture {
 protected:
  rt::Clip* tile(int i) { return puzzle(kPuzzle)->child("m" + std::to_string(i)); }
  void tapTile(int i, int times = 1) {
    for (int t = 0; t < times; ++t) tapCentre(tile(i));
  }
  static int tapsToUpright(int degrees) { return ((360 - degrees) % 360) / 90; }
  // Every tile upright from its start angle, but `last` one tap short.
  void allUprightBut(int last) {
    for (const puzzles::TileStart& t : puzzles::tileStarts())
      tapTile(t.tile, tapsToUpright(t.degrees) - (t.tile == last ? 1 : 0));
  }
};

TEST_F(RotatingTiles, EachTapTurnsATileAQuarterClockwiseAndEveryEntryStartsAtTheStartAngles) {
  enterView(kPuzzle);
  int taps = 0;
  for (const puzzles::TileStart& t : puzzles::tileStarts()) {
    EXPECT_EQ(tile(t.tile)->rotation(), t.degrees) << "m" << t.tile;
    taps += tapsToUpright(t.degrees);
  }
  EXPECT_EQ(taps, 25);  // the fewest taps that solve it

  // 90, 180, -90 (not 270), then 0 again.
  const std::vector<int> turns = {180, -90, 0, 90};
  for (int expected : turns) {
    tapTile(1);
    EXPECT_EQ(tile(1)->rotation(), expected);
  }
  tapTile(4);  // tile 4 starts upright; a tap turns it away
  EXPECT_EQ(tile(4)->rotation(), 90);

  leaveView(kPuzzle);
  tapCentre(puzzle(kPuzzle)->child("mc1"));
  EXPECT_EQ(tile(1)->rotation(), 90);
  EXPECT_EQ(tile(4)->rotation(), 0);
}

TEST_F(RotatingTiles, AllUprightOpensOnlyWithTheBlindRaisedAndThenTakesThePostcard) {
  const puzzles::PuzzleRow& r = row(kPuzzle);
  hold({21, 6});
  enterView(kPuzzle);
  const int shudders = parts().motion().notYetCount();
  allUprightBut(0);
  EXPECT_FALSE(solved(kPuzzle));  // the blind is still down
  EXPECT_EQ(parts().motion().notYetCount(), shudders + 1);
  EXPECT_TRUE(rt().nudging(*puzzle(kPuzzle)));

  // A full turn of one tile, once the blind is up: the fourth tap solves it.
  meet(r);
  tapTile(14, 3);
  EXPECT_FALSE(solved(kPuzzle));
  tapTile(14);
  ASSERT_TRUE(solved(kPuzzle));
  EXPECT_EQ(v().array, std::vector<int>{6});  // the postcard has left the bar
  EXPECT_TRUE(ads().inputLocked());
  EXPECT_FALSE(tile(14)->buttonMode);
  EXPECT_FALSE(tile(14)->hasTap(puzzles::kTileHandler));

  runOut();
  ASSERT_EQ(puzzle(kPuzzle)->currentFrame(), r.frames.reward);
  EXPECT_FALSE(ads().inputLocked());
  ASSERT_TRUE(armed(puzzle(kPuzzle)->child("pt2"), "pt2"));
  auto* fields = puzzle(kPuzzle)->as<puzzles::PuzzleFields>();
  ASSERT_NE(fields, nullptr);
  EXPECT_EQ(fields->Bcount2, 8);
  tapCentre(puzzle(kPuzzle)->child("pt2"));
  rt().advanceMs(600);
  EXPECT_EQ(v().array, (std::vector<int>{8, 6}));
  EXPECT_FALSE(live(5, 3));
}

TEST_F(RotatingTiles, ASolvedBacksplashSeenAgainShowsItsRewardFrameUntilTheHandleIsTaken) {
  const puzzles::PuzzleRow& r = row(kPuzzle);
  meet(r);
  enterView(kPuzzle);
  allUprightBut(15);
  tapTile(15);
  ASSERT_TRUE(solved(kPuzzle));
  runOut();
  close(r.closeup);

  reenter();
  open(r.closeup);
  EXPECT_EQ(puzzle(kPuzzle)->currentFrame(), r.frames.reward);
  EXPECT_TRUE(closeupBack(kPuzzle)->visible);
  ASSERT_TRUE(armed(puzzle(kPuzzle)->child("pt2"), "pt2"));
  tapCentre(puzzle(kPuzzle)->child("pt2"));
  rt().advanceMs(600);
  EXPECT_FALSE(puzzle(kPuzzle)->child("pt2")->visible);
  EXPECT_FALSE(live(5, 3));
  close(r.closeup);
  reenter();
  EXPECT_EQ(m(r.closeup)->currentFrame(), 3);  // the backsplash with its tile swung open
}

TEST_F(RotatingTiles, OnlyExactlyZeroDegreesCounts) {
  meet(row(kPuzzle));
  enterView(kPuzzle);
  // A tile left one degree off by anything but whole quarter turns never
  // comes upright, however often it is turned.
  tile(16)->setRotation(1);
  allUprightBut(0);
  for (int t = 0; t < 4; ++t) {
    tapTile(16);
    EXPECT_NE(tile(16)->rotation(), 0);
  }
  EXPECT_FALSE(solved(kPuzzle));
}

}  // namespace
}  // namespace puzzlestest
