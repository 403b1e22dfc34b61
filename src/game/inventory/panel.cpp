// The inspection panel's close button, on every open frame of the panel: it is
// the only way out of a clue item's frame.
#include "game/inventory/bar.h"

namespace inventory {

void Bar::registerPanel(rt::ScriptRegistry& scripts) {
  scripts.on(kPanelCloserClass, 1, [this](rt::Clip& closer) {
    closer.buttonMode = true;
    closer.onTap(kPanelCloserHandler, [this](rt::Clip&) { closePanel(); });
  });
}

void Bar::closePanel() {
  panMdFun();
  if (rt::Clip* hint = ctx_.named("ntxt")) hint->gotoAndStop("end");
  if (rt::Clip* panel = ctx_.named("panel")) panel->gotoAndStop(1);  // ends the button itself: the last step
}

}  // namespace inventory
