// The life every puzzle clip shares, whatever its kind: the closed view and its
// opener, the puzzle view's own Down_btn, the moment of solving, the opening
// run and the reward frame with its pick-ups. Each kind adds only what its
// puzzle view sets up and when it counts as solved.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/items/pickup.h"
#include "game/puzzles/catalogue.h"
#include "game/puzzles/env.h"
#include "runtime/runtime.h"

namespace puzzles {

// Names of the handlers the shared life gives its controls.
inline constexpr const char* kBackHandler = "dfun";
inline constexpr const char* kBackChild = "Down_btn";
inline constexpr const char* kHintChild = "hint";

// The fields of a puzzle clip; they live as long as the clip. Bcount1 and
// Bcount2 (the reward pick-ups' items) come from the pick-up holders.
struct PuzzleFields : items::HolderFields {
  std::vector<int> crctArr;  // element 0 unused; element i: target of control i
  rt::ClipRef Dclip;         // the control tapped last
  int i = 0;                 // loop counter
  std::string str1;          // a press-sequence lock's sequence ...
  std::string str;           // ... and the presses since the view was entered
  bool solved = false;       // the solving tap has come: the controls are still
  // The path grid's layer of drawn lines, the node at the path's end, and the
  // node accepted as the next step during one tap.
  rt::ClipRef con, secondclip, temp;
};

// What a kind's puzzle view sets up, each time the view is reached.
using ViewSetUp = std::function<void(const PuzzleRow&, rt::Clip& puzzle, const Env&)>;
// The fields of a kind that keeps more than the shared ones (derived from them).
using FieldsFactory = std::function<std::unique_ptr<PuzzleFields>()>;

// Registers the behaviour and the frame scripts of one puzzle clip.
void registerLife(rt::ScriptRegistry& scripts, const PuzzleRow& row, const Env& env, ViewSetUp setUp,
                  FieldsFactory fields = {});

// The second half of the solved check, once the controls show the solution:
// the prerequisite of the puzzle's row. Where it does not hold yet, the puzzle
// view shudders and settles ("right, but not yet": nothing is stored, no sound
// changes) and the puzzle stays as the taps left it.
bool mayOpen(const PuzzleRow& row, rt::Clip& puzzle, const Env& env);

// When the clue items leave the bar: after the solved flag and the input lock
// (as a rule), or before both (the astronomical clock).
enum class SolveOrder { FlagFirst, ClueFirst };

// The solving tap: the solved flag, the input lock, the effects, `freeze` (the
// kind's controls stop answering), then the opening run after the delay.
void solve(const PuzzleRow& row, rt::Clip& puzzle, const Env& env, const std::function<void()>& freeze,
           SolveOrder order = SolveOrder::FlagFirst);

// The puzzle's own Down_btn: the close-up's way out shown again, the closed view.
void backToClosedView(rt::Clip& puzzle);

// The close-up that holds the puzzle: its Down_btn, or nullptr.
rt::Clip* closeupBack(rt::Clip& puzzle);

// Child `<prefix><i>` of the clip ("d3").
rt::Clip* numbered(rt::Clip& clip, const char* prefix, int i);

}  // namespace puzzles
