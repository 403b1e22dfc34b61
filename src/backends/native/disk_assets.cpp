// Reads asset files from a folder, refusing paths and links that would leave it
// (other than links to the system's fonts) and anything that is not a regular file.
#include "backends/native/disk_assets.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string_view>
#include <system_error>

namespace native {

DiskAssets::DiskAssets(std::filesystem::path root, std::filesystem::path sharedFonts)
    : root_(std::move(root)), sharedFonts_(std::move(sharedFonts)) {}

bool DiskAssets::isSafeRelativePath(const std::string& p) {
  if (p.empty() || p.front() == '/') return false;
  if (p.find('\\') != std::string::npos || p.find('\0') != std::string::npos) return false;
  std::string_view rest(p);
  while (true) {
    const auto slash = rest.find('/');
    if (rest.substr(0, slash) == "..") return false;
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  return true;
}

std::optional<std::string> DiskAssets::read(const std::string& relativePath, std::string* why) {
  namespace fs = std::filesystem;
  auto refuse = [why](std::string what) -> std::optional<std::string> {
    if (why) *why = std::move(what);
    return std::nullopt;
  };
  auto systemError = [](int code) { return std::error_code(code, std::generic_category()).message(); };
  if (!isSafeRelativePath(relativePath)) return refuse("is outside the asset folder");
  std::error_code ec;
  const fs::path root = fs::canonical(root_, ec);
  if (ec) return refuse("file is missing");  // and so is the whole folder
  // Links on the way may lead anywhere: where the path really ends counts.
  const fs::path real = fs::weakly_canonical(root / relativePath, ec);
  if (ec) return refuse("cannot be read (" + ec.message() + ")");
  auto within = [&real](const fs::path& folder) {
    return std::mismatch(folder.begin(), folder.end(), real.begin(), real.end()).first == folder.end();
  };
  if (!within(root)) {
    // The installed game's fonts are links to the font package's files.
    std::error_code fontsEc;
    const fs::path fonts = sharedFonts_.empty() ? fs::path() : fs::canonical(sharedFonts_, fontsEc);
    if (fonts.empty() || fontsEc || !within(fonts))
      return refuse("is outside the asset folder (it leads to " + real.string() + ")");
  }

  // Only a regular file is opened: a named pipe would block the game, a device
  // could do anything.
  struct stat seen {};
  if (::lstat(real.c_str(), &seen) != 0)
    return errno == ENOENT || errno == ENOTDIR ? refuse("file is missing")
                                               : refuse("cannot be read (" + systemError(errno) + ")");
  if (S_ISLNK(seen.st_mode)) return refuse("file is missing (a link to nothing)");
  if (!S_ISREG(seen.st_mode)) {
    const char* kind = S_ISDIR(seen.st_mode)    ? "a folder"
                       : S_ISFIFO(seen.st_mode) ? "a named pipe"
                       : S_ISSOCK(seen.st_mode) ? "a socket"
                                                : "a device";
    return refuse(std::string("is not a regular file (") + kind + ")");
  }
  auto tooLarge = [&](std::uint64_t bytes, bool atLeast) {
    return refuse("is too large (" + std::string(atLeast ? "over " : "") + std::to_string(bytes) +
                  " bytes, the limit is " + std::to_string(kMaxFileBytes) + ")");
  };
  if (static_cast<std::uint64_t>(seen.st_size) > kMaxFileBytes)
    return tooLarge(static_cast<std::uint64_t>(seen.st_size), false);

  // Opened without following a link and without waiting, then checked to be the
  // file looked at above (not one swapped in meanwhile).
  const int fd = ::open(real.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return refuse("cannot be read (" + systemError(errno) + ")");
  struct stat opened {};
  std::optional<std::string> result;
  if (::fstat(fd, &opened) != 0) {
    result = refuse("cannot be read (" + systemError(errno) + ")");
  } else if (!S_ISREG(opened.st_mode) || opened.st_dev != seen.st_dev || opened.st_ino != seen.st_ino) {
    result = refuse("cannot be read (it changed while it was opened)");
  } else {
    // Read straight into the string, the whole file in one read where the system
    // allows; one byte of room more shows a file that grew while it was read.
    std::string data(static_cast<std::size_t>(opened.st_size) + 1, '\0');
    std::size_t got = 0;
    while (true) {
      if (got == data.size()) {
        if (data.size() > kMaxFileBytes) {  // it grew while read
          result = tooLarge(kMaxFileBytes, true);
          break;
        }
        data.resize(std::min<std::size_t>(2 * data.size(), kMaxFileBytes + 1));
      }
      const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        result = refuse("cannot be read (" + systemError(errno) + ")");
        break;
      }
      if (n == 0) {
        data.resize(got);
        result = std::move(data);
        break;
      }
      got += static_cast<std::size_t>(n);
    }
  }
  ::close(fd);
  return result;
}

std::string DiskAssets::describe(const std::string& relativePath) const {
  if (relativePath.empty()) return root_.string();
  return relativePath + " in " + root_.string();
}

}  // namespace native
