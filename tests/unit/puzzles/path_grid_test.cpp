// The path grid (puzzle 11): each tapped node must neighbour the path's end;
// a first tap on an outer node records it twice, so only a path begun on the
// inner m7 can match; the recorded names open the board only once the
// workbench drawer has been opened; leaving erases the lines and the path.
#include "game/puzzles/path_grid.h"

#include <memory>
#include <string>
#include <vector>

#include "puzzles_fixture.h"

namespace puzzlestest {
namespace {

constexpr int kPuzzle = 11;

class PathGrid : public PuzzlesFixture {
 protected:
  rt::Clip* node(int i) { return puzzle(kPuzzle)->child("m" + std::to_string(i)); }
  void tapNodes(const std::vector<int>& nodes) {
    for (int i : nodes) tapCentre(node(i));
  }
  puzzles::PuzzleFields& fields() { return *puzzle(kPuzzle)->as<puzzles::PuzzleFields>(); }
  std::shared_ptr<rt::Clip> layer() { return fields().con.lock(); }
  std::size_t lines() { return layer() ? layer()->graphics().strokes().size() : 0; }
  void reenterView() {
    leaveView(kPuzzle);
    tapCentre(puzzle(kPuzzle)->child("mc1"));
  }
  const std::vector<int> route = {7, 11, 10, 6, 2, 3, 4, 8, 12, 16, 15, 14, 13, 9, 5, 1};
};

TEST_F(PathGrid, AFirstTapOnAnOuterNodeRecordsItTwiceAndOnAnInnerNodeOnce) {
  struct Case {
    int first;
    std::string recorded;
    std::size_t lines;  // an outer node draws a segment of length zero
  };
  const std::vector<Case> cases = {
      {1, "m1m1", 1}, {4, "m4m4", 1}, {13, "m13m13", 1}, {16, "m16m16", 1}, {2, "m2m2", 1},
      {9, "m9m9", 1}, {6, "m6", 0},   {7, "m7", 0},      {10, "m10", 0},    {11, "m11", 0},
  };
  enterView(kPuzzle);
  for (const Case& c : cases) {
    SCOPED_TRACE("m" + std::to_string(c.first));
    tapNodes({c.first});
    EXPECT_EQ(fields().str, c.recorded);
    EXPECT_EQ(lines(), c.lines);
    EXPECT_EQ(node(c.first)->currentFrame(), 2);
    reenterView();
  }
  // The solution's line walked from m1 never matches, even with the drawer open.
  meet(row(kPuzzle));
  tapNodes({1, 5, 9, 13, 14, 15, 16, 12, 8, 4, 3, 2, 6, 10, 11, 7});
  EXPECT_FALSE(solved(kPuzzle));
}

TEST_F(PathGrid, OnlyAnUnlitGridNeighbourOfThePathsEndExtendsIt) {
  enterView(kPuzzle);
  tapNodes({7});
  tapNodes({2, 12, 5, 15});  // diagonal, diagonal, two away in a row, two away in a column
  EXPECT_EQ(fields().str, "m7");
  for (int i : {2, 12, 5, 15}) EXPECT_EQ(node(i)->currentFrame(), 1) << "m" << i;
  tapNodes({8});
  EXPECT_EQ(fields().str, "m7m8");
  EXPECT_EQ(fields().secondclip.lock().get(), node(8));
  tapNodes({7});  // lit already
  EXPECT_EQ(fields().str, "m7m8");
  ASSERT_EQ(lines(), 1u);
  const rt::Graphics::Stroke& line = layer()->graphics().strokes()[0];
  EXPECT_DOUBLE_EQ(line.style.width, puzzles::kLineWidth);
  EXPECT_TRUE(layer()->glow.has_value());
  // The line joins the two nodes where they stand.
  const rt::Rect b = line.path.bounds();
  EXPECT_DOUBLE_EQ(b.x0, node(7)->x);
  EXPECT_DOUBLE_EQ(b.x1, node(8)->x);
  EXPECT_DOUBLE_EQ(b.y0, node(7)->y);
}

TEST_F(PathGrid, LeavingErasesTheLinesAtOnceAndTheNextEntryStartsAnEmptyPath) {
  enterView(kPuzzle);
  tapNodes({7, 11, 10});
  const std::shared_ptr<rt::Clip> old = layer();
  ASSERT_TRUE(old);
  ASSERT_EQ(old->graphics().strokes().size(), 2u);
  leaveView(kPuzzle);
  EXPECT_TRUE(old->graphics().empty());
  EXPECT_TRUE(closeupBack(kPuzzle)->visible);

  tapCentre(puzzle(kPuzzle)->child("mc1"));
  ASSERT_TRUE(layer());
  EXPECT_NE(layer().get(), old.get());
  EXPECT_EQ(lines(), 0u);
  for (int i = 1; i <= puzzles::kNodes; ++i) EXPECT_EQ(node(i)->currentFrame(), 1) << "m" << i;
  tapNodes({11});  // no path end survived: a new path starts here
  EXPECT_EQ(fields().str, "m11");
}

TEST_F(PathGrid, TheRouteDrawnBeforeTheDrawerIsOpenedStaysAndAnyLaterTapOpensTheBoard) {
  const puzzles::PuzzleRow& r = row(kPuzzle);
  enterView(kPuzzle);
  tapNodes(route);
  EXPECT_EQ(fields().str, r.sequence);
  EXPECT_FALSE(solved(kPuzzle));
  EXPECT_EQ(lines(), 15u);  // the path stays on screen

  meet(r);
  tapNodes({7});  // a lit node: nothing changes but the check runs
  ASSERT_TRUE(solved(kPuzzle));
  EXPECT_FALSE(live(2, 1));  // the workbench drawer's hotspot
  EXPECT_TRUE(ads().inputLocked());
  EXPECT_FALSE(node(7)->buttonMode);
  EXPECT_FALSE(node(7)->hasTap(puzzles::kNodeHandler));
  const std::shared_ptr<rt::Clip> drawn = layer();
  rt().advanceMs(199);
  EXPECT_EQ(drawn->graphics().strokes().size(), 15u);
  rt().advanceMs(1);
  EXPECT_TRUE(drawn->graphics().empty());
  EXPECT_GE(puzzle(kPuzzle)->currentFrame(), r.frames.runFrom);

  runOut();
  ASSERT_EQ(puzzle(kPuzzle)->currentFrame(), r.frames.reward);
  EXPECT_FALSE(ads().inputLocked());
  tapCentre(puzzle(kPuzzle)->child("pt2"));
  rt().advanceMs(600);
  EXPECT_EQ(v().array, std::vector<int>{22});
  EXPECT_FALSE(live(7, 2));
  close(r.closeup);
  reenter();
  EXPECT_EQ(m(r.closeup)->currentFrame(), 3);
}

}  // namespace
}  // namespace puzzlestest
