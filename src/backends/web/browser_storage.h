// The browser's localStorage as the entry storage of the web stores.
#pragma once

#include "backends/web/logic/local_store.h"

namespace web {

class BrowserStorage : public EntryStorage {
 public:
  std::optional<std::string> read(const std::string& key, std::string* error) override;
  bool write(const std::string& key, const std::string& text, std::string* error) override;
  bool remove(const std::string& key, std::string* error) override;
};

}  // namespace web
