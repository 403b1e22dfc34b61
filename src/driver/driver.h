// The scripted driver: runs a play script against the headless game, one
// command per line, for tests and for reproducing bugs.
#pragma once

#include <istream>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace rt {
class Runtime;
class Clip;
}  // namespace rt

namespace driver {

// What the driver needs of the running game.
class Host {
 public:
  virtual ~Host() = default;
  virtual rt::Runtime& runtime() = 0;
  // {"MyVar": {...every field...}, "Ads": {...root fields..., "frame": n, "label": "..."}}
  virtual nlohmann::json dump() = 0;
  // Names of the sounds started since the last call, in order.
  virtual std::vector<std::string> takeSoundsPlayed() = 0;
  // Writes the stage as a PNG; false and *error on failure.
  virtual bool screenshot(const std::string& path, std::string* error) = 0;
  // Device and service commands. Each returns false and sets *error where the
  // game does not support it (yet).
  virtual bool key(const std::string& name, std::string* error) = 0;
  virtual bool deactivate(std::string* error) = 0;
  virtual bool activate(std::string* error) = 0;
  virtual bool network(bool on, std::string* error) = 0;
  virtual bool serviceEvent(const std::string& event, std::string* error) = 0;
  // Ends the game in this process and starts a new one on the same stores,
  // as quitting and launching the app again does.
  virtual bool restart(std::string* error) {
    *error = "not supported";
    return false;
  }
  // Calls the tap reveal as a held finger does (it may be skipped: input
  // locked, off the play screen); false and *error where the game has none.
  virtual bool reveal(std::string* error) {
    *error = "not supported";
    return false;
  }
  // The controls the reveal on screen outlines (none when none is shown).
  virtual std::vector<const rt::Clip*> revealed() { return {}; }
  // The answers to taps: `count` (cues given since the game started),
  // `shown` (one plays now), `notyet` (puzzles that shuddered "right, but not
  // yet"), `rings` (taps a short lock dropped). nullopt where the game has none.
  virtual std::optional<nlohmann::json> cue(const std::string& what) {
    (void)what;
    return std::nullopt;
  }
  // The line the nudge card shows ("" while it is hidden); nullopt where the
  // game has no nudge.
  virtual std::optional<std::string> nudgeText() { return std::nullopt; }
  // The name of the control the keys' focus ring shows on ("" when it shows
  // on none).
  virtual std::string focusName() { return {}; }
  // The value the store NAME holds under KEY, as the game sees it now (kept
  // in memory, flushed or not); nullopt when it has no such key. False and
  // *error when there is no such store to look at.
  virtual bool storeValue(const std::string& name, const std::string& key, std::optional<nlohmann::json>* out,
                          std::string* error) {
    (void)name;
    (void)key;
    out->reset();
    *error = "this host has no stores";
    return false;
  }
};

// Runs the script; returns 0 when every command succeeded and every
// expectation held, otherwise 1 after printing "name:line: message" to err.
int runScript(std::istream& script, const std::string& scriptName, Host& host, std::ostream& out,
              std::ostream& err);

}  // namespace driver
