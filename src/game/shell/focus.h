// Play without a pointer: a focus ring over the live controls (the same ones
// the tap reveal outlines), moved by the arrow keys, Tab or a controller's
// d-pad in reading order: the room or open view first, then the arrows and the
// back button, then the bar's items and arrows, then the top bar's buttons.
// Enter (or A) taps the focused control as a finger would, Escape (or B) taps
// the back button where one shows, the shoulder buttons step through the bar.
// The ring shows only after such a key and goes at a tap; nothing moves it
// while input is locked. Each focused control is named: the device is told the
// name (a screen reader hears it in the browser) and, with the options menu's
// "Names" switch on, a caption under the ring shows it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/context/context.h"
#include "game/device/options_menu.h"
#include "runtime/clip.h"

namespace rt {
struct LiveControl;
}

namespace shell {

class Focus {
 public:
  // What a key does to the focus.
  enum class Action { None, Next, Previous, Up, Down, Tap, Back, BarNext, BarPrevious };
  // The class of the ring's drawing over the stage, its instance on the root
  // and its caption's text field.
  static constexpr const char* kRingClass = "FocusRing";
  static constexpr const char* kRingName = "focusRing";
  static constexpr const char* kCaption = "name_txt";
  // Grid of the look at where taps reach, as the reveal's.
  static constexpr double kStep = 4;

  Focus(context::Context& ctx, device::OptionsMenu& menu) : ctx_(ctx), menu_(menu) {}
  ~Focus();
  Focus(const Focus&) = delete;
  Focus& operator=(const Focus&) = delete;

  // Listens to the keys and the pointer (after the reveal has installed).
  void install();

  // The action of a key name as the desktop, the browser or a play script
  // gives it ("Tab", "ArrowLeft", "return", "PadA"); case does not matter.
  static Action actionOf(const std::string& key);
  // Does what the key asks; false when it asks nothing of the focus.
  bool key(const std::string& name);

  bool shown() const { return shown_; }
  // The focused control while the ring shows, else nullptr.
  rt::Clip* focused() const;
  // The focused control's name ("" when the ring is not shown).
  std::string name() const;

 private:
  // The live controls in the order the keys walk them.
  std::vector<rt::LiveControl> order() const;
  void act(Action a);
  void move(Action a, std::vector<rt::LiveControl>& list);
  void tap(const rt::LiveControl& c);
  void hide();
  void draw(const rt::LiveControl* c);
  void settleLater(int tries);
  void pointer(const rt::PointerEvent& e);

  context::Context& ctx_;
  device::OptionsMenu& menu_;
  bool shown_ = false;
  bool synthetic_ = false;  // the pointer events are our own tap
  rt::ClipRef focused_;
  rt::ClipRef ring_;
  rt::ClipRef ringOn_;  // what the ring is drawn round, where, and with a caption or not
  rt::Rect ringAt_;
  bool ringNames_ = false;
  rt::TimerId settle_ = 0;
  bool placed_ = false;                    // the ring went to the first control by itself
  std::vector<const rt::Clip*> lastSeen_;  // the live controls at the last look
  std::string announced_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace shell
