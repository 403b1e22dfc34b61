// What the pick-ups and item-use targets work with: the shared context, the
// inventory bar they put items into and take them from, and the rooms'
// environment for the close-ups they stand in.
#pragma once

#include "game/context/context.h"
#include "game/inventory/bar.h"
#include "game/scenes/env.h"

namespace items {

struct Env {
  context::Context& ctx;
  inventory::Bar& bar;
  const scenes::Env& scenes;
};

}  // namespace items
