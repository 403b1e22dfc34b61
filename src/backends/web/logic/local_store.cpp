// JSON stores over whole browser-storage entries, with refused writes reported, never fatal.
#include "backends/web/logic/local_store.h"

#include <stdexcept>

#include "platform/json_store.h"

namespace web {

namespace {

class LocalStore : public platform::JsonStore {
 public:
  LocalStore(std::string name, std::shared_ptr<EntryStorage> storage, LogFn log)
      : name_(std::move(name)),
        key_(LocalStoreProvider::entryKey(name_)),
        storage_(std::move(storage)),
        log_(std::move(log)) {
    load();
  }

  void clear() override {
    data_ = nlohmann::json::object();
    std::string err;
    if (!storage_->remove(key_, &err)) say("cannot remove the stored copy: " + err);
  }

  bool flush() override {
    const std::string text = data_.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string err;
    if (!storage_->write(key_, text, &err)) {
      say("not saved, the previous copy is kept: " + err);
      return false;
    }
    return true;
  }

 private:
  void say(const std::string& line) const {
    if (log_) log_("store " + name_ + ": " + line);
  }

  void load() {
    data_ = nlohmann::json::object();
    std::string err;
    const auto text = storage_->read(key_, &err);
    if (!text) {
      if (!err.empty()) say("cannot be read, opened empty: " + err);
      return;
    }
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded()) {
      setAside(*text, "the stored copy is not valid JSON");
    } else if (!parsed.is_object()) {
      setAside(*text, "the stored copy does not hold a JSON object");
    } else {
      data_ = std::move(parsed);
    }
  }

  void setAside(const std::string& text, const std::string& reason) {
    const std::string damaged = key_ + ".damaged";
    std::string err;
    if (storage_->write(damaged, text, &err)) {
      say(reason + "; opened empty, the old copy is kept as " + damaged);
    } else {
      say(reason + "; opened empty, and the old copy could not be kept: " + err);
    }
  }

  std::string name_;
  std::string key_;
  std::shared_ptr<EntryStorage> storage_;
  LogFn log_;
};

}  // namespace

LocalStoreProvider::LocalStoreProvider(std::shared_ptr<EntryStorage> storage, LogFn log)
    : storage_(std::move(storage)), log_(std::move(log)) {}

// The same rule as the file stores' names.
bool LocalStoreProvider::isValidName(const std::string& name) {
  return platform::isValidStoreName(name);
}

std::string LocalStoreProvider::entryKey(const std::string& name) {
  return "clockmaker/" + name;
}

std::shared_ptr<platform::Store> LocalStoreProvider::open(const std::string& name) {
  if (!isValidName(name)) {
    const std::string why =
        "store name \"" + name + "\" is not allowed: use 1 to 100 letters, digits, '_' or '-'";
    if (log_) log_(why);  // the web build may not catch, so the reason is logged first
    throw std::invalid_argument(why);
  }
  if (auto live = open_[name].lock()) return live;
  auto store = std::make_shared<LocalStore>(name, storage_, log_);
  open_[name] = store;
  return store;
}

}  // namespace web
