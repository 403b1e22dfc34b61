// Local key-value store facility: named stores of JSON values, flushed to the device.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace platform {

class Store {
 public:
  virtual ~Store() = default;
  virtual std::optional<nlohmann::json> get(const std::string& key) const = 0;
  virtual void set(const std::string& key, nlohmann::json value) = 0;
  virtual bool has(const std::string& key) const = 0;
  // Number of keys held.
  virtual std::size_t size() const = 0;
  // Removes every key, in memory and on the device.
  virtual void clear() = 0;
  // Writes the store to the device; false (and a logged reason) on failure.
  virtual bool flush() = 0;
  // For a stored copy the game cannot use: the device's copy is kept under a
  // name of its own (never over an earlier one, never deleted), the reason is
  // logged and the store is empty, in memory and on the device.
  virtual void setAside(const std::string& reason) = 0;
};

// Names of stores: 1 to 100 letters, digits, '_' or '-' (every backend keeps
// them as file or entry names).
inline bool isValidStoreName(const std::string& name) {
  if (name.empty() || name.size() > 100) return false;
  for (char ch : name) {
    const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                    ch == '_' || ch == '-';
    if (!ok) return false;
  }
  return true;
}

// What a key of a small store (a flag, the options, the rating prompt's
// counts) may hold: true or false, or a whole number within low..high.
struct StoredKey {
  const char* key;
  enum class Kind { Flag, WholeNumber } kind;
  std::int64_t low = 0, high = 0;
};

// Why a key of the table holds something else (one line naming the key);
// nullopt when every key of the table that is there fits. Keys the table does
// not name are no problem: a later game may add some.
inline std::optional<std::string> keysProblem(const Store& store, std::initializer_list<StoredKey> keys) {
  for (const StoredKey& k : keys) {
    const auto v = store.get(k.key);
    if (!v) continue;
    const std::string key = std::string("key \"") + k.key + "\" ";
    if (k.kind == StoredKey::Kind::Flag) {
      if (!v->is_boolean()) return key + "holds " + std::string(v->type_name()) + ", not true or false";
      continue;
    }
    if (!v->is_number_integer()) return key + "holds " + std::string(v->type_name()) + ", not a whole number";
    const bool tooLarge = v->is_number_unsigned() && v->get<std::uint64_t>() > std::uint64_t(k.high);
    const std::int64_t n = tooLarge ? k.high : v->get<std::int64_t>();
    if (tooLarge || n < k.low || n > k.high)
      return key + "holds " + v->dump() + ", outside " + std::to_string(k.low) + ".." +
             std::to_string(k.high);
  }
  return std::nullopt;
}

// Checks the store before it is used: on a problem it is set aside (kept as a
// damaged copy, one line naming the problem) and opens empty. Returns whether it was.
inline bool setAsideUnlessKeysFit(Store& store, std::initializer_list<StoredKey> keys) {
  const auto problem = keysProblem(store, keys);
  if (problem) store.setAside("it cannot be used: " + *problem);
  return problem.has_value();
}

class StoreProvider {
 public:
  virtual ~StoreProvider() = default;
  // Opens (or creates) the store of that name. A damaged stored copy opens as
  // an empty store and the reason is logged.
  virtual std::shared_ptr<Store> open(const std::string& name) = 0;
};

}  // namespace platform
