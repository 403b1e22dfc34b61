// What the rooms, close-ups, fixtures and the clue panel work with: the shared
// context, the sound effects, and the one call back up they make, the end of
// the game when the front door's sequence has played.
#pragma once

#include <functional>

#include "game/context/context.h"
#include "game/device/sound.h"

namespace scenes {

struct Env {
  context::Context& ctx;
  device::Sound& sound;
  std::function<void()> endOfGame;  // allremovedfuns and the end screen
};

}  // namespace scenes
