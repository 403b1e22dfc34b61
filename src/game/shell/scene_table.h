// The scene frames of the root and where the Right and Left arrows lead from each.
#pragma once

#include <array>
#include <string_view>

namespace shell {

struct SceneEntry {
  int frame;               // root frame number
  std::string_view label;  // its label
  std::string_view right;  // where Right_btn leads (Rstr)
  std::string_view left;   // where Left_btn leads (Tstr); empty: scene 1 has no left neighbour
};

// The chain does not wrap: Right in scene 7 leads to scene 7 itself.
inline constexpr std::array<SceneEntry, 7> kScenes = {{
    {4, "main", "f1", ""},
    {5, "f1", "f2", "main"},
    {6, "f2", "f3", "f1"},
    {7, "f3", "f4", "f2"},
    {8, "f4", "f5", "f3"},
    {9, "f5", "f6", "f4"},
    {10, "f6", "f6", "f5"},
}};

inline constexpr int kBootFrame = 1;
inline constexpr int kTitleFrame = 2;
inline constexpr int kInstructionsFrame = 3;
inline constexpr int kFirstSceneFrame = 4;
inline constexpr int kLastSceneFrame = 10;
inline constexpr int kEndFrame = 11;

inline constexpr std::string_view kTitleLabel = "playpage";
inline constexpr std::string_view kInstructionsLabel = "instrcutionpage";
inline constexpr std::string_view kEndLabel = "finalpages";

inline const SceneEntry* sceneByFrame(int frame) {
  for (const auto& s : kScenes)
    if (s.frame == frame) return &s;
  return nullptr;
}

}  // namespace shell
