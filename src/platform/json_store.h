// The part of a local store every backend shares: the keys held in memory as
// one JSON object. Backends derive from it and add how it is cleared and flushed.
#pragma once

#include <optional>
#include <string>

#include "platform/store.h"

namespace platform {

class JsonStore : public Store {
 public:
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
