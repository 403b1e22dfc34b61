// JSON file stores with crash-safe writes and recovery from damaged files.
#include "backends/native/file_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "platform/json_store.h"

namespace native {

namespace {

// Keeps each store as a JSON object in memory and carries it to and from one file in a folder. The
// provider hands out one live object per name. Opening a store first clears up after an
// interrupted run, then loads the file; one that cannot be used is renamed aside where possible
// and the store starts empty. Saves go write, sync, rename, sync folder, and that order is what
// protects the previous copy. The file steps run through a shared operations object that reports
// failure by return value and an error text, which the stores turn into log lines.
std::string errnoText(const std::string& what, const std::filesystem::path& p) {
  // Reads errno, so it has to run before close() or another call that may change it; the error
  // branches below build their text first and close the descriptor afterwards.
  return what + " " + p.string() + ": " + std::strerror(errno);
}

// data_ comes from the base class and is the live content; this class moves it to and from disk
// and handles whatever earlier runs left in the folder.
class FileStore : public platform::JsonStore {
 public:
  // The order matters: the mark of the previous start is looked for before this start sets its
  // own, otherwise every start would look like one that had died while reading.
  FileStore(std::string name, std::filesystem::path dir, LogFn log, std::shared_ptr<StoreFileOps> ops)
      : name_(std::move(name)), dir_(std::move(dir)), log_(std::move(log)), ops_(std::move(ops)) {
    removeStaleTemporary();
    if (diedWhileReading()) return;
    // Marked while it is read, so that a start that dies reading it (whatever
    // the file holds) is not repeated: the next start sets it aside unread.
    std::string err;
    // Failing to set the mark does not stop the load; the store is then just read without that
    // protection, and there is no mark to remove afterwards.
    const bool marked = ops_->mark(reading(), &err);
    load();
    if (marked && !ops_->remove(reading(), &err)) say("cannot remove " + reading().string() + ": " + err);
  }

  // Memory is emptied first, so the store is empty whatever the disk does. The disk copy is then
  // deleted, or else replaced by an empty store, or else overwritten in place.
  void clear() override {
    data_ = nlohmann::json::object();
    std::string err;
    // A file that does not exist counts as removed, so clearing a store that was never saved ends
    // here without a log line.
    if (ops_->remove(file(), &err)) return;
    // The old copy must not come back at the next start: put an empty store
    // in its place, or empty the file where it is.
    std::string err2;
    const std::string empty = "{}\n";
    // The write in place can still work where the replacement fails, since it needs write
    // permission on the file alone and not on the folder.
    if (replaceFile(empty, &err2) || ops_->writeAndSync(file(), empty, &err2)) {
      say("cannot remove the stored copy: " + err + "; it is emptied instead");
    } else {
      say("cannot remove the stored copy: " + err + "; nor empty it: " + err2 +
          "; the old copy is still on the device");
    }
  }

  // True means the new copy has taken the place of the old file, even if the folder sync then
  // fails. On false data_ is unchanged, so a later flush can try again.
  bool flush() override {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    if (ec) {
      say("cannot create " + dir_.string() + ": " + ec.message());
      return false;
    }
    // The replace handler puts a replacement character where a string is not valid UTF-8; the
    // default one would throw out of dump() and nothing would be saved.
    const std::string text = data_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::string err;
    if (!replaceFile(text, &err)) {
      say("not saved, the previous copy is kept: " + err);
      return false;
    }
    // The new copy is complete and in place; only its durability over a power
    // cut is in doubt when the folder cannot be synced.
    if (!ops_->syncDir(dir_, &err)) say("saved, but the folder could not be synced: " + err);
    return true;
  }

  void setAside(const std::string& reason) override {
    data_ = nlohmann::json::object();
    std::error_code ec;
    // symlink_status() looks at the entry itself and not at what it points to, so a link to
    // nothing still counts as present and is moved aside.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file(), ec))) {
      say(reason + "; it was never written to " + file().string() + ", nothing to keep");
      return;
    }
    moveAside(reason + "; opened empty");
  }

