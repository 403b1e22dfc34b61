// Pick-ups: the pictures of items lying in the world, taken into the bar by a press.
#pragma once

#include <string>

#include "game/items/env.h"
#include "runtime/clip.h"

namespace items {

// What happens after the item has gone into the bar.
enum class FollowUp {
  None,
  RetireHotspot,  // the scene controller's arrSpliceFun(hotspot)
  PairRule,       // arrSpliceFun(hotspot) only once pairItem has been taken too
};

struct PickupSpec {
  const char* pt = "pt2";  // the child that shows the item: "pt1" or "pt2"
  int item = 0;            // the item id it gives
  FollowUp follow = FollowUp::None;
  int hotspot = 0;    // RetireHotspot / PairRule: the hotspot number k
  int pairItem = 0;   // PairRule: the holder's other item
  int panelItem = 0;  // panel pick-ups: the worked item that leaves the bar (0: none)
};

// The fields of a clip that holds pick-ups: the item id each of its pictures
// gives (pt1 with Bcount1, pt2 with Bcount2; the counted copies use pt1 with
// Bcount2). Arming writes them when the holder's behaviour is, or derives from,
// this one; a holder with a behaviour of its own may derive from it to have them.
struct HolderFields : rt::Behavior {
  int Bcount1 = 0;
  int Bcount2 = 0;
};

// The item id of the counted item, whose four copies share one icon, and the
// picture its copies are shown by.
inline constexpr int kCountedItem = 16;
inline constexpr const char* kCountedPicture = "pt1";
// Taking copy 1 retires hotspot 2 of its room (the box in the floor hatch).
inline constexpr int kFirstCopy = 1;
inline constexpr int kFirstCopyHotspot = 2;

// Name of the press handler of pick-up `pt` ("pt1_fun_2", "pt2_fun_2").
inline std::string pressHandler(const std::string& pt) {
  return pt + "_fun_2";
}

// The ordinary pick-up, armed by the script of the frame it stands on: hidden
// once its item is taken, otherwise shown as a button with the press handler
// "<pt>_fun_2" (capacity test, taken flag, subtakeInv, follow-up, handler removed).
void armPickup(const Env& env, rt::Clip& holder, const PickupSpec& what);

// The counted pick-up of copy `copy` (1..4) of item 16, shown by the holder's pt1.
void armCountedPickup(const Env& env, rt::Clip& holder, int copy);

}  // namespace items
