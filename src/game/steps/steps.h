// The way through the house as data: one row per step of progress (an item
// taken, an item used on a target, a fixture opened, a clue seen, a puzzle
// solved), with its room and close-up and three hint lines in a player's words.
// What a step needs, gives, uses up and retires is read from the game's own
// tables (holders, targets, fixtures, close-ups, puzzles) by the row's class;
// a row says by hand only what no table says.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/progress.h"

namespace steps {

enum class Kind {
  Take,   // an item goes into the bar (a holder's, a target's or a puzzle's pick-up)
  Use,    // an item used on a target, a puzzle's socket or a target's plain step
  Open,   // a fixture or a holder's cover opened
  Clue,   // a view whose sight sets a flag (a close-up's frame, a fixture shown)
  Solve,  // a puzzle solved
};

// A close-up number meaning the inspection panel (worked items in the bar).
inline constexpr int kPanel = -1;

struct Place {
  int scene = 0;    // the room, 1..7
  int closeup = 0;  // its close-up m<k>; 0: the room itself; kPanel: the inspection panel
  bool operator==(const Place&) const = default;
};

// A picture of the walkthrough page, taken from the game by the play script of
// the whole game in its block numbered `shot`, shown after its step (before it
// when `before`).
struct Picture {
  std::string_view name;  // walkthrough/<name>.png
  int shot;
  std::string_view alt, caption;
  bool before = false;
};

struct StepRow {
  Kind kind;
  std::string_view source;  // the class of the holder, target, fixture, close-up or puzzle
  Place place;              // puzzles: read from the catalogue, left {0, 0} here
  int item = 0;             // Take: a puzzle's reward; gear copies: the copy
  int part = 0;             // Use: the step of a target (fuse slots first), a puzzle's socket
  // What no table says: the frame a thing stands on is shown only after this,
  // or a fair player has seen this clue first.
  state::Condition after = {};
  std::string_view where = {}, what = {}, how = {};  // the three hint lines
  std::optional<Picture> picture = std::nullopt;     // on the walkthrough page
};

// The hand-written rows, in the order of the walkthrough (the fewest walks).
const std::vector<StepRow>& stepRows();

// A hotspot that leaves its room's list once all of `when` (step indices) are done.
struct Retirement {
  Place place;
  std::vector<int> when;
};

// One step with what the game's tables say about it.
struct Step {
  StepRow row;
  state::Flag done;         // the flag of the state record that says it is done
  Place place;              // where it is done
  std::vector<int> after;   // steps done before (indices)
  std::vector<int> needs;   // items in the bar
  int gives = 0;            // the item that enters the bar
  std::vector<int> usesUp;  // items this step takes out of the bar (with the others that share them)
  int addsHotspot = 0;      // a hotspot of its own room made live
  bool ends = false;        // the front door opens: the end screen
};

// How an item comes and goes: the steps that give it and those that use it up.
// A counted item (several copies under one icon) is held while more copies have
// been taken than used; any other is held from its taking until every step that
// uses it up is done.
struct ItemLife {
  std::vector<int> givers;
  std::vector<int> users;
  bool counted() const { return givers.size() > 1; }
};

struct Model {
  std::vector<StepRow> rows;  // owned, so that a test can change one
  std::vector<Step> steps;
  std::vector<Retirement> retirements;
  std::map<int, ItemLife> items;
  std::map<int, std::vector<int>> live;  // room -> hotspots live at the start
};

// The model of `rows` over the game's tables; faults (a class no table knows,
// a flag no step sets, two steps with one flag) go to *problems, one line each.
Model buildModel(std::vector<StepRow> rows, std::vector<std::string>* problems);
// The shipped steps.
const Model& model();

// "take", "use", ... and "take the pocket knife (hall table)" for messages.
std::string_view kindName(Kind k);
std::string describe(const Model& m, int step);
std::string describe(Place p);

// What a state of play looks like to the steps: which are done, which items the
// bar holds, which hotspots are live.
class View {
 public:
  virtual ~View() = default;
  virtual bool done(int step) const = 0;
  virtual bool holds(int item) const = 0;
  virtual bool live(Place p) const = 0;
};

// Whether the step can be taken now: not done, its steps before done, its items
// held and its place reachable.
bool possible(const Model& m, int step, const View& v);
// The first reason it cannot ("" when it can).
std::string blockedBy(const Model& m, int step, const View& v);

}  // namespace steps
