// A game on the headless backend over the puzzles' small test art library,
// entered into the first scene, with helpers to walk to a puzzle, open it and
// tap its controls as a player would. The library holds only what the dial
// locks need; requirements_test checks it against the puzzles' requirements.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/items/pickup.h"
#include "game/puzzles/catalogue.h"
#include "game/puzzles/dial_lock.h"
#include "game/puzzles/life.h"
#include "game/puzzles/press_sequence.h"
#include "game/shell/ads.h"
#include "game/state/progress.h"
#include "support/partial_game.h"

namespace puzzlestest {

class PuzzlesFixture : public testgame::PartialGame {
 protected:
  void SetUp() override {
    startGame("puzzles_assets");
    root()->gotoAndStop("playpage");
    tapCentre(named("play_btn"));
    tapCentre(named("next_btn"));
    ASSERT_EQ(root()->currentLabel(), "main");
  }

  static const puzzles::PuzzleRow& row(int number) {
    const puzzles::PuzzleRow* r = puzzles::puzzleRow(number);
    EXPECT_NE(r, nullptr) << number;
    return *r;
  }
  static std::string label(int scene) { return scene == 1 ? "main" : "f" + std::to_string(scene - 1); }

  // Walks into the puzzle's room and opens its close-up (closed view shown).
  void openCloseup(int number) {
    const puzzles::PuzzleRow& r = row(number);
    if (root()->currentLabel() != label(r.scene)) enter(label(r.scene));
    open(r.closeup);
  }
  rt::Clip* closeup(int number) { return m(row(number).closeup); }
  rt::Clip* puzzle(int number) { return find("puz" + std::to_string(number)); }
  rt::Clip* closeupBack(int number) { return closeup(number)->child("Down_btn"); }
  rt::Clip* dial(int number, int i) { return puzzle(number)->child("d" + std::to_string(i)); }

  // Opens the close-up and taps the opener: the puzzle view.
  void enterView(int number) {
    openCloseup(number);
    tapCentre(puzzle(number)->child("mc1"));
    ASSERT_EQ(puzzle(number)->currentFrame(), row(number).frames.view);
  }
  // The puzzle's own Down_btn, back to the closed view; then the close-up's.
  void leaveView(int number) { tapCentre(puzzle(number)->child("Down_btn")); }
  void leave(int number) {
    if (puzzle(number)->currentFrame() == row(number).frames.view) leaveView(number);
    close(row(number).closeup);
  }

  void tapDial(int number, int i, int times = 1) {
    for (int t = 0; t < times; ++t) tapCentre(dial(number, i));
  }
  int face(int number, int i) { return dial(number, i)->currentFrame(); }
  // Every dial but `last` onto its target from face 1, then `last` up to one short of it.
  void allButOne(int number, int last) {
    const auto& faces = row(number).faces;
    for (int i = 1; i <= static_cast<int>(faces.size()); ++i)
      tapDial(number, i, faces[static_cast<std::size_t>(i - 1)] - 1 - (i == last ? 1 : 0));
  }

  bool solved(int number) { return state::isDone(v(), state::solved(number)); }
  void meet(const puzzles::PuzzleRow& r) {
    for (const state::Flag& f : r.prerequisite) state::setDone(v(), f);
  }
  bool live(int scene, int k) {
    const state::List& list = *v().hotspots(scene);
    return std::any_of(list.begin() + 1, list.end(),
                       [k](const state::Elem& e) { return state::isNumber(e, k); });
  }
  static bool armed(const rt::Clip* pic, const char* pt) {
    return pic && pic->visible && pic->buttonMode && pic->hasPress(items::pressHandler(pt));
  }
  // Items into the bar, and a press on an icon as the player selects it.
  void hold(std::initializer_list<int> ids) {
    for (int id : ids) v().array.insert(v().array.begin(), id);
    parts().bar().funloop();
  }
  void select(int id) {
    tapCentre(parts().bar().icon(id));
    ASSERT_EQ(parts().bar().icon(id)->currentFrame(), 2) << "md" << id;
  }
  // Lets the success delay and the opening run play out.
  void runOut() { rt().advanceMs(2000); }
};

}  // namespace puzzlestest
