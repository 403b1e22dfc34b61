// Local stores kept as JSON files in one folder, written so a crash never loses the last good copy.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/store.h"

namespace native {

using LogFn = std::function<void(const std::string&)>;

// Store names are file names: 1 to 100 of [A-Za-z0-9_-].
using platform::isValidStoreName;
// Throws std::invalid_argument with a clear message when the name is not valid.
void requireValidStoreName(const std::string& name);

// A store file larger than this is not read (the saved game is about 10 KiB).
inline constexpr long long kMaxStoreFileBytes = 1024 * 1024;
// Damaged copies kept of one store, the newest first.
inline constexpr int kKeptDamagedCopies = 3;

// The file operations a store's reads and writes go through. The defaults are
// the POSIX calls; tests replace single steps to make them fail.
class StoreFileOps {
 public:
  virtual ~StoreFileOps() = default;
  // The whole file; nullopt and *error when it cannot be read. A missing file
  // is reported through *missing. Only a regular file of at most
  // kMaxStoreFileBytes is read; a link is never followed.
  virtual std::optional<std::string> read(const std::filesystem::path& path, bool* missing,
                                          std::string* error);
  // Creates or truncates the file, writes all of `data`, fsyncs and closes it.
  virtual bool writeAndSync(const std::filesystem::path& path, const std::string& data, std::string* error);
  // Atomically puts `from` in place of `to`.
  virtual bool rename(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error);
  // Makes a rename inside the folder durable.
  virtual bool syncDir(const std::filesystem::path& dir, std::string* error);
  // Creates an empty file (not synced: it only has to outlive the process).
  virtual bool mark(const std::filesystem::path& path, std::string* error);
  // Removes the file; a missing file is not an error.
  virtual bool remove(const std::filesystem::path& path, std::string* error);
};

// Each store is the file <dir>/<name>.json holding one JSON object. A flush
// writes <name>.json.tmp in the same folder, fsyncs it, renames it over the
// old file and fsyncs the folder; a .tmp left by a killed write is removed at
// the next open. A file that cannot be read or parsed (or is no regular file,
// or is too large, or nests deeper than platform::kMaxStoreNesting) opens as an
// empty store; it is moved aside to <name>.json.damaged, the copies kept
// before it moving on to <name>.json.damaged.2 and .3 (the newest three are
// kept), and the reason logged. While a file is read, <name>.json.reading
// marks it: a start that dies reading it leaves the mark, and the next start
// sets the file aside unread and says so in one line (no crash loop).
class FileStoreProvider : public platform::StoreProvider {
 public:
  explicit FileStoreProvider(std::filesystem::path dir, LogFn log = {},
                             std::shared_ptr<StoreFileOps> ops = nullptr);

  // The same store object while someone holds it. Throws std::invalid_argument
  // for a name outside [A-Za-z0-9_-].
  std::shared_ptr<platform::Store> open(const std::string& name) override;

  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path pathOf(const std::string& name) const;

 private:
  std::filesystem::path dir_;
  LogFn log_;
  std::shared_ptr<StoreFileOps> ops_;
  std::map<std::string, std::weak_ptr<platform::Store>> open_;
};

// Where the game keeps its stores: $XDG_DATA_HOME/clockmaker when that is an
// absolute path, else $HOME/.local/share/clockmaker.
std::filesystem::path defaultStoreDir();
// The same rule on given values (either may be null).
std::filesystem::path defaultStoreDirFrom(const char* xdgDataHome, const char* home);

}  // namespace native
