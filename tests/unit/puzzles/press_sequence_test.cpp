// The press-sequence locks: each press shows for a moment with input locked;
// the entered text only grows, so a wrong press needs the view entered again;
// the sequence opens the lock only with the prerequisite, and the opening run
// plays with input free, so the close-up can be left during it.
#include <string>
#include <vector>

#include "puzzles_fixture.h"

namespace puzzlestest {
namespace {

class PressSequences : public PuzzlesFixture {
 protected:
  // A press as a player makes it, then the 200 ms it shows.
  void press(int number, char which) {
    tapCentre(dial(number, which - '0'));
    rt().advanceMs(250);
  }
  // Presses "d1d2..." (each "dN" one press), all or all but the last.
  void enter(int number, std::string_view seq, bool allButLast = false) {
    const std::size_t n = seq.size() / 2 - (allButLast ? 1 : 0);
    for (std::size_t i = 0; i < n; ++i) press(number, seq[2 * i + 1]);
  }
};

struct Member {
  int number;
  std::vector<std::pair<int, int>> gone;  // hotspots (scene, k) retired on solving
  int clueItem;                           // the item solving takes out of the bar (0: none)
};

TEST_F(PressSequences, EachOpensOnTheLastPressOfItsSequenceOnlyOnceItsPrerequisiteHolds) {
  const std::vector<Member> members = {{1, {}, 31}, {12, {{4, 3}}, 0}};
  for (const Member& mem : members) {
    SCOPED_TRACE("puzzle " + std::to_string(mem.number));
    SetUp();  // a new game for each
    const puzzles::PuzzleRow& r = row(mem.number);
    enterView(mem.number);

    // A press shows for 200 ms with input locked.
    tapCentre(dial(mem.number, 1));
    EXPECT_EQ(dial(mem.number, 1)->currentFrame(), 2);
    EXPECT_TRUE(ads().inputLocked());
    rt().advanceMs(250);
    EXPECT_EQ(dial(mem.number, 1)->currentFrame(), 1);
    EXPECT_FALSE(ads().inputLocked());
    leaveView(mem.number);

    // Without the prerequisite the sequence is not accepted, and pressing on does not help.
    tapCentre(puzzle(mem.number)->child("mc1"));
    const int shudders = parts().motion().notYetCount();
    enter(mem.number, r.sequence);
    EXPECT_FALSE(solved(mem.number));
    EXPECT_EQ(parts().motion().notYetCount(), shudders + 1);  // "right, but not yet", once
    meet(r);
    press(mem.number, '2');
    EXPECT_FALSE(solved(mem.number));

    // Entered again: all but the last press leave it shut; the last opens it.
    leaveView(mem.number);
    tapCentre(puzzle(mem.number)->child("mc1"));
    if (mem.clueItem > 0) v().array = {mem.clueItem, 12};
    enter(mem.number, r.sequence, true);
    EXPECT_FALSE(solved(mem.number));
    tapCentre(dial(mem.number, r.sequence.back() - '0'));
    EXPECT_TRUE(solved(mem.number));
    EXPECT_TRUE(ads().inputLocked());
    for (auto [scene, k] : mem.gone) EXPECT_FALSE(live(scene, k));
    if (mem.clueItem > 0) {
      EXPECT_EQ(v().array, std::vector<int>{12});
    }
    for (int i = 1; i <= 2; ++i) EXPECT_FALSE(dial(mem.number, i)->hasTap(puzzles::kButtonHandler));

    // The press ends first (input free, button up), then the run starts and
    // plays with input free: the close-up can be closed during it.
    rt().advanceMs(250);
    EXPECT_FALSE(ads().inputLocked());
    EXPECT_GE(puzzle(mem.number)->currentFrame(), r.frames.runFrom);
    EXPECT_LT(puzzle(mem.number)->currentFrame(), r.frames.unlock);
    ASSERT_TRUE(closeupBack(mem.number)->visible);
    close(r.closeup);
    EXPECT_EQ(v().TopCount, 0);
    reenter();
    open(r.closeup);
    EXPECT_EQ(puzzle(mem.number)->currentFrame(), r.frames.reward);
    for (const puzzles::Reward& rw : r.rewards) EXPECT_TRUE(armed(puzzle(mem.number)->child(rw.pt), rw.pt));
  }
}

TEST_F(PressSequences, AWrongPressIsNeverUndoneUntilTheViewIsEnteredAgain) {
  const puzzles::PuzzleRow& r = row(1);
  meet(r);
  enterView(1);
  press(1, '2');
  enter(1, r.sequence);
  EXPECT_FALSE(solved(1));
  enter(1, r.sequence);
  EXPECT_FALSE(solved(1));
  leaveView(1);
  tapCentre(puzzle(1)->child("mc1"));
  enter(1, r.sequence);
  EXPECT_TRUE(solved(1));
}

}  // namespace
}  // namespace puzzlestest
