// The nudge: the hint dialog's third answer, "Just a nudge". It closes the
// dialog as No does and shows a small card with one line about the next step
// the player can take now: first where, asked again for the same step what,
// then how. The card goes with a tap anywhere. It reads the game and changes
// nothing of it; it counts the nudges of a game in a store of its own.
#pragma once

#include <memory>
#include <string>

#include "game/context/context.h"
#include "game/services/walkthrough.h"
#include "game/state/my_var.h"
#include "game/steps/steps.h"
#include "platform/store.h"

namespace steps {

// The store of the nudges and its key: how many a game has used.
inline constexpr const char* kNudgeStore = "nudges";
inline constexpr const char* kNudgesUsedKey = "used";

// The game as the steps see it: the state record's flags, the bar's items and
// the rooms' lists of live hotspots.
class GameView : public View {
 public:
  GameView(const Model& m, const state::MyVar& v) : m_(m), v_(v) {}
  bool done(int step) const override;
  bool holds(int item) const override;
  bool live(Place p) const override;

 private:
  const Model& m_;
  const state::MyVar& v_;
};

// The step a nudge names for a player in room `scene`: of the steps possible
// now, one in the nearest room (the inspection panel is in every room), the
// first in the rows' order; -1 when none is.
int nextStep(const Model& m, const View& v, int scene);

class Nudge {
 public:
  Nudge(context::Context& ctx, services::Walkthrough& walkthrough, const Model& model = steps::model());
  // The answer nudge_Btn in the dialog, the card nudgeCard that closes on a tap.
  void registerScripts(rt::ScriptRegistry& scripts);

  void nudge();  // the answer pressed
  void close();  // a tap on the card
  // The line on the card, "" while it is hidden.
  const std::string& line() const { return line_; }
  // Nudges used in this game (kept in its own store).
  int used() const;
  // A new game: the count starts again and the tiers with it.
  void newGame();

 private:
  platform::Store* store() const;
  void show(const std::string& text);

  context::Context& ctx_;
  services::Walkthrough& walkthrough_;
  const Model& model_;
  mutable std::shared_ptr<platform::Store> store_;
  int step_ = -1;  // the step last named, and its tier (0 where, 1 what, 2 how)
  int tier_ = 0;
  std::string line_;
  double artSize_ = 0;  // the card text's size as the art gives it
};

}  // namespace steps
