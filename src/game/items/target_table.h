// The item-use targets as data: which item each takes, where its use animation
// ends, what its finished frame arms, and the few ways a target differs.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "game/items/pickup.h"
#include "game/state/progress.h"

namespace items {

// Name of the tap handler of a target's mc1.
inline constexpr const char* kUseHandler = "mc1_fun1";
// The fade of the item's picture d2 when it is used.
inline constexpr std::int64_t kFadeMs = 300;

// Names of the tap handlers of later steps and of the fuse box's parts.
inline constexpr const char* kPlainTapHandler = "mc1_fun";
inline constexpr const char* kSecondItemHandler = "mc1_fun2";
inline constexpr const char* kLeverHandler = "mc2_fun2";
// The child of the wall lamp that hints where the bulb goes.
inline constexpr const char* kHintChild = "hint";

// One action of a target, armed by the script of its own frame: an item used on
// a child (icon md<item> selected), or a plain tap. A target that takes its item
// once has one step, made from its row; a step target lists its steps in order
// and, made afresh, resumes at the first whose flag is still pending.
struct Step {
  int frame;                  // the frame whose script arms it
  std::string_view mc;        // the child that takes the tap
  std::string_view handler;   // the name of that tap handler
  int item;                   // the item it takes; 0: a plain tap
  state::Flag flag;           // done once the step is
  int hcount = 1;             // which of Hcount1..3 names the item
  std::string_view pic = {};  // the item's picture in place, faded in at the use; none: no fade
  bool locks = true;          // an item's use locks input at the tap
  // Then plays on from here; 0: shows the next step's frame (the finished frame
  // after the last), unlocking input first when the step locked it.
  int playFrom = 0;
  std::string_view playLabel = {};  // the label of playFrom, which the jump uses
  std::string_view label = {};      // the label of this step's frame, which jumps to it use
  int lockAt = 0;                   // the frame whose script locks input for its animation
  int unlockAt = 0;                 // the frame whose script ends that lock
  // The hint child shows on this step's frame only once this flag is done.
  std::optional<state::Flag> hintAfter = std::nullopt;
};

// An item used more than once: its icon hides while a use animates and shows
// again, still selected, on the frame before the finished one; the item leaves
// the bar only at its last use.
struct SharedItem {
  state::Condition uses;    // every use's flag: the item leaves once all are done
  bool barDecides = false;  // the bar's own test of item 12's four uses (TFun) decides
};

// A target whose item goes into several slot clips (the fuse box): each slot
// takes the item once and plays its own animation; once all are filled the
// target plays on from frame 2 (with input enabled) to the row's steps.
struct Slots {
  std::string_view cls;  // class of the slot clips
  int item;              // the item they take
  int first;             // slots s<first>..s<first + count - 1>, flags part(first)..
  int count;
  int lockAt;  // the slot's frame that locks input
  int doneAt;  // the slot's frame that unlocks, shows the icon again and tells the target
  int last;    // the slot's last frame
};

// On the finished frame a tap on `child` sends the close-up to `frame`.
struct CloseupTap {
  std::string_view child;
  int frame;
};

struct TargetRow {
  std::string_view cls;
  std::string_view what;  // what a player sees
  // The item of a one-step target (its icon md<item> selected); a step target
  // names its items in its steps and gives 0 here.
  int item;
  // The child that takes the tap with the item selected, and its handler's name.
  const char* useChild = "mc1";
  const char* useHandler = kUseHandler;
  int last;  // the finished frame, the clip's last
  // The fade's completion plays on from here; 0: the fade ends the use itself
  // (input unlocked, the finished frame shown).
  int playFrom = 2;
  // The frame whose script ends the input lock; 0: the target leaves it to its close-up.
  int unlockAt = 0;
  // What the finished frame offers to take.
  std::optional<PickupSpec> pickup = std::nullopt;
  // The finished frame shows the close-up's Down_btn again.
  bool showsBack = false;
  // The tap makes hotspot k of the scene live (addObjFun), before the fade.
  int addsHotspot = 0;
  // The finished frame sends the close-up to this frame.
  int closeupFrame = 0;
  // This frame closes the close-up (endFun1) and plays it on from frame 3.
  int closesAt = 0;
  // A small view that zooms in on rc; the item is taken in the zoomed view (frame 2).
  bool ownZoom = false;
  // The target is itself a close-up: the close-up's scripts of a frame run first.
  bool isCloseup = false;
  // The close-up it stands in, where the target moves it or shows its Down_btn
  // (for the art check; the code finds the close-up by walking up).
  std::string_view closeup = {};
  // The flag the target's use sets and frame 1 tests (default: used(item)).
  std::optional<state::Flag> flag = std::nullopt;
  // The item is used more than once (items 1 and 12).
  std::optional<SharedItem> shared = std::nullopt;
  // Its item fills slot clips first (the fuse box).
  std::optional<Slots> slots = std::nullopt;
  std::optional<CloseupTap> closeupTap = std::nullopt;
  // The actions in order; left empty in the table for a one-step target, whose
  // single step the table makes from item, flag and playFrom.
  std::vector<Step> steps = {};
};

// The frame on which a one-step target waits for its item (mc1 armed).
inline int armFrame(const TargetRow& row) {
  return row.ownZoom ? 2 : 1;
}

// The frame that follows step k: the next step's, or the finished frame.
inline int nextFrame(const TargetRow& row, std::size_t k) {
  return k + 1 < row.steps.size() ? row.steps[k + 1].frame : row.last;
}

// The frame on which an icon hidden by a shared item's use shows again.
inline int restoreFrame(const TargetRow& row) {
  return row.shared ? row.last - 1 : 0;
}

// The frame from which a closing target's close-up plays on.
inline constexpr int kPlayOnFrame = 3;

const std::vector<TargetRow>& targetTable();

// Every frame of the target that has a script, ascending.
std::vector<int> targetFrames(const TargetRow& row);

}  // namespace items
