// cm_monkey: random play over the headless game with the rules checked after every step.
//   cm_monkey --assets DIR [--seed S] [--seeds K] [--steps N] [--out DIR] [--progress EVERY]
//             [--lock-limit MS]   (the longest the input may stay locked; default 8000)
//             [--cut-budget N]    (the most replays spent cutting a failing run down; default 400)
//       plays seeds S..S+K-1, N steps each; on a broken rule prints the seed, cuts
//       the run down and writes DIR/monkey-<seed>.drv, the shortest play script
//       that breaks it (the headless driver plays it; --replay checks the rules)
//   cm_monkey --assets DIR --replay FILE
//       plays the script's steps (separated by blank lines), with the rules checked after each
// CM_MONKEY_TRACE=1 in the environment prints every step as it is played.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "monkey.h"

namespace {

void printFigures(std::uint64_t seed, const monkey::Figures& f, double seconds) {
  std::cout << "seed " << seed << ": " << f.steps << " steps (" << f.biasedSteps
            << " aimed at live controls), " << f.virtualMs / 1000 << " s of play in "
            << static_cast<long>(seconds) << " s; " << f.games << " games, " << f.restarts << " restarts, "
            << f.leaves << " leave/return, " << f.networkFlips << " network flips, " << f.keys << " keys, "
            << f.presses << " presses, " << f.closeupsOpened
            << " close-ups opened; most in one game: " << f.mostItemsTaken << " items taken, "
            << f.mostFixturesOpened << " fixtures opened, " << f.mostPuzzlesSolved << " puzzles solved; "
            << f.roomsVisited << " of 7 rooms" << (f.reachedEnd ? ", the end reached" : "") << "; " << f.cues
            << " taps answered with a wiggle, " << f.notYet << " puzzles shuddering 'not yet'\n";
}

int usage() {
  std::cerr
      << "usage: cm_monkey --assets DIR [--seed S] [--seeds K] [--steps N] [--out DIR] [--progress EVERY]\n"
         "       cm_monkey --assets DIR --replay FILE\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  monkey::Options o;
  std::uint64_t seeds = 1;
  std::filesystem::path out = ".";
  std::string replayFile;
  int cutBudget = 400;  // replays spent cutting a failing run down
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return usage();
    const std::string v = argv[++i];
    if (a == "--assets") {
      o.assets = v;
    } else if (a == "--seed") {
      o.seed = std::strtoull(v.c_str(), nullptr, 10);
    } else if (a == "--seeds") {
      seeds = std::strtoull(v.c_str(), nullptr, 10);
    } else if (a == "--steps") {
      o.steps = std::strtoull(v.c_str(), nullptr, 10);
    } else if (a == "--cut-budget") {
      cutBudget = std::atoi(v.c_str());
    } else if (a == "--lock-limit") {
      o.lockLimitMs = std::strtoll(v.c_str(), nullptr, 10);
    } else if (a == "--progress") {
      o.progressEvery = std::strtoull(v.c_str(), nullptr, 10);
    } else if (a == "--out") {
      out = v;
    } else if (a == "--replay") {
      replayFile = v;
    } else {
      return usage();
    }
  }
  if (o.assets.empty()) return usage();

  if (!replayFile.empty()) {
    std::ifstream in(replayFile);
    if (!in) {
      std::cerr << "cm_monkey: cannot read " << replayFile << "\n";
      return 2;
    }
    // Steps are separated by blank lines.
    std::vector<monkey::Step> steps(1);
    for (std::string line; std::getline(in, line);) {
      if (line.empty() && !steps.back().empty()) steps.emplace_back();
      if (!line.empty() && line[0] != '#') steps.back().push_back(line);
    }
    if (steps.back().empty()) steps.pop_back();
    const monkey::Run r = monkey::replay(o.assets, steps, o.lockLimitMs);
    if (!r.error.empty()) {
      std::cerr << "cm_monkey: " << r.error << "\n";
      return 2;
    }
    if (r.fault) {
      std::cout << replayFile << ": after step " << r.fault->step + 1 << ": " << r.fault->rule << ": "
                << r.fault->detail << "\n";
      return 1;
    }
    std::cout << replayFile << ": " << steps.size() << " steps, every rule held\n";
    return 0;
  }

  int failed = 0;
  monkey::Figures all;
  const auto started = std::chrono::steady_clock::now();
  for (std::uint64_t s = o.seed; s < o.seed + seeds; ++s) {
    monkey::Options one = o;
    one.seed = s;
    const auto t0 = std::chrono::steady_clock::now();
    const monkey::Run r = monkey::play(one);
    printFigures(s, r.figures, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    all.steps += r.figures.steps;
    if (!r.error.empty()) {
      std::cerr << "cm_monkey: seed " << s << ": " << r.error << "\n";
      return 2;
    }
    if (!r.fault) continue;
    ++failed;
    std::cout << "FAULT seed " << s << " after step " << r.fault->step + 1 << ": " << r.fault->rule << ": "
              << r.fault->detail << "\n";
    const auto cut = monkey::shortest(o.assets, r.steps, *r.fault, o.lockLimitMs, cutBudget);
    const auto file = out / ("monkey-" + std::to_string(s) + ".drv");
    std::ofstream f(file);
    f << "# The monkey, seed " << s << ", broke a rule after step " << r.fault->step + 1 << " of its run:\n# "
      << r.fault->rule << ": " << r.fault->detail << "\n# cut down to " << cut.size() << " of "
      << r.fault->step + 1 << " steps.\n# cm_monkey --assets DIR --lock-limit " << o.lockLimitMs
      << " --replay FILE checks the rules after every step.\n";
    for (const auto& step : cut) {
      f << "\n";
      for (const auto& line : step) f << line << "\n";
    }
    std::cout << "the shortest script found (" << cut.size() << " steps): " << file.string() << "\n";
  }
  std::cout << "monkey: " << seeds << " seeds, " << all.steps << " steps in "
            << static_cast<long>(
                   std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count())
            << " s, " << failed << " broke a rule\n";
  return failed ? 1 : 0;
}
