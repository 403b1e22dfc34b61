// Paints the clip tree through a platform canvas.
#pragma once

#include "platform/canvas.h"

namespace rt {

class Runtime;
class Clip;

// Draws the whole stage: the root clip and everything visible inside it.
void paintStage(Runtime& runtime, platform::Canvas& canvas);

}  // namespace rt
