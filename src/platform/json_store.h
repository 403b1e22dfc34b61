// The part of a local store every backend shares: the keys held in memory as
// one JSON object, and the reading of a stored copy. Backends derive from it
// and add how it is cleared and flushed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store.h"

namespace platform {

// Lists and objects inside each other in a stored copy. The game's stores nest
// two levels; a copy nesting deeper is damaged or hostile, and read whole it
// would run the game out of stack wherever a value is copied or written out.
inline constexpr std::size_t kMaxStoreNesting = 64;

// How deeply the JSON text nests its lists and objects, counted without
// parsing (brackets inside texts do not count), stopping once past `limit`.
inline std::size_t jsonNesting(std::string_view text, std::size_t limit) {
  std::size_t depth = 0, deepest = 0;
  bool inText = false, escaped = false;
  for (char ch : text) {
    if (inText) {
      if (escaped) {
        escaped = false;
      } else if (ch == '\\') {
        escaped = true;
      } else if (ch == '"') {
        inText = false;
      }
      continue;
    }
    if (ch == '"') {
      inText = true;
    } else if (ch == '[' || ch == '{') {
      if (++depth > deepest) deepest = depth;
      if (deepest > limit) break;
    } else if ((ch == ']' || ch == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

// A stored copy read back: the object, or what is wrong with the text (to
// follow the copy's name in a line: "is not valid JSON").
struct StoredCopy {
  std::optional<nlohmann::json> object;
  std::string problem;
};

inline StoredCopy readStoredCopy(std::string_view text) {
  StoredCopy out;
  if (jsonNesting(text, kMaxStoreNesting) > kMaxStoreNesting) {
    out.problem = "nests lists and objects deeper than " + std::to_string(kMaxStoreNesting) + " levels";
    return out;
  }
  auto parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded()) {
    out.problem = "is not valid JSON";
  } else if (!parsed.is_object()) {
    out.problem = "does not hold a JSON object";
  } else {
    out.object = std::move(parsed);
  }
  return out;
}

class JsonStore : public Store {
 public:
  // A copy of the value: every stored value nests at most kMaxStoreNesting
  // levels (a deeper copy never gets in), so the copy is bounded.
  std::optional<nlohmann::json> get(const std::string& key) const override {
    auto it = data_.find(key);
    if (it == data_.end()) return std::nullopt;
    return *it;
  }
  void set(const std::string& key, nlohmann::json value) override { data_[key] = std::move(value); }
  bool has(const std::string& key) const override { return data_.contains(key); }
  std::size_t size() const override { return data_.size(); }

 protected:
  nlohmann::json data_ = nlohmann::json::object();
};

}  // namespace platform
