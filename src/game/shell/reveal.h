// The tap reveal: a finger held still for a moment on a part of the play screen
// that takes no tap (or the space bar) outlines, for a moment, every place the
// player can act on now. It shows where, never what: the outline of a target
// says nothing of the item it waits for. It reads what is armed, shown and hit
// by the pointer, and changes no field of the state record and no clip's frame.
#pragma once

#include <memory>
#include <vector>

#include "game/context/context.h"
#include "game/device/options_menu.h"
#include "game/device/sound.h"
#include "runtime/clip.h"

namespace shell {

class Reveal {
 public:
  // How long a finger must rest, how far it may wander, how long the outlines stay.
  static constexpr int kHoldMs = 600;
  static constexpr double kStillPx = 10;
  static constexpr int kShowMs = 1500;
  static constexpr int kFadeMs = 250;
  // The class of the drawing over the stage and its instance on the root.
  static constexpr const char* kOverlayClass = "RevealOverlay";
  static constexpr const char* kOverlayName = "revealOverlay";
  // The sound it plays and the key that calls it on the desktop.
  static constexpr const char* kSound = "reveal";
  static constexpr const char* kKey = "Space";

  Reveal(context::Context& ctx, device::Sound& sound, device::OptionsMenu& menu)
      : ctx_(ctx), sound_(sound), menu_(menu) {}
  ~Reveal();
  Reveal(const Reveal&) = delete;
  Reveal& operator=(const Reveal&) = delete;

  // Watches the pointer and the keys.
  void install();

  // Outlines the live places now; false (and nothing shown) off the play
  // screen, while input is locked, while the options menu is open and while
  // the menu's switch has it off.
  bool reveal();
  // The controls outlined by the reveal on screen (none once it has faded).
  std::vector<rt::Clip*> revealed() const;
  bool showing() const { return overlay_.lock() != nullptr; }

 private:
  void pointer(const rt::PointerEvent& e);
  void cancelHold();
  void end();

  context::Context& ctx_;
  device::Sound& sound_;
  device::OptionsMenu& menu_;
  rt::TimerId hold_ = 0;
  rt::Vec2 holdAt_;
  rt::TimerId fadeOut_ = 0, done_ = 0;
  rt::ClipRef overlay_;
  std::vector<rt::ClipRef> shown_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace shell
