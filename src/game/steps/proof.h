// Every order of play over the steps, explored: from the start, each state of
// play (which steps are done) that some order reaches, whether the end screen
// can still be reached from it, and how long the ways to the end are.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "game/steps/steps.h"

namespace steps {

struct ProofResult {
  std::size_t states = 0;     // reachable states of play, the start and the end screens included
  std::size_t endStates = 0;  // of them, states on the end screen
  int shortest = 0;           // fewest steps from the start to the end screen
  int longest = 0;            // most steps
  // Each fault names the step and the state: a dead end (a state from which no
  // order reaches the end), a step no order can take, a state limit reached.
  std::vector<std::string> faults;
};

// Plays the steps in this order: "" when each is possible in its turn and the
// last reaches the end screen, otherwise the first that is not, and why.
std::string replay(const Model& m, const std::vector<int>& order);

// Explores at most `maxStates` states (a fault says so when there are more).
ProofResult prove(const Model& m, std::size_t maxStates = 4'000'000);

}  // namespace steps
