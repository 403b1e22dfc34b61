// Every tap answered. A tap that reaches a live control and changes nothing
// (no field of the state record or of the root, no clip's frame, visibility,
// place or text, no sound asked for, no timer or tween started) makes the thing
// tapped wiggle, and the selected item's icon shake with it: the player can
// tell "not here, not now" from "missed". Found from what the press and the
// tap changed, for every control of the game alike, not from a list of places.
// And a tap dropped by a short input lock (the fly-in of a pick-up, the fade of
// an item placed) leaves a small ring where the finger was, so the player
// knows to tap again; longer locks are animations the player sees.
#pragma once

#include <cstdint>
#include <memory>

#include "game/context/context.h"
#include "game/device/options_menu.h"
#include "game/device/sound.h"
#include "runtime/clip.h"

namespace shell {

class Cues {
 public:
  // A lock that lasts under this drops its taps with a ring.
  static constexpr int kShortLockMs = 500;
  static constexpr int kRingMs = 450;
  static constexpr const char* kRingClass = "TapRing";
  static constexpr const char* kRingName = "tapRing";

  Cues(context::Context& ctx, device::Sound& sound, device::OptionsMenu& menu)
      : ctx_(ctx), sound_(sound), menu_(menu) {}
  ~Cues();
  Cues(const Cues&) = delete;
  Cues& operator=(const Cues&) = delete;

  // Watches the handling of presses and taps.
  void install();

  // Cues given since the game started; whether one is playing now.
  int count() const { return count_; }
  bool shown() const;
  // Rings shown for taps dropped by a short lock.
  int rings() const { return rings_; }

 private:
  // What a press or a tap can change, folded into numbers.
  struct Snapshot {
    std::uint64_t state = 0, tree = 0, sounds = 0, armed = 0;
    int glows = 0;  // clips that glow
    bool changedFrom(const Snapshot& b) const {
      return state != b.state || tree != b.tree || sounds != b.sounds || armed != b.armed || glows > b.glows;
    }
  };
  Snapshot snapshot() const;
  void watch(const rt::PointerEvent& e, rt::Clip* target, bool after);
  void give(rt::Clip& control);
  void dropped(rt::Vec2 at);
  void lockChanged();

  context::Context& ctx_;
  device::Sound& sound_;
  device::OptionsMenu& menu_;
  int count_ = 0;
  int rings_ = 0;
  std::int64_t shownUntilUs_ = -1;
  // The press under way: the control it reached and whether it changed anything.
  rt::ClipRef control_;
  bool pressChanged_ = false;
  Snapshot before_;
  // The input lock: since when it is on, and a tap it dropped.
  bool wasLocked_ = false;
  std::int64_t lockedSinceUs_ = 0;
  bool droppedTap_ = false;
  rt::Vec2 droppedAt_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace shell
