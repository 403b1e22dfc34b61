// Local key-value store facility: named stores of JSON values, flushed to the device.
#pragma once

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

class StoreProvider {
 public:
  virtual ~StoreProvider() = default;
  // Opens (or creates) the store of that name. A damaged stored copy opens as
  // an empty store and the reason is logged.
  virtual std::shared_ptr<Store> open(const std::string& name) = 0;
};

}  // namespace platform
