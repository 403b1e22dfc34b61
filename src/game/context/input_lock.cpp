// The input lock on the root's two input switches.
#include "game/context/input_lock.h"

namespace context {

// With no root on stage this returns early, so no switch changes and onChange is not told.
void InputLock::DisabledFunc() {
  rt::Clip* root = runtime_.root();
  if (!root) return;
  root->mouseEnabled = false;
  root->mouseChildren = false;
  if (onChange) onChange(true);
}

void InputLock::EnabledFunc() {
  rt::Clip* root = runtime_.root();
  if (!root) return;
  root->mouseEnabled = true;
  root->mouseChildren = true;
  if (onChange) onChange(false);
}

// Locked means both switches are off; with no root, or only one off, it reports unlocked.
bool InputLock::locked() const {
  const rt::Clip* root = runtime_.root();
  return root && !root->mouseEnabled && !root->mouseChildren;
}

}  // namespace context
