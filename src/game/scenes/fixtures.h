// The openable fixtures: covers, drawers, a blind and marker clips whose only
// job is to set their open flag (MyVar.openArr[k] = 0) and show the opened state.
#pragma once

#include <string_view>
#include <vector>

#include "game/scenes/env.h"
#include "runtime/runtime.h"

namespace scenes {

// Name under which a fixture's mc1 holds its tap handler.
inline constexpr const char* kFixtureHandler = "mc1_Fun";

enum class FixtureShape {
  TapOpen,      // tap on mc1 opens it at once
  TapAnimated,  // tap on mc1 plays the opening from frame 2 under the input lock
  FollowsUse,   // opened once an item has been used; its frame 2 sets the flag
  SetOnShow,    // the flag is set as soon as the clip is shown
  SetOnFrame,   // plays on its own; reaching one frame sets the flag
};

struct FixtureRow {
  std::string_view cls;
  std::string_view what;  // what a player sees
  int flag;               // k of openArr[k]
  FixtureShape shape;
  int openFrame = 0;  // TapOpen, TapAnimated: the opened frame (kLast: the last frame)
  int item = 0;       // FollowsUse: the item whose use opens it
  int flagFrame = 0;  // SetOnFrame: the frame that sets the flag
};

const std::vector<FixtureRow>& fixtureTable();

// Frames of the animated opening: the lock goes on at the first, off at the last.
inline constexpr int kOpeningFirstFrame = 2;
inline constexpr int kOpeningLastFrame = 15;

void registerFixtures(rt::ScriptRegistry& scripts, const Env& env);

}  // namespace scenes
