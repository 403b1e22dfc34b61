// In-memory local stores for tests.
#include "backends/headless/memory_store.h"

#include "backends/native/file_store.h"
#include "platform/json_store.h"

namespace headless {

// Each open store works on its own JSON data and touches the shared Device at set points: the
// constructor copies the device copy in, flush copies the data out, and clear and setAside remove
// the device copy. The provider and its stores hold Device by shared_ptr, so a store that outlives
// the provider can still flush. The provider itself keeps weak references by name, so a store
// lives as long as its holders do and the next open builds a new one from Device.
struct MemoryStoreProvider::Device {
  std::map<std::string, nlohmann::json> copies;
  std::map<std::string, std::vector<nlohmann::json>> setAside;
  std::map<std::string, int> flushes;
};

namespace {

class MemoryStore : public platform::JsonStore {
 public:
  MemoryStore(std::string name, std::shared_ptr<MemoryStoreProvider::Device> device)
      : name_(std::move(name)), device_(std::move(device)) {
    auto it = device_->copies.find(name_);
    // A missing copy, or one that is not a JSON object (an array, say), starts the store empty;
    // the device copy stays as it is.
    const bool usable = it != device_->copies.end() && it->second.is_object();
    data_ = usable ? it->second : nlohmann::json::object();
  }
  void clear() override {
    data_ = nlohmann::json::object();
    device_->copies.erase(name_);
  }
  bool flush() override {
    device_->copies[name_] = data_;
    ++device_->flushes[name_];
    return true;
  }
  void setAside(const std::string&) override {
    data_ = nlohmann::json::object();
    auto it = device_->copies.find(name_);
    // With no device copy the data has still been emptied, but nothing joins the list.
    if (it == device_->copies.end()) return;
    device_->setAside[name_].push_back(std::move(it->second));
    device_->copies.erase(it);
  }

 private:
  std::string name_;
  std::shared_ptr<MemoryStoreProvider::Device> device_;
};

}  // namespace

MemoryStoreProvider::MemoryStoreProvider() : device_(std::make_shared<Device>()) {}
MemoryStoreProvider::~MemoryStoreProvider() = default;

std::shared_ptr<platform::Store> MemoryStoreProvider::open(const std::string& name) {
  native::requireValidStoreName(name);
  // An expired entry locks to null and is overwritten below.
  if (auto live = open_[name].lock()) return live;
  auto store = std::make_shared<MemoryStore>(name, device_);
  open_[name] = store;
  return store;
}

std::optional<nlohmann::json> MemoryStoreProvider::deviceCopy(const std::string& name) const {
  auto it = device_->copies.find(name);
  if (it == device_->copies.end()) return std::nullopt;
  return it->second;
}

void MemoryStoreProvider::setDeviceCopy(const std::string& name, nlohmann::json data) {
  device_->copies[name] = std::move(data);
}

std::vector<nlohmann::json> MemoryStoreProvider::setAsideCopies(const std::string& name) const {
  auto it = device_->setAside.find(name);
  return it == device_->setAside.end() ? std::vector<nlohmann::json>{} : it->second;
}

int MemoryStoreProvider::flushCount(const std::string& name) const {
  auto it = device_->flushes.find(name);
  return it == device_->flushes.end() ? 0 : it->second;
}

}  // namespace headless
