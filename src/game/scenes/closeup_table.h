// The close-ups as data: for each class, which frame each state frame moves on
// to, which flags its open view sets, and which item pictures its finished
// frame hides once the items are taken.
#pragma once

#include <string_view>
#include <vector>

#include "game/scenes/env.h"
#include "game/state/progress.h"
#include "runtime/clip.h"

namespace scenes {

// A frame number meaning the clip's own last frame.
inline constexpr int kLast = -1;

// On reaching `frame`: if the condition holds, show `target` (kLast: the last frame).
struct Stage {
  int frame;
  state::Condition when;
  int target;
};

// On reaching `frame`: openArr[flag] = 0.
struct SetsFlag {
  int frame;
  int flag;
};

// Child picture `child` of frame `frame` is hidden once `gone` is done.
struct Picture {
  int frame;
  const char* child;
  state::Flag gone;
};

// A script of its own on one frame. On frame 1 it runs only when the close-up
// stays closed; on frame 2 after the Down button is armed; on a later frame it
// is the frame's whole script (it does not stop the clip unless it says so).
struct FrameHook {
  int frame;
  void (*run)(rt::Clip& closeup, const Env& env);
};

struct CloseupRow {
  std::string_view cls;
  std::string_view what;               // what a player sees
  std::vector<Stage> stages = {};      // frame 1's is the finished-frame rule
  std::vector<SetsFlag> sets = {};     // flags set by being seen
  std::vector<Picture> pictures = {};  // item pictures of the finished frame
  std::vector<int> stops = {};         // later frames whose script only stops
  std::vector<FrameHook> hooks = {};   // the few frames with a script of their own
};

// Every close-up class of the seven scenes.
const std::vector<CloseupRow>& closeupTable();
const CloseupRow* closeupRow(std::string_view cls);

// Every frame of the row that has a script (1 and 2 always).
std::vector<int> scriptedFrames(const CloseupRow& row);

}  // namespace scenes
