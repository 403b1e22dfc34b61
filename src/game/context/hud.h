// The play screen's controls over the rooms: the Right and Left arrows, the
// root's Down_btn and the menu button. The HUD alone decides when the arrows
// show; the rooms and close-ups tell it what happened.
#pragma once

#include "runtime/runtime.h"

namespace context {

class Hud {
 public:
  explicit Hud(rt::Runtime& runtime) : runtime_(runtime) {}

  // A room frame is shown. With no close-up open (topCount 0) the arrows show:
  // in the first room only the right one, which has no left neighbour.
  void roomShown(bool firstRoom, int topCount);
  // A close-up opened: the arrows hide, the root's Down_btn shows.
  void closeupOpened();
  // The open close-up closed: the arrows show, the root's Down_btn hides.
  void closeupClosed();
  // The front door's end sequence: the arrows go for good.
  void hideArrows();

  // The controls themselves (nullptr while not on stage), for arming them.
  rt::Clip* right() const;
  rt::Clip* left() const;
  rt::Clip* down() const;
  rt::Clip* menuButton() const;

 private:
  rt::Clip* named(const char* name) const;
  rt::Runtime& runtime_;
};

}  // namespace context
