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
    if (diedWhileReading()) return;
    // Marked while it is read, so that a start that dies reading it is not
    // repeated: the next start sets it aside unread.
    std::string err;
    const bool marked = storage_->write(readingKey(), "1", &err);
    load();
    if (marked && !storage_->remove(readingKey(), &err)) say("cannot remove " + readingKey() + ": " + err);
  }

  void clear() override {
    data_ = nlohmann::json::object();
    std::string err;
    if (storage_->remove(key_, &err)) return;
    // The old copy must not come back at the next start: an empty store in its place.
    std::string err2;
    if (storage_->write(key_, "{}", &err2)) {
      say("cannot remove the stored copy: " + err + "; it is emptied instead");
    } else {
      say("cannot remove the stored copy: " + err + "; nor empty it: " + err2 +
          "; the old copy is still in the browser's storage");
    }
  }

  void setAside(const std::string& reason) override {
    data_ = nlohmann::json::object();
    std::string err;
    // A missing entry and an unreadable one both give no text; only a filled err tells them apart.
    const auto text = storage_->read(key_, &err);
    if (!text) {
      say(reason + "; " + (err.empty() ? "it was never written, nothing to keep" : "cannot be read: " + err));
      return;
    }
    keepAside(*text, reason + "; opened empty");
  }

  bool flush() override {
    // With the replace handler, invalid UTF-8 in a string becomes U+FFFD; the default handler
    // would throw here.
    const std::string text = data_.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string err;
    // A refused write leaves data_ untouched, so a later flush can try again with the same
    // contents.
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
    auto copy = platform::readStoredCopy(*text);
    if (copy.object) {
      data_ = std::move(*copy.object);
    } else {
      keepAside(*text, "the stored copy " + copy.problem + "; opened empty");
    }
  }

  std::string readingKey() const { return key_ + ".reading"; }
  std::string damagedKey(int n) const {
    return key_ + ".damaged" + (n == 1 ? std::string() : "." + std::to_string(n));
  }

  // The mark of a read left by the last start: the game died while reading
  // this store. It opens empty and its entry is kept aside, unread.
  bool diedWhileReading() {
    std::string err;
    if (!storage_->read(readingKey(), &err)) return false;
    if (!storage_->remove(readingKey(), &err)) say("cannot remove " + readingKey() + ": " + err);
    setAside("the game stopped while reading it at its last start, so this start is without it");
    return true;
  }

  // Keeps the text as "<key>.damaged" and removes the entry, so the next
  // start does not report it again; the copies kept before move on to
  // "<key>.damaged.2" and ".3" and an older one goes.
  void keepAside(const std::string& text, const std::string& reason) {
    std::string err;
    for (int n = kDamagedCopies - 1; n >= 1; --n) {
      std::string readErr;
      const auto older = storage_->read(damagedKey(n), &readErr);
      if (!older) continue;
      if (!storage_->write(damagedKey(n + 1), *older, &err)) say("cannot keep an older damaged copy: " + err);
    }
    if (!storage_->write(damagedKey(1), text, &err)) {
      say(reason + ", and the old copy could not be kept: " + err);
      return;
    }
    std::string removeErr;
    if (storage_->remove(key_, &removeErr)) {
      say(reason + ", the old copy is kept as " + damagedKey(1));
    } else {
      say(reason + ", the old copy is kept as " + damagedKey(1) + " but could not be removed: " + removeErr);
    }
  }

  // Damaged copies kept of each store, the newest first.
  static constexpr int kDamagedCopies = 3;
  // Must stay declared before key_, which is built from it during construction.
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
  // Names cannot contain a dot, so no store can share an entry with another's damaged copy.
  if (!isValidName(name)) {
    const std::string why =
        "store name \"" + name + "\" is not allowed: use 1 to 100 letters, digits, '_' or '-'";
    if (log_) log_(why);  // the web build may not catch, so the reason is logged first
    throw std::invalid_argument(why);
  }
  // Two live objects over one entry would overwrite each other's flushes. The map holds weak
  // pointers, so once the last holder lets go, the next open reads the entry again.
  if (auto live = open_[name].lock()) return live;
  auto store = std::make_shared<LocalStore>(name, storage_, log_);
  open_[name] = store;
  return store;
}

}  // namespace web
