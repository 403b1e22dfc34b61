// The pick-up holders as data: the clips whose only job is to hold a pick-up,
// some behind a cover that a tap opens.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "game/items/pickup.h"

namespace items {

// A cover in front of the pick-up: its own frame checks the open flag and
// either shows the pick-up's frame or arms the cover for a tap.
struct CoverSpec {
  const char* child = "mc1";        // the tappable cover
  const char* handler = "mc1_Fun";  // name of its tap handler
  int flag = 0;                     // MyVar.openArr[flag]: 0 once opened, for good
  int armFrame = 1;                 // the frame whose script checks and arms (frame 1 leads there)
  int gateItem = 0;                 // answers only once this item has been used (HitArr); 0: always
  int playFrom = 0;                 // the tap plays the opening on from here; 0: shows the pick-up's frame
  int lockFrame = 0;                // input locked while the opening plays ...
  int unlockFrame = 0;              // ... and unlocked again here
  int retireScene = 0;              // the tap takes hotspot retireHotspot out of this scene's list
  int retireHotspot = 0;
};

struct HolderRow {
  std::string_view cls;
  std::string_view what;   // what a player sees
  PickupSpec pickup = {};  // the ordinary pick-up (unused by a counted one)
  int copy = 0;            // > 0: the counted pick-up of this copy of item 16, on pt1
  int pickupFrame = 1;     // the frame the pick-up stands on
  std::optional<CoverSpec> cover = std::nullopt;
};

const std::vector<HolderRow>& holderTable();

// Every frame of the holder that has a script, ascending.
std::vector<int> holderFrames(const HolderRow& row);

// The pick-up indicator: shows its child d1 while item 5 still lies in the world.
inline constexpr const char* kIndicatorClass = "Symbol463_132";
inline constexpr const char* kIndicatorChild = "d1";
inline constexpr int kIndicatorItem = 5;

}  // namespace items
