// JSON file stores with crash-safe writes and recovery from damaged files.
#include "backends/native/file_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "platform/json_store.h"

namespace native {

namespace {

std::string errnoText(const std::string& what, const std::filesystem::path& p) {
  return what + " " + p.string() + ": " + std::strerror(errno);
}

class FileStore : public platform::JsonStore {
 public:
  FileStore(std::string name, std::filesystem::path dir, LogFn log, std::shared_ptr<StoreFileOps> ops)
      : name_(std::move(name)), dir_(std::move(dir)), log_(std::move(log)), ops_(std::move(ops)) {
    load();
  }

  void clear() override {
    data_ = nlohmann::json::object();
    std::string err;
    if (!ops_->remove(file(), &err)) say("cannot remove the stored copy: " + err);
  }

  bool flush() override {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    if (ec) {
      say("cannot create " + dir_.string() + ": " + ec.message());
      return false;
    }
    const auto tmp = dir_ / (name_ + ".json.tmp");
    const std::string text = data_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::string err;
    if (!ops_->writeAndSync(tmp, text, &err) || !ops_->rename(tmp, file(), &err)) {
      say("not saved, the previous copy is kept: " + err);
      std::string ignored;
      ops_->remove(tmp, &ignored);
      return false;
    }
    // The new copy is complete and in place; only its durability over a power
    // cut is in doubt when the folder cannot be synced.
    if (!ops_->syncDir(dir_, &err)) say("saved, but the folder could not be synced: " + err);
    return true;
  }

 private:
  std::filesystem::path file() const { return dir_ / (name_ + ".json"); }
  void say(const std::string& line) const {
    if (log_) log_("store " + name_ + ": " + line);
  }

  void load() {
    data_ = nlohmann::json::object();
    bool missing = false;
    std::string err;
    const auto text = ops_->read(file(), &missing, &err);
    if (!text) {
      if (!missing) setAside(err.empty() ? "cannot be read" : err);
      return;
    }
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded()) {
      setAside(file().string() + " is not valid JSON");
    } else if (!parsed.is_object()) {
      setAside(file().string() + " does not hold a JSON object");
    } else {
      data_ = std::move(parsed);
    }
  }

  void setAside(const std::string& reason) {
    const auto damaged = dir_ / (name_ + ".json.damaged");
    std::string err;
    if (ops_->rename(file(), damaged, &err)) {
      say(reason + "; opened empty, the old file is kept as " + damaged.string());
    } else {
      say(reason + "; opened empty, and the old file could not be moved aside: " + err);
    }
  }

  std::string name_;
  std::filesystem::path dir_;
  LogFn log_;
  std::shared_ptr<StoreFileOps> ops_;
};

}  // namespace

void requireValidStoreName(const std::string& name) {
  if (!isValidStoreName(name))
    throw std::invalid_argument("store name \"" + name +
                                "\" is not allowed: use 1 to 100 letters, digits, '_' or '-'");
}

// ---- POSIX file operations ----

std::optional<std::string> StoreFileOps::read(const std::filesystem::path& path, bool* missing,
                                              std::string* error) {
  *missing = false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) {
      *missing = true;
    } else {
      *error = errnoText("cannot open", path);
    }
    return std::nullopt;
  }
  std::string out;
  char buf[16384];
  while (true) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      *error = errnoText("cannot read", path);
      ::close(fd);
      return std::nullopt;
    }
    out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return out;
}

bool StoreFileOps::writeAndSync(const std::filesystem::path& path, const std::string& data,
                                std::string* error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    *error = errnoText("cannot create", path);
    return false;
  }
  std::size_t done = 0;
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
  if (::fsync(fd) != 0) {
    *error = errnoText("cannot sync", path);
    ::close(fd);
    return false;
  }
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

std::shared_ptr<platform::Store> FileStoreProvider::open(const std::string& name) {
  requireValidStoreName(name);
  if (auto live = open_[name].lock()) return live;
  auto store = std::make_shared<FileStore>(name, dir_, log_, ops_);
  open_[name] = store;
  return store;
}

std::filesystem::path defaultStoreDirFrom(const char* xdgDataHome, const char* home) {
  // Relative values of XDG_DATA_HOME are to be ignored.
  if (xdgDataHome && xdgDataHome[0] == '/') return std::filesystem::path(xdgDataHome) / "clockmaker";
  if (home && home[0] != '\0') return std::filesystem::path(home) / ".local" / "share" / "clockmaker";
  return std::filesystem::path("clockmaker");
}

std::filesystem::path defaultStoreDir() {
  const char* home = std::getenv("HOME");
  if (!home || home[0] == '\0') {
    if (const passwd* pw = ::getpwuid(::getuid())) home = pw->pw_dir;
  }
  return defaultStoreDirFrom(std::getenv("XDG_DATA_HOME"), home);
}

}  // namespace native
