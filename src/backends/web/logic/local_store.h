// Local stores kept as one text entry each in the browser's storage (localStorage).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/store.h"

namespace web {

using LogFn = std::function<void(const std::string&)>;

// The browser's storage as the stores see it: whole text entries by key.
class EntryStorage {
 public:
  virtual ~EntryStorage() = default;
  // The entry; nullopt when there is none or (with *error set) when the
  // storage cannot be read at all.
  virtual std::optional<std::string> read(const std::string& key, std::string* error) = 0;
  // false and *error when the browser refuses the write (quota, private mode).
  virtual bool write(const std::string& key, const std::string& text, std::string* error) = 0;
  // Removing a missing entry is no error.
  virtual bool remove(const std::string& key, std::string* error) = 0;
};

// Each store is the entry "clockmaker/<name>" holding one JSON object. A
// flush writes the whole object in one entry, so a write either replaces the
// old copy or (refused) leaves it as it was. An entry that is not a JSON
// object (or nests deeper than platform::kMaxStoreNesting) opens as an empty
// store; its text moves to "clockmaker/<name>.damaged", the copies kept before
// it moving on to ".damaged.2" and ".damaged.3" (the newest three are kept),
// and the reason is logged. While an entry is read, "clockmaker/<name>.reading"
// marks it: a start that dies reading it leaves the mark, and the next start
// sets the entry aside unread and says so in one line.
class LocalStoreProvider : public platform::StoreProvider {
 public:
  explicit LocalStoreProvider(std::shared_ptr<EntryStorage> storage, LogFn log = {});

  // The same store object while someone holds it. Names follow the rule of
  // the file stores (1 to 100 of [A-Za-z0-9_-]), so a name that works in one
  // form works in all; any other name throws std::invalid_argument.
  std::shared_ptr<platform::Store> open(const std::string& name) override;

  // Whether open() takes the name.
  static bool isValidName(const std::string& name);
  static std::string entryKey(const std::string& name);

 private:
  std::shared_ptr<EntryStorage> storage_;
  LogFn log_;
  std::map<std::string, std::weak_ptr<platform::Store>> open_;
};

}  // namespace web
