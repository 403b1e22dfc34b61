// JSON stores over whole browser-storage entries, with refused writes reported, never fatal.
#include "backends/web/logic/local_store.h"

#include <stdexcept>

#include "platform/json_store.h"

namespace web {

namespace {

// Keeps a store's JSON object in memory and moves it to and from one text entry of the browser's
// storage. Opening a name hands out the live store if there is one, or else builds one, whose
// constructor loads the entry at once. Edits stay in memory until flush() writes the whole object.
// Text that cannot be used is moved to a damaged copy, and storage failures end as log lines and
// return values, not exceptions.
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
    // The false argument turns parse exceptions off: bad text comes back as a discarded value.
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded()) {
      keepAside(*text, "the stored copy is not valid JSON; opened empty");
    } else if (!parsed.is_object()) {
      keepAside(*text, "the stored copy does not hold a JSON object; opened empty");
    } else {
      data_ = std::move(parsed);
    }
  }

  // Copies the entry to the first free of "<key>.damaged", "<key>.damaged.2",
  // ... and removes it, so the next start neither reports it again nor
  // overwrites an earlier damaged copy.
  void keepAside(const std::string& text, const std::string& reason) {
    // This text is logged only if every slot is taken; a failed write replaces it with its own
    // reason.
    std::string err = "there are already " + std::to_string(kMaxDamagedCopies) + " damaged copies";
    for (int n = 1; n <= kMaxDamagedCopies; ++n) {
      // For the store "a", n = 1 gives "clockmaker/a.damaged" and n = 2 gives
      // "clockmaker/a.damaged.2".
      const std::string damaged = key_ + ".damaged" + (n == 1 ? std::string() : "." + std::to_string(n));
      std::string readErr;
      // A slot that cannot be read counts as taken, since it may hold an earlier copy.
      if (storage_->read(damaged, &readErr) || !readErr.empty()) continue;
      // The copy is written before the original is removed, so a refused write leaves the text
      // under its own key.
      if (!storage_->write(damaged, text, &err)) break;
      std::string removeErr;
      if (storage_->remove(key_, &removeErr)) {
        say(reason + ", the old copy is kept as " + damaged);
      } else {
        say(reason + ", the old copy is kept as " + damaged + " but could not be removed: " + removeErr);
      }
      return;
    }
    say(reason + ", and the old copy could not be kept: " + err);
  }

  static constexpr int kMaxDamagedCopies = 1000;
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
