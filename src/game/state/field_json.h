// JSON forms of the field kinds of the state record and the root controller,
// for dumps: lists as arrays, clip references as instance names, handles as
// numbers, "none" as null.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/state/value.h"
#include "platform/store.h"
#include "runtime/clip.h"

namespace state {

inline nlohmann::json fieldJson(int v) {
  return v;
}
inline nlohmann::json fieldJson(bool v) {
  return v;
}
inline nlohmann::json fieldJson(double v) {
  return v;
}
inline nlohmann::json fieldJson(const std::string& v) {
  return v;
}
inline nlohmann::json fieldJson(const std::optional<std::string>& v) {
  return v ? nlohmann::json(*v) : nlohmann::json(nullptr);
}
inline nlohmann::json fieldJson(const List& v) {
  return toJson(v);
}
inline nlohmann::json fieldJson(const std::vector<int>& v) {
  return v;
}
// Run-time handles (timers, sound channels): 0 means none.
inline nlohmann::json fieldJson(std::uint64_t handle) {
  return handle == 0 ? nlohmann::json(nullptr) : nlohmann::json(handle);
}
// The clip's instance name, or null when unset or the clip is gone.
inline nlohmann::json fieldJson(const rt::ClipRef& ref) {
  auto clip = ref.lock();
  if (!clip || clip->destroyed()) return nullptr;
  return clip->name();
}
// The store's number of keys, or null when no store is open.
inline nlohmann::json fieldJson(const std::shared_ptr<platform::Store>& store) {
  return store ? nlohmann::json(store->size()) : nlohmann::json(nullptr);
}

}  // namespace state
