// The clue panel panel1 of the root: openers in the world show one enlarged clue
// picture on it, the closer on every picture returns it to its empty frame 1.
#pragma once

#include <string_view>
#include <vector>

#include "game/scenes/env.h"
#include "runtime/runtime.h"

namespace scenes {

inline constexpr const char* kOpenerHandler = "mc_Fun";
inline constexpr const char* kCloserHandler = "mFun";
inline constexpr std::string_view kCloserClass = "Symbol179copy3_212";
inline constexpr int kCluePanelFrames = 35;

struct OpenerRow {
  std::string_view cls;
  std::string_view what;  // what a player sees
  int frame;              // panel1 frame it shows
  int altFlag = 0;        // when openArr[altFlag] is 0 at the tap ...
  int altFrame = 0;       // ... it shows this frame instead
};

const std::vector<OpenerRow>& openerTable();

void registerCluePanel(rt::ScriptRegistry& scripts, const Env& env);

}  // namespace scenes
