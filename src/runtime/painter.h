// Paints the clip tree through a platform canvas.
#pragma once

#include "platform/canvas.h"

namespace rt {

class Runtime;
class Clip;

// Draws the whole stage: the root clip and everything visible inside it.
void paintStage(Runtime& runtime, platform::Canvas& canvas);
// The same, then the clips of a second runtime (a local service provider's
// advertisements and prompt) over it, in the same frame. No overlay: as above.
void paintStage(Runtime& runtime, platform::Canvas& canvas, Runtime* overlay);

}  // namespace rt
