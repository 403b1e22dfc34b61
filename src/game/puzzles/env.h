// What the puzzles work with: the shared context, the click of their controls,
// the bar their clue items leave, and the items' environment for the pick-ups
// of their reward frames.
#pragma once

#include "game/context/context.h"
#include "game/device/sound.h"
#include "game/inventory/bar.h"
#include "game/items/env.h"

namespace puzzles {

struct Env {
  context::Context& ctx;
  device::Sound& sound;
  inventory::Bar& bar;
  const items::Env& items;
};

}  // namespace puzzles