 private:
  std::filesystem::path file() const { return dir_ / (name_ + ".json"); }
  // Stands in the same folder as the file because rename() cannot move a file across file systems.
  std::filesystem::path temporary() const { return dir_ / (name_ + ".json.tmp"); }
  std::filesystem::path reading() const { return dir_ / (name_ + ".json.reading"); }
  // The newest copy carries no number: for a store called "save", damaged(1) is save.json.damaged
  // and damaged(2) is save.json.damaged.2.
  std::filesystem::path damaged(int n) const {
    return dir_ / (name_ + ".json.damaged" + (n == 1 ? std::string() : "." + std::to_string(n)));
  }
  void say(const std::string& line) const {
    if (log_) log_("store " + name_ + ": " + line);
  }

  // Writes the text beside the file, then renames it over the file.
  bool replaceFile(const std::string& text, std::string* err) {
    // The rename is reached only after a complete and synced write, so a failure of either step
    // leaves the old file as it was.
    if (ops_->writeAndSync(temporary(), text, err) && ops_->rename(temporary(), file(), err)) return true;
    std::string ignored;
    // The error of this clean-up is dropped so that *err still names the step that really failed.
    ops_->remove(temporary(), &ignored);
    return false;
  }

  // A write that was killed before its rename leaves its temporary file.
  void removeStaleTemporary() {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(temporary(), ec))) return;
    std::string err;
    if (ops_->remove(temporary(), &err)) {
      say("removed " + temporary().string() + ", left by a write that did not finish");
    } else {
      say("cannot remove " + temporary().string() + ", left by a write that did not finish: " + err);
    }
  }

  // The mark of a read left by the last start: the game died while reading
  // this store. It opens empty and its file is kept aside, unread.
  bool diedWhileReading() {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(reading(), ec))) return false;
    std::string err;
    // The mark has to go here, because the constructor returns right after this method; if it
    // stayed, the next start would set the store aside once more.
    if (!ops_->remove(reading(), &err)) say("cannot remove " + reading().string() + ": " + err);
    if (std::filesystem::exists(std::filesystem::symlink_status(file(), ec))) {
      moveAside("the game stopped while reading it at its last start, so this start is without it");
    } else {
      say("the game stopped while reading it at its last start; the file is gone, opened empty");
    }
    // Makes the constructor skip load() and with it the setting of a new mark.
    return true;
  }

  // data_ starts as an empty object and is replaced only when the reader hands back an object, so
  // each failure leaves a usable empty store.
  void load() {
    data_ = nlohmann::json::object();
    bool missing = false;
    std::string err;
    const auto text = ops_->read(file(), &missing, &err);
    if (!text) {
      // A missing file is the normal first start and is not logged. A file that exists but cannot
      // be read is treated like a damaged one, so the next flush does not write over it once it
      // has been moved.
      if (!missing) moveAside((err.empty() ? file().string() + " cannot be read" : err) + "; opened empty");
      return;
    }
    auto copy = platform::readStoredCopy(*text);
    if (copy.object) {
      data_ = std::move(*copy.object);
    } else {
      moveAside(file().string() + " " + copy.problem + "; opened empty");
    }
  }

  // The file becomes NAME.json.damaged; the copies before it move on to
  // NAME.json.damaged.2 and .3, and an older one goes (as do copies past the
  // third that an earlier game kept).
  void moveAside(const std::string& reason) {
    std::string err;
    removeCopiesPastTheLast();
    // Runs from the oldest copy down so that no rename hits a copy still to be moved. With three
    // kept, .damaged.2 goes over .damaged.3, then .damaged goes to .damaged.2, which frees the
    // first name for the file itself. Counting upwards would overwrite the second copy with the
    // first.
    for (int n = kDamagedCopies - 1; n >= 1; --n) {
      std::error_code ec;
      if (!std::filesystem::exists(std::filesystem::symlink_status(damaged(n), ec))) continue;
      if (!ops_->rename(damaged(n), damaged(n + 1), &err)) say("cannot keep an older damaged copy: " + err);
    }
    if (ops_->rename(file(), damaged(1), &err)) {
      say(reason + ", the old file is kept as " + damaged(1).string());
    } else {
      say(reason + ", and the old file could not be moved aside: " + err);
    }
  }

  void removeCopiesPastTheLast() {
    // The dot at the end leaves out the newest copy, which has no number.
    const std::string prefix = name_ + ".json.damaged.";
    std::error_code ec;
    // The forms taking an error_code do not throw for a folder that is missing or unreadable; the
    // loop simply ends.
    for (std::filesystem::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string n = it->path().filename().string();
      if (n.rfind(prefix, 0) != 0) continue;
      const std::string number = n.substr(prefix.size());
      // Nine digits at most keep std::stoi() in range: 999999999 fits a 32-bit int, while a
      // ten-digit number may not and would throw.
      if (number.empty() || number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos)
        continue;
      // With three copies kept, .damaged.2 and .damaged.3 stay for the shifting in moveAside(),
      // and .damaged.4 and above are removed.
      if (std::stoi(number) <= kDamagedCopies) continue;
      std::string err;
      if (!ops_->remove(it->path(), &err)) say("cannot remove an old damaged copy: " + err);
    }
  }

  // Damaged copies kept of each store, the newest first.
  static constexpr int kDamagedCopies = kKeptDamagedCopies;
  std::string name_;
  std::filesystem::path dir_;
  LogFn log_;
  std::shared_ptr<StoreFileOps> ops_;
};

}  // namespace

