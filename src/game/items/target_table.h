// The item-use targets as data: which item each takes, where its use animation
// ends, what its finished frame arms, and the few ways a target differs.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "game/items/pickup.h"

namespace items {

// Name of the tap handler of a target's mc1.
inline constexpr const char* kUseHandler = "mc1_fun1";
// The fade of the item's picture d2 when it is used.
inline constexpr std::int64_t kFadeMs = 300;

struct TargetRow {
  std::string_view cls;
  std::string_view what;  // what a player sees
  int item;               // the item it takes (its icon md<item> selected); HitArr[item] = 0 once used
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
};

// The frame on which the target waits for its item (mc1 armed).
inline int armFrame(const TargetRow& row) {
  return row.ownZoom ? 2 : 1;
}

// The frame from which a closing target's close-up plays on.
inline constexpr int kPlayOnFrame = 3;

const std::vector<TargetRow>& targetTable();

// Every frame of the target that has a script, ascending.
std::vector<int> targetFrames(const TargetRow& row);

}  // namespace items
