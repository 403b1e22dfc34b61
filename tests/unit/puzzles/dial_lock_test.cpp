// The dial locks as a player meets them: faces count up and the last one
// stays, the check follows the advance, the prerequisite decides, the hint is
// decided once on entry, and leaving the view drops the dials' faces.
#include <string>
#include <utility>
#include <vector>

#include "puzzles_fixture.h"

namespace puzzlestest {
namespace {

using DialLocks = PuzzlesFixture;

// The dial-lock members: which dial the solving tap falls on, what solving
// does to the rooms' hotspot lists and the bar.
struct Member {
  int number;
  int last;                               // the dial tapped last (its target is above 1)
  std::vector<std::pair<int, int>> gone;  // hotspots (scene, k) retired on solving
  std::vector<std::pair<int, int>> kept;  // hotspots (scene, k) that stay
  int clueItem;                           // the item solving takes out of the bar (0: none)
};

const std::vector<Member>& members() {
  static const std::vector<Member> all = {
      {3, 4, {{5, 1}}, {{4, 1}}, 0},
      {4, 1, {{1, 3}, {2, 4}}, {{7, 3}, {1, 4}, {2, 3}}, 0},
      {5, 5, {{5, 4}}, {{6, 1}, {5, 3}}, 0},
      {6, 3, {}, {{1, 5}}, 41},
      {9, 1, {}, {{4, 4}}, 30},
      {13, 4, {}, {{6, 6}}, 0},
  };
  return all;
}

TEST_F(DialLocks, EachOpensOnTheTapThatBringsItsLastDialOnTargetOnlyOnceItsPrerequisiteHolds) {
  for (const Member& mem : members()) {
    SCOPED_TRACE("puzzle " + std::to_string(mem.number));
    SetUp();  // a new game for each
    const puzzles::PuzzleRow& r = row(mem.number);
    const int n = static_cast<int>(r.faces.size());

    enterView(mem.number);
    EXPECT_FALSE(closeupBack(mem.number)->visible);
    for (int i = 1; i <= n; ++i) EXPECT_EQ(face(mem.number, i), 1);

    // The whole combination without the prerequisite: shut, nothing else
    // changes; the lock shudders "right, but not yet" on the tap that made it.
    allButOne(mem.number, mem.last);
    const int shudders = parts().motion().notYetCount();
    EXPECT_FALSE(rt().nudging(*puzzle(mem.number)));
    tapDial(mem.number, mem.last);
    EXPECT_EQ(parts().motion().notYetCount(), shudders + 1);
    EXPECT_TRUE(rt().nudging(*puzzle(mem.number)));
    for (int i = 1; i <= n; ++i) EXPECT_EQ(face(mem.number, i), r.faces[static_cast<std::size_t>(i - 1)]);
    rt().advanceMs(500);
    EXPECT_FALSE(solved(mem.number));
    EXPECT_EQ(puzzle(mem.number)->currentFrame(), r.frames.view);
    EXPECT_FALSE(ads().inputLocked());
    for (auto [scene, k] : mem.gone) EXPECT_TRUE(live(scene, k));

    // Met while the dials stand on the combination: no check until the next
    // tap, and that tap moves a dial off its target (d1's is never the last face).
    meet(r);
    tapDial(mem.number, 1);
    EXPECT_EQ(face(mem.number, 1), r.faces[0] + 1);
    rt().advanceMs(500);
    EXPECT_FALSE(solved(mem.number));

    // Out and in again: every dial back on face 1.
    leaveView(mem.number);
    EXPECT_EQ(puzzle(mem.number)->currentFrame(), 1);
    EXPECT_TRUE(closeupBack(mem.number)->visible);
    tapCentre(puzzle(mem.number)->child("mc1"));
    for (int i = 1; i <= n; ++i) EXPECT_EQ(face(mem.number, i), 1);

    if (mem.clueItem > 0) v().array = {mem.clueItem, 12};
    allButOne(mem.number, mem.last);
    EXPECT_FALSE(solved(mem.number));
    tapDial(mem.number, mem.last);
    EXPECT_TRUE(solved(mem.number));
    EXPECT_TRUE(ads().inputLocked());
    for (auto [scene, k] : mem.gone) EXPECT_FALSE(live(scene, k));
    for (auto [scene, k] : mem.kept) EXPECT_TRUE(live(scene, k));
    if (mem.clueItem > 0) {
      EXPECT_EQ(v().array, std::vector<int>{12});
    }
    for (int i = 1; i <= n; ++i) {
      EXPECT_FALSE(dial(mem.number, i)->hasTap(puzzles::kDialHandler));
      EXPECT_FALSE(dial(mem.number, i)->buttonMode);
    }

    // The success delay, then the run with the close-up's Down_btn back and
    // input locked up to the unlock frame, then the reward frame.
    rt().advanceMs(150);
    EXPECT_EQ(puzzle(mem.number)->currentFrame(), r.frames.view);
    rt().advanceMs(100);
    const int f = puzzle(mem.number)->currentFrame();
    EXPECT_GE(f, r.frames.runFrom);
    EXPECT_LT(f, r.frames.unlock);
    EXPECT_TRUE(closeupBack(mem.number)->visible);
    EXPECT_TRUE(ads().inputLocked());
    runOut();
    EXPECT_EQ(puzzle(mem.number)->currentFrame(), r.frames.reward);
    EXPECT_FALSE(ads().inputLocked());
    EXPECT_TRUE(armed(puzzle(mem.number)->child("pt2"), "pt2"));
    EXPECT_TRUE(live(r.scene, r.closeup));  // until the reward is taken
  }
}

TEST_F(DialLocks, FacesOnlyCountUpSoADialDrivenPastItsTargetNeedsTheViewEnteredAgain) {
  const puzzles::PuzzleRow& r = row(3);
  meet(r);
  enterView(3);
  tapDial(3, 4, 20);
  EXPECT_EQ(face(3, 4), 9);  // the last face stays
  tapDial(3, 1, 2);          // past its target 2
  tapDial(3, 2, 4);
  tapDial(3, 3, 6);
  EXPECT_EQ(face(3, 1), 3);
  tapDial(3, 1, 20);  // round and round is not possible
  EXPECT_EQ(face(3, 1), 9);
  EXPECT_FALSE(solved(3));

  leaveView(3);
  tapCentre(puzzle(3)->child("mc1"));
  tapDial(3, 1, 1);
  tapDial(3, 2, 4);
  tapDial(3, 3, 6);
  tapDial(3, 4, 8);
  EXPECT_TRUE(solved(3));
}

TEST_F(DialLocks, DialsAreMatchedByPositionNotByValue) {
  // Puzzle 5 wants 2 3 4 5 5 4 6 7: the same faces with its 4 and 5 swapped stay shut.
  const puzzles::PuzzleRow& r = row(5);
  meet(r);
  enterView(5);
  const std::vector<int> swapped = {2, 3, 5, 4, 4, 5, 6, 7};
  for (int i = 1; i <= 8; ++i) tapDial(5, i, swapped[static_cast<std::size_t>(i - 1)] - 1);
  EXPECT_FALSE(solved(5));
  leaveView(5);
  tapCentre(puzzle(5)->child("mc1"));
  for (int i = 1; i <= 8; ++i) tapDial(5, i, r.faces[static_cast<std::size_t>(i - 1)] - 1);
  EXPECT_TRUE(solved(5));
}

TEST_F(DialLocks, TheHintIsDecidedOnEntryByTheWholePrerequisite) {
  for (int number : {4, 5, 13}) {
    SCOPED_TRACE("puzzle " + std::to_string(number));
    const puzzles::PuzzleRow& r = row(number);
    enterView(number);
    rt::Clip* hint = puzzle(number)->child("hint");
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->visible);
    meet(r);
    EXPECT_FALSE(hint->visible);  // not looked at again while the view stays up
    leaveView(number);
    tapCentre(puzzle(number)->child("mc1"));
    EXPECT_TRUE(puzzle(number)->child("hint")->visible);
    leave(number);
  }
}

TEST_F(DialLocks, TheHallStandCabinetNeedsBothOfItsFlags) {
  for (const state::Flag& only : row(4).prerequisite) {
    SCOPED_TRACE(only.index);
    v().reset_fun();
    state::setDone(v(), only);
    enterView(4);
    EXPECT_FALSE(puzzle(4)->child("hint")->visible);
    allButOne(4, 1);
    tapDial(4, 1);
    EXPECT_FALSE(solved(4));
    leave(4);
  }
}

}  // namespace
}  // namespace puzzlestest
