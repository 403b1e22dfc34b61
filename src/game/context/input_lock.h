// The input lock: one on/off switch pair on the root that turns every tap and
// press of the game off and on; the last call wins.
#pragma once

#include "runtime/runtime.h"

namespace context {

class InputLock {
 public:
  explicit InputLock(rt::Runtime& runtime) : runtime_(runtime) {}
  // Input off (the root takes no pointer input, nor do its children).
  void DisabledFunc();
  // Input on again.
  void EnabledFunc();
  bool locked() const;

 private:
  rt::Runtime& runtime_;
};

}  // namespace context
