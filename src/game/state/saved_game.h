// The saved game: the 75 keys of the store "lumesta82vok", written in one flush
// when the player leaves the game or presses a key, and read back by the
// title's continue button.
//
// Every save also holds kFormatKey, the version of this layout, so a later
// game can tell an older save from a damaged one and read it. A store is only
// continued when every key is there with a value of its kind; anything else is
// reported and set aside, never loaded half.
#pragma once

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

// Why the store cannot be continued (a key missing, of the wrong kind, out of
// its range, a format this game does not know); nullopt for a complete save.
std::optional<std::string> saveProblem(const platform::Store& store);

// Reads a complete save into its fields: MyVar's into the record, the others
// into the root's. Keys holding run-time objects (timers, sounds, clips) are
// never read back: after a continue they are none until the game makes new
// ones. Returns the problem and changes nothing when the save is not complete.
std::optional<std::string> loadFun(const platform::Store& store, MyVar& v, AdsFields& a);

}  // namespace state
