// The root's timeline: its eleven screen frames and the seven rooms, each with
// where it stands, where its arrows lead, its scene controller and its hotspots.
#pragma once

#include <string_view>
#include <vector>

#include "game/state/value.h"

namespace state {

struct Room {
  int scene;                    // 1..7
  int frame;                    // root frame number
  std::string_view label;       // its label
  std::string_view right;       // where Right_btn leads (Rstr); the last room leads to itself
  std::string_view left;        // where Left_btn leads (Tstr); empty: the first room has none
  std::string_view controller;  // class of the scene controller, instance "scene" on the frame
  int hotspots;                 // hotspots d1..dN and close-ups m1..mN
  std::vector<int> live;        // the hotspot numbers live at the start of a game (MArr<scene>)
  int d4Item;                   // d4 shows frame 3 once this item has been used; 0: never
  std::string_view what;
};

// The seven rooms in the order the arrows walk them.
const std::vector<Room>& rooms();
const Room* roomByFrame(int frame);
const Room* roomByScene(int scene);

// A fresh hotspot list of the room: "" followed by its live hotspot numbers.
List defaultHotspots(int scene);

// Instance name of the scene controller on every room frame of the root.
inline constexpr std::string_view kControllerInstance = "scene";

inline constexpr int kBootFrame = 1;
inline constexpr int kTitleFrame = 2;
inline constexpr int kInstructionsFrame = 3;
inline constexpr int kFirstSceneFrame = 4;
inline constexpr int kLastSceneFrame = 10;
inline constexpr int kEndFrame = 11;

inline constexpr std::string_view kTitleLabel = "playpage";
inline constexpr std::string_view kInstructionsLabel = "instrcutionpage";
inline constexpr std::string_view kEndLabel = "finalpages";

}  // namespace state