// The name is joined into file names as it stands, so this check is what keeps a slash or ".." in
// it from leading out of the store folder.
void requireValidStoreName(const std::string& name) {
  if (!isValidStoreName(name))
    throw std::invalid_argument("store name \"" + name +
                                "\" is not allowed: use 1 to 100 letters, digits, '_' or '-'");
}

// ---- POSIX file operations ----

std::optional<std::string> StoreFileOps::read(const std::filesystem::path& path, bool* missing,
                                              std::string* error) {
  *missing = false;
  // Only a regular file is read: no link is followed (one to /dev/zero would
  // never end) and a FIFO in its place does not block the start.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // Only ENOENT counts as missing, so that a permission error is not taken for a first start.
    // ELOOP is what O_NOFOLLOW yields when the path itself is a link.
    if (errno == ENOENT) {
      *missing = true;
    } else if (errno == ELOOP) {
      *error = path.string() + " is a symbolic link, which is not followed";
    } else {
      *error = errnoText("cannot open", path);
    }
    return std::nullopt;
  }
  struct stat st {};
  // Asks the open descriptor and not the path, so the type and size belong to the very file that
  // is read below.
  if (::fstat(fd, &st) != 0) {
    *error = errnoText("cannot examine", path);
    ::close(fd);
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) {
    const char* what = S_ISDIR(st.st_mode)    ? "a folder"
                       : S_ISFIFO(st.st_mode) ? "a FIFO"
                       : S_ISSOCK(st.st_mode) ? "a socket"
                                              : "a device";
    *error = path.string() + " is " + what + ", not a regular file";
    ::close(fd);
    return std::nullopt;
  }
  const auto tooLarge = [&] {
    *error = path.string() + " is larger than " + std::to_string(kMaxStoreFileBytes / 1024) +
             " KiB, far more than any store of the game";
  };
  // Tested before reserve(), so an oversized file costs no memory.
  if (st.st_size > kMaxStoreFileBytes) {
    tooLarge();
    ::close(fd);
    return std::nullopt;
  }
  std::string out;
  out.reserve(static_cast<std::size_t>(st.st_size));
  char buf[16384];
  while (true) {
    // read() may deliver less than it was asked for; only 0 means the end of the file.
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      *error = errnoText("cannot read", path);
      ::close(fd);
      return std::nullopt;
    }
    out.append(buf, static_cast<std::size_t>(n));
    // A file of exactly 1048576 bytes still passes. The test runs after each block, so the string
    // exceeds the limit by at most one buffer of 16384 bytes.
    if (out.size() > static_cast<std::size_t>(kMaxStoreFileBytes)) {  // grew while being read
      tooLarge();
      ::close(fd);
      return std::nullopt;
    }
  }
  ::close(fd);
  return out;
}

