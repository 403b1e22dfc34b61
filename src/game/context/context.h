// What every part of the game shares: the runtime, the backend's facilities,
// the state record with the root's fields, the input lock and the HUD. Each
// part gets this and, beside it, only the other parts it calls.
#pragma once

#include <string>

#include "game/context/hud.h"
#include "game/context/input_lock.h"
#include "game/context/motion.h"
#include "game/context/settings.h"
#include "game/state/ads_fields.h"
#include "game/state/my_var.h"
#include "platform/platform.h"
#include "runtime/runtime.h"

namespace context {

struct Context {
  rt::Runtime& runtime;
  platform::Platform platform;
  state::MyVar& myVar;
  state::AdsFields& fields;  // the root controller's own fields
  InputLock& input;
  Hud& hud;
  Settings settings;  // supplied with the build, checked at start
  Motion& motion;     // passing movements that answer the player

  // The root clip's child of that instance name (nullptr while not on stage).
  rt::Clip* named(const std::string& name) const {
    rt::Clip* root = runtime.root();
    return root ? root->child(name) : nullptr;
  }
};

}  // namespace context
