// The options menu. Its opening, closing and switches are not built yet; the
// button already plays its sound.
#include "game/device/options_menu.h"

#include "game/shell/ads.h"

namespace device {

void OptionsMenu::menubtnFun() { ads_.playSound("Button"); }

}  // namespace device
