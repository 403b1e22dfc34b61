// Local stores kept in memory for tests, with a separate "device" copy written by flush.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/store.h"

namespace headless {

// Open stores share their data while someone holds them. What a flush wrote
// is kept as the device copy: a store opened again after every holder let go
// starts from it, as after a restart of the game.
class MemoryStoreProvider : public platform::StoreProvider {
 public:
  MemoryStoreProvider();
  ~MemoryStoreProvider() override;

  // Throws std::invalid_argument for a name outside [A-Za-z0-9_-] (as the
  // file stores do).
  std::shared_ptr<platform::Store> open(const std::string& name) override;

  // ---- for tests ----
  // The copy on the "device" (what the last flush wrote); nullopt if none.
  std::optional<nlohmann::json> deviceCopy(const std::string& name) const;
  // Puts a copy on the device, as if an earlier run had saved it.
  void setDeviceCopy(const std::string& name, nlohmann::json data);
  int flushCount(const std::string& name) const;
  // The device copies that were set aside, oldest first.
  std::vector<nlohmann::json> setAsideCopies(const std::string& name) const;

  struct Device;

 private:
  std::shared_ptr<Device> device_;
  std::map<std::string, std::weak_ptr<platform::Store>> open_;
};

}  // namespace headless
