// The seven scene controllers as data: class, hotspot list, number of hotspots
// and the changed look of hotspot d4 that two scenes have.
#pragma once

#include <array>
#include <string_view>

#include "game/state/my_var.h"

namespace scenes {

struct ControllerRow {
  int scene;                        // 1..7
  std::string_view cls;             // controller class, instance "scene" on the root's scene frame
  state::List state::MyVar::*list;  // the scene's live hotspot numbers
  int n;                            // hotspots d1..dN and close-ups m1..mN
  int d4Item;                       // d4 shows frame 3 once this item has been used (HitArr); 0: never
};

inline constexpr std::array<ControllerRow, 7> kControllers = {{
    {1, "Symbol176_81", &state::MyVar::MArr1, 6, 0},
    {2, "Symbol177_502", &state::MyVar::MArr2, 7, 9},  // the grandfather clock runs
    {3, "Symbol184_575", &state::MyVar::MArr3, 6, 0},
    {4, "Symbol186_629", &state::MyVar::MArr4, 7, 0},
    {5, "Symbol188_699", &state::MyVar::MArr5, 6, 6},  // the stove is lit
    {6, "Symbol194_756", &state::MyVar::MArr6, 6, 0},
    {7, "Symbol197_825", &state::MyVar::MArr7, 5, 0},
}};

// Instance name of the controller on every scene frame of the root.
inline constexpr std::string_view kControllerInstance = "scene";

}  // namespace scenes
