// When the arrows and the root's Down_btn show.
#include "game/context/hud.h"

namespace context {

// Shows and hides the arrows and Down_btn, looking each one up under the root at the moment of the
// call, so no clip pointer is kept and a control that is not on stage is simply skipped.
rt::Clip* Hud::named(const char* name) const {
  rt::Clip* root = runtime_.root();
  return root ? root->child(name) : nullptr;
}

rt::Clip* Hud::right() const {
  return named("Right_btn");
}
rt::Clip* Hud::left() const {
  return named("Left_btn");
}
rt::Clip* Hud::down() const {
  return named("Down_btn");
}
rt::Clip* Hud::menuButton() const {
  return named("menubtn");
}

void Hud::roomShown(bool firstRoom, int topCount) {
  if (firstRoom) {
    if (rt::Clip* r = right(); r && topCount == 0) r->visible = true;
    return;
  }
  // With a close-up open the arrows stay as they are, so the hiding done by closeupOpened lasts
  // until closeupClosed.
  if (topCount > 0) return;
  if (rt::Clip* r = right()) r->visible = true;
  if (rt::Clip* l = left()) l->visible = true;
}

void Hud::closeupOpened() {
  hideArrows();
  if (rt::Clip* d = down()) d->visible = true;
}

void Hud::closeupClosed() {
  if (rt::Clip* r = right()) r->visible = true;
  if (rt::Clip* l = left()) l->visible = true;
  if (rt::Clip* d = down()) d->visible = false;
}

void Hud::hideArrows() {
  if (rt::Clip* r = right()) r->visible = false;
  if (rt::Clip* l = left()) l->visible = false;
}

}  // namespace context
