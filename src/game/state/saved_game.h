// The saved game: the 75 keys of the store "lumesta82vok", written in one flush
// at every step of progress, when the player leaves the game or presses a key,
// and read back by the title's continue button.
//
// Every save also holds kFormatKey, the version of this layout, so a later
// game can tell an older save from a damaged one and read it. A store is only
// continued when every key is there with a value of its kind; anything else is
// reported and set aside, never loaded half.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/ads_fields.h"
#include "game/state/my_var.h"
#include "platform/store.h"

namespace state {

inline constexpr const char* kFormatKey = "saveFormat";
inline constexpr int kFormatVersion = 1;

// The 75 keys of a save, each once, in the order a save first writes them.
const std::vector<std::string>& savedKeys();

// When a game is under way (`once`): writes every key, then flushes. Returns
// whether a save was written to the device.
bool saveFun(platform::Store& store, const MyVar& v, const AdsFields& a);

// A mark of the progress a save holds: the flags of the items, fixtures and
// puzzles, the rooms' hotspots, the bar, the room entered last and the end of
// the game. A state with the mark of the last save needs no new one; the
// clocks are no part of it (they are saved with the next step).
std::uint64_t progressMark(const MyVar& v, const AdsFields& a);

// What the item table says of an id, for the rules a load checks.
struct HeldItem {
  bool entersBar = true;       // false: an id with an icon that never enters the bar
  int copies = 0;              // held in copies under one icon (BlackCount, BlackArr): how many
                               // there are; 0: one item, taken from its place (ObjArr)
  bool usedWhileHeld = false;  // stays in the bar after a use (HitArr) until its last one
};
// Indexed by item id (index 0 unused); an id past its end is one ordinary item.
using HeldItems = std::vector<HeldItem>;

// Why the store cannot be continued; nullopt for a complete save. A save is
// complete when every key is there with a value of its kind and the state it
// holds keeps the rules play keeps: an item at most once in the bar, an item
// held taken from its place and not yet used, a flag only its start or its
// done value, a room's hotspots only its own and each once, the open close-up
// one of the room's, the counts of the bar and of the copies what play makes
// them, the clocks within kMaxClockSeconds, a format this game knows.
std::optional<std::string> saveProblem(const platform::Store& store, const HeldItems& items);

// Reads a complete save into its fields: MyVar's into the record, the others
// into the root's. Keys holding run-time objects (timers, sounds, clips) are
// never read back: after a continue they are none until the game makes new
// ones. Returns the problem and changes nothing when the save is not complete.
std::optional<std::string> loadFun(const platform::Store& store, MyVar& v, AdsFields& a,
                                   const HeldItems& items);

}  // namespace state
