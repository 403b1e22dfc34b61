// The monkey: seeded random play over the whole headless game, every step a
// few lines of a play script, with the rules of the game checked after each.
// A run that breaks a rule is cut down to the shortest script that still
// breaks it, which the driver (and `cm_monkey --replay`) plays back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace monkey {

// One step: the play-script lines it ran, in order.
using Step = std::vector<std::string>;

// A broken rule: which one (a short name, kept while a script is cut down) and what was seen.
struct Fault {
  std::string rule;
  std::string detail;
  std::size_t step = 0;  // the step after which it was seen (0-based)
};

struct Figures {
  std::size_t steps = 0, biasedSteps = 0, restarts = 0, games = 0, leaves = 0, networkFlips = 0;
  std::size_t keys = 0, presses = 0, waits = 0, closeupsOpened = 0;
  int mostItemsTaken = 0;        // in one game: items no longer in their place
  int mostPuzzlesSolved = 0;     // in one game
  int mostFixturesOpened = 0;    // in one game
  std::size_t roomsVisited = 0;  // of the seven
  bool reachedEnd = false;       // the end screen was shown
  std::int64_t virtualMs = 0;    // play time the steps waited, in all
  std::size_t cues = 0;          // taps on live controls that did nothing, answered by a wiggle
  std::size_t notYet = 0;        // puzzles brought to their solution too early (the shudder)
};

struct Options {
  std::filesystem::path assets;
  std::uint64_t seed = 1;
  std::size_t steps = 1000;
  // The longest the input may stay locked (virtual time) before it counts as stuck.
  std::int64_t lockLimitMs = 8000;
  // Every this many steps a line of figures on standard error (0: none).
  std::size_t progressEvery = 0;
};

// Plays `steps` random steps; the fault and the steps run so far when a rule breaks.
struct Run {
  std::optional<Fault> fault;
  std::vector<Step> steps;
  Figures figures;
  std::string error;  // the game could not be built, or a step's line did not run
};
Run play(const Options& o);

// Plays the given steps on a new game, checking every rule after each.
Run replay(const std::filesystem::path& assets, const std::vector<Step>& steps, std::int64_t lockLimitMs);

// The fewest steps of `steps` that still break `fault.rule` (delta debugging,
// at most `budget` replays).
std::vector<Step> shortest(const std::filesystem::path& assets, const std::vector<Step>& steps,
                           const Fault& fault, std::int64_t lockLimitMs, int budget);

}  // namespace monkey
