// The fields a target keeps while it is shown: the item it waits for, and the
// pick-up fields of its finished frame.
#pragma once

#include "game/items/pickup.h"
#include "game/scenes/clip_state.h"
#include "runtime/clip.h"

namespace items {

struct TargetFields {
  // The required items of the steps, each set by the frame that arms its step.
  int Hcount1 = 0;
  int Hcount2 = 0;
  int Hcount3 = 0;
  rt::ClipRef dclip;  // the fuse box: the slot tapped last

  int& hcount(int k) { return k == 3 ? Hcount3 : k == 2 ? Hcount2 : Hcount1; }
};

// An ordinary target: it may hold a pick-up on its finished frame.
struct TargetState : HolderFields, TargetFields {};

// A target that is itself a close-up keeps the close-up's fields too.
struct CloseupTargetState : scenes::CloseupState, TargetFields {};

// A slot clip of the fuse box: which of its slots it is.
struct SlotState : rt::Behavior {
  int num = 0;
};

// The target fields of a clip, or nullptr when it is not a target.
inline TargetFields* targetFields(const rt::Clip& c) {
  return dynamic_cast<TargetFields*>(c.behavior());
}

}  // namespace items
