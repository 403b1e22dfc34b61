// The dead-end proof over the shipped steps, and the faults it must catch when
// a table changes wrongly.
#include "game/steps/proof.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/state/rooms.h"

namespace {

using steps::Kind;
using steps::Model;

Model shipped() {
  std::vector<std::string> problems;
  Model m = steps::buildModel(steps::stepRows(), &problems);
  EXPECT_TRUE(problems.empty()) << problems.front();
  return m;
}

int find(const Model& m, Kind kind, std::string_view source, int item = 0) {
  for (std::size_t i = 0; i < m.steps.size(); ++i) {
    const steps::Step& s = m.steps[i];
    if (s.row.kind == kind && s.row.source == source && (item == 0 || s.gives == item))
      return static_cast<int>(i);
  }
  ADD_FAILURE() << "no step " << source;
  return 0;
}

TEST(Proof, ShippedStepsReachTheEndInEveryOrder) {
  const Model m = shipped();
  const steps::ProofResult r = steps::prove(m);
  for (const auto& f : r.faults) ADD_FAILURE() << f;
  EXPECT_GT(r.states, m.steps.size());
  EXPECT_EQ(r.endStates, 1U);  // every step is needed: one state holds them all
  EXPECT_EQ(r.shortest, static_cast<int>(m.steps.size()));
  EXPECT_EQ(r.longest, static_cast<int>(m.steps.size()));
  std::printf("steps %zu, states explored %zu, shortest %d, longest %d\n", m.steps.size(), r.states,
              r.shortest, r.longest);
}

// One row's fault, the step it must name, and words of the reason.
struct Planted {
  const char* what;
  void (*plant)(Model&);
  int (*named)(const Model&);
  const char* reason;
};

TEST(Proof, PlantedFaultsNameTheStepAndTheState) {
  const Planted cases[] = {
      // The dumbwaiter door and its pendulum moved into the winch's close-up,
      // which opening the door retires.
      {"holder in the close-up its opening retires",
       [](Model& m) {
         for (steps::Step& s : m.steps)
           if (s.row.source == "Symbol115_667") s.place = {5, 2};
       },
       [](const Model& m) { return find(m, Kind::Take, "Symbol115_667"); }, "is not live): lost when"},
      // The tin robot wants the battery it gives instead of its winding key.
      {"target needing an item the player cannot have yet",
       [](Model& m) {
         const int robot = find(m, Kind::Use, "Symbol133_594");
         m.steps[static_cast<std::size_t>(robot)].needs = {10};
       },
       [](const Model& m) { return find(m, Kind::Use, "Symbol133_594"); }, "needs item 10"},
      // Solving the desk drawer retires the drawer before its key is taken.
      {"reward on a retired hotspot",
       [](Model& m) {
         m.retirements.push_back({{4, 1}, {find(m, Kind::Solve, "Symbol43_579")}});
       },
       [](const Model& m) { return find(m, Kind::Take, "Symbol43_579", 15); }, "is not live): lost when"},
  };
  for (const Planted& c : cases) {
    SCOPED_TRACE(c.what);
    Model m = shipped();
    c.plant(m);
    const steps::ProofResult r = steps::prove(m);
    ASSERT_FALSE(r.faults.empty());
    const std::string& f = r.faults.front();
    EXPECT_NE(f.find("dead end"), std::string::npos) << f;
    EXPECT_NE(f.find("steps "), std::string::npos) << f;  // the state: the steps done
    EXPECT_NE(f.find(steps::describe(m, c.named(m)) + " can never be taken"), std::string::npos) << f;
    EXPECT_NE(f.find(c.reason), std::string::npos) << f;
  }
}

TEST(Steps, RowsFitTheGameTables) {
  // A class no table knows, and a flag no step sets, are named.
  std::vector<steps::StepRow> rows = steps::stepRows();
  rows.push_back({.kind = Kind::Take, .source = "Symbol999_1", .place = {1, 0}});
  std::vector<std::string> problems;
  steps::buildModel(rows, &problems);
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(problems.front().find("Symbol999_1"), std::string::npos) << problems.front();

  rows = steps::stepRows();
  rows.erase(rows.begin());  // the knife is never taken: its uses need an item no step gives
  problems.clear();
  steps::buildModel(rows, &problems);
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(problems.back().find("item 12"), std::string::npos) << problems.back();
}

TEST(Steps, HintLinesSpeakOfTheStepsRoom) {
  const Model m = shipped();
  for (std::size_t i = 0; i < m.steps.size(); ++i) {
    const steps::Step& s = m.steps[i];
    SCOPED_TRACE(steps::describe(m, static_cast<int>(i)));
    EXPECT_FALSE(s.row.what.empty());
    EXPECT_FALSE(s.row.how.empty());
    if (s.place.closeup == steps::kPanel) {
      EXPECT_NE(s.row.where.find("you carry"), std::string::npos);
      continue;
    }
    const state::Room* room = state::roomByScene(s.place.scene);
    ASSERT_NE(room, nullptr);
    // "the hall" -> "hall": the where-line names the room, never the thing.
    const std::string name(room->what.substr(4));
    EXPECT_NE(s.row.where.find(name), std::string::npos) << s.row.where;
  }
}

}  // namespace
