// What a room shows of the work done in its close-ups: small pictures on a
// close-up's closed frames (the crank in the winch's drum, the discs on the
// astronomical clock's mounts, the twine round the hall box), each shown or
// hidden from the progress flags whenever the frame is reached. The frames the
// scripts and the saved game address stay as they are; only these pictures
// inside them change.
#pragma once

#include <string_view>
#include <vector>

#include "game/state/my_var.h"
#include "game/state/progress.h"
#include "runtime/clip.h"

namespace scenes {

struct RoomLook {
  std::string_view cls;     // the close-up class
  std::vector<int> frames;  // its closed frames that hold the picture
  std::string_view child;   // the picture, a direct child on those frames
  state::Condition when;    // all of these done ...
  bool shows = true;        // ... shows it (false: hides it, as the twine once cut)
  std::string_view what;    // what a player sees
};

// Every look of the seven rooms.
const std::vector<RoomLook>& roomLooks();

// The looks of close-up class `cls` on `frame` set from the state record.
void applyRoomLooks(std::string_view cls, int frame, rt::Clip& closeup, const state::MyVar& v);

}  // namespace scenes