bool StoreFileOps::writeAndSync(const std::filesystem::path& path, const std::string& data,
                                std::string* error) {
  // O_TRUNC empties an existing file at once, which is why saves write to the temporary name. Only
  // clear(), where the old content is unwanted, points this at the real file.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    *error = errnoText("cannot create", path);
    return false;
  }
  std::size_t done = 0;
  // write() may take only part of the data, so the loop goes on from the first byte not yet
  // written.
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      *error = errnoText("cannot write", path);
      ::close(fd);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  // Has to come before the rename: otherwise a power cut could leave the final name on a file
  // whose content never reached the disk.
  if (::fsync(fd) != 0) {
    *error = errnoText("cannot sync", path);
    ::close(fd);
    return false;
  }
  // Some file systems report a delayed write error only at close(), so its result counts too.
  if (::close(fd) != 0) {
    *error = errnoText("cannot close", path);
    return false;
  }
  return true;
}

bool StoreFileOps::rename(const std::filesystem::path& from, const std::filesystem::path& to,
                          std::string* error) {
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  *error = errnoText("cannot rename " + from.string() + " to", to);
  return false;
}

// A rename changes the entries of the folder and not the file, so the folder needs an fsync of its
// own; a descriptor opened for reading is enough.
bool StoreFileOps::syncDir(const std::filesystem::path& dir, std::string* error) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    *error = errnoText("cannot open", dir);
    return false;
  }
  const bool ok = ::fsync(fd) == 0;
  if (!ok) *error = errnoText("cannot sync", dir);
  ::close(fd);
  return ok;
}

// The file stays empty because diedWhileReading() looks only at whether it exists.
bool StoreFileOps::mark(const std::filesystem::path& path, std::string* error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    *error = errnoText("cannot create", path);
    return false;
  }
  ::close(fd);
  return true;
}

bool StoreFileOps::remove(const std::filesystem::path& path, std::string* error) {
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  *error = errnoText("cannot remove", path);
  return false;
}

// ---- provider ----

FileStoreProvider::FileStoreProvider(std::filesystem::path dir, LogFn log, std::shared_ptr<StoreFileOps> ops)
    : dir_(std::move(dir)),
      log_(std::move(log)),
      ops_(ops ? std::move(ops) : std::make_shared<StoreFileOps>()) {}

std::filesystem::path FileStoreProvider::pathOf(const std::string& name) const {
  return dir_ / (name + ".json");
}

// The map holds weak pointers, so it keeps no store alive: callers that overlap share one object
// and its data, and after the last has let go the next open reads the file again.
std::shared_ptr<platform::Store> FileStoreProvider::open(const std::string& name) {
  requireValidStoreName(name);
  // For a new name, operator[] adds an empty weak pointer, whose lock() gives null.
  if (auto live = open_[name].lock()) return live;
  auto store = std::make_shared<FileStore>(name, dir_, log_, ops_);
  open_[name] = store;
  return store;
}

std::filesystem::path defaultStoreDirFrom(const char* xdgDataHome, const char* home) {
  // Relative values of XDG_DATA_HOME are to be ignored.
  if (xdgDataHome && xdgDataHome[0] == '/') return std::filesystem::path(xdgDataHome) / "clockmaker";
  if (home && home[0] != '\0') return std::filesystem::path(home) / ".local" / "share" / "clockmaker";
  // With neither value usable the path is relative, so the stores land in the working directory.
  return std::filesystem::path("clockmaker");
}

std::filesystem::path defaultStoreDir() {
  const char* home = std::getenv("HOME");
  if (!home || home[0] == '\0') {
    // The user database supplies the home folder when HOME is unset or empty. pw_dir points into
    // storage owned by the C library, so it is used right away and not kept.
    if (const passwd* pw = ::getpwuid(::getuid())) home = pw->pw_dir;
  }
  return defaultStoreDirFrom(std::getenv("XDG_DATA_HOME"), home);
}

}  // namespace native
