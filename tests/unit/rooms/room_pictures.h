// The room-picture check: a play script is run command by command; after each
// command that sets a progress flag, the room's picture of the place where it
// happened is drawn as the room shows it with the state before and with the
// state after (in a second game, entered afresh, nothing open), and the two
// are compared pixel by pixel over the place's bounds.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "app/headless_host.h"
#include "draw/geometry.h"
#include "game/state/progress.h"

namespace roomstest {

// A flag of the state record by its list's name and its index ("HitArr[8]").
std::string flagName(state::Flag f);

// Every progress flag that is done in the record.
std::vector<state::Flag> doneFlags(const state::MyVar& v);

// Where a step happened: a close-up of a room (seen in the room from its closed
// appearance), the inspection panel, or off the rooms (the end).
struct Place {
  int scene = 0;  // 1..7; 0: not in a room
  int closeup = 0;
  bool panel = false;
  std::string describe() const;
};

// A step of progress the check found: the flag, the script's line, the place,
// and how many pixels of the place's picture changed.
struct Step {
  state::Flag flag;
  int line = 0;
  Place place;
  int changed = 0;
  std::string describe() const;
};

// Draws the rooms as they are entered with a given state.
class RoomViewer {
 public:
  RoomViewer();
  // Run after the room is entered and before it is drawn (a planted fault).
  std::function<void(rt::Clip& room)> afterEnter;
  // The pixels of close-up k's place in the room with this state: its hotspot
  // and its closed appearance, inside the play area. Empty when it has none.
  struct Picture {
    rt::Rect area;
    std::vector<std::uint32_t> pixels;  // row by row over area, whole stage pixels
  };
  Picture picture(const state::MyVar& progress, int scene, int closeup);
  // The close-up of the room whose closed appearance holds the stage point
  // (the smallest of those that do); 0 when none.
  int closeupAt(const state::MyVar& progress, int scene, rt::Vec2 at);

 private:
  rt::Clip* enter(const state::MyVar& progress, int scene);
  std::unique_ptr<app::HeadlessHost> host_;
};

// Pixels that differ by more than a faint shading between two pictures of one place.
int changedPixels(const RoomViewer::Picture& a, const RoomViewer::Picture& b);

// Runs the script on a fresh game and returns every step of progress with its
// place and its change; *error when the script fails.
std::vector<Step> progressSteps(std::istream& script, const std::string& scriptName, RoomViewer& viewer,
                                std::string* error);

// Fewer changed pixels than this is no change a player can see.
inline constexpr int kSeenPixels = 24;

}  // namespace roomstest
