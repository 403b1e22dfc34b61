// Short spoken names of the controls a player can act on: the focus ring says
// them (in the browser to a screen reader, on the desktop as a caption). Each
// comes from the row of the game's tables that covers the control ("the hat
// box", "item: the pocket knife"), or from a small table of the screens' own
// buttons; a control no row covers is named by the place that holds it.
#pragma once

#include <string>

#include "runtime/clip.h"

namespace shell {

std::string controlName(const rt::Clip& control);

}  // namespace shell
