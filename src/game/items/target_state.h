// The fields a target keeps while it is shown: the item it waits for, and the
// pick-up fields of its finished frame.
#pragma once

#include "game/items/pickup.h"
#include "game/scenes/clip_state.h"
#include "runtime/clip.h"

namespace items {

struct TargetFields {
  int Hcount1 = 0;  // the required item, set by the frame that arms mc1
};

// An ordinary target: it may hold a pick-up on its finished frame.
struct TargetState : HolderFields, TargetFields {};

// A target that is itself a close-up keeps the close-up's fields too.
struct CloseupTargetState : scenes::CloseupState, TargetFields {};

// The target fields of a clip, or nullptr when it is not a target.
inline TargetFields* targetFields(const rt::Clip& c) {
  return dynamic_cast<TargetFields*>(c.behavior());
}

}  // namespace items
