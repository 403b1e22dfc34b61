// Read-outs for the browser test (test hooks the page calls): they look at the
// game that web_main.cpp builds.
#pragma once

#include "game/game.h"

namespace app {

// The game the read-outs look at (nullptr: none is running).
void setWebTestGame(game::Game* game);

}  // namespace app
