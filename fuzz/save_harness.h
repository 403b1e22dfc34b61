// What the saved-game fuzz harness does with one input, shared with the unit
// test that replays the inputs kept in tests/data/fuzz/save/. The input is the
// text of a store file (up to the stores' 1 MiB). It is refused in one line
// (not a JSON object, nested too deeply, or a save the game cannot continue),
// or it loads; a save that loads must be written again by the game into a save
// that loads to the very same fields.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "game/state/saved_game.h"
#include "game/items/catalogue.h"
#include "harnesses.h"
#include "platform/json_store.h"

namespace fuzzwork {

class MemoryStore : public platform::JsonStore {
 public:
  explicit MemoryStore(nlohmann::json data = nlohmann::json::object()) { data_ = std::move(data); }
  void clear() override { data_ = nlohmann::json::object(); }
  bool flush() override { return true; }
  void setAside(const std::string&) override { clear(); }
};

// Loads the save; sets *drift (when given) to what differs after it is written
// and loaded again (empty when nothing does).
inline Outcome save(std::string_view input, std::string* drift = nullptr) {
  Outcome o;
  // Read as every store reads its copy: nesting bounded, a JSON object or nothing.
  auto copy = platform::readStoredCopy(input);
  if (!copy.object) {
    o.error = "the store " + copy.problem;
    return o;
  }
  MemoryStore store(std::move(*copy.object));
  state::MyVar v;
  state::AdsFields a;
  if (auto problem = state::loadFun(store, v, a, items::heldItems())) {
    o.error = *problem;
    return o;
  }
  o.loaded = true;
  // Written again, as leaving the game does, read back and written once more:
  // the second load gives the same fields and the second save the same keys.
  a.once = true;
  MemoryStore first;
  state::saveFun(first, v, a);
  state::MyVar v2;
  state::AdsFields a2;
  std::string differs;
  if (auto problem = state::loadFun(first, v2, a2, items::heldItems())) {
    differs = "the save written again cannot be loaded: " + *problem;
  } else {
    a2.once = true;  // not a key of the save: set when a game is under way
    MemoryStore second;
    state::saveFun(second, v2, a2);
    if (v2.toJson() != v.toJson()) {
      differs = "the record differs after a second save";
    } else if (a2.toJson() != a.toJson()) {
      differs = "the root's fields differ after a second save";
    } else {
      for (const auto& key : state::savedKeys())
        if (first.get(key) != second.get(key)) differs = "key \"" + key + "\" changes when saved again";
    }
  }
  if (drift) *drift = differs;
  if (!differs.empty()) o.error = differs;
  return o;
}

// Sound for a save: refused in one line, or loaded and written again unchanged.
inline bool soundSave(const Outcome& o) {
  return o.loaded ? o.error.empty() : sound(o);
}

}  // namespace fuzzwork
