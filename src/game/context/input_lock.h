// The input lock: one on/off switch pair on the root that turns every tap and
// press of the game off and on; the last call wins.
#pragma once

#include <functional>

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
  // Told after every call of either switch, with the lock as it now stands.
  std::function<void(bool locked)> onChange;

 private:
  rt::Runtime& runtime_;
};

}  // namespace context
