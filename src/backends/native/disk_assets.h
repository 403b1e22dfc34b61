// The asset facility over a folder on disk: files are read by paths relative to its root.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/assets.h"

namespace native {

class DiskAssets : public platform::AssetSource {
 public:
  // Files above this size are refused (the largest shipped one, a font, is 760 KB).
  static constexpr std::size_t kMaxFileBytes = 64u << 20;

  // Where the system's fonts live: an installed game's fonts are links into the
  // font package's folder there rather than copies of its files.
  static constexpr const char* kSystemFontFolder = "/usr/share/fonts";

  // `sharedFonts` is the one folder outside the root that links may lead into
  // (empty: none).
  explicit DiskAssets(std::filesystem::path root, std::filesystem::path sharedFonts = kSystemFontFolder);

  // Only regular files inside the root (or the shared font folder) are read,
  // however links lead. One reason per refusal: "file is missing", "is outside
  // the asset folder" (the path or a link on it leads out of the root and not
  // into the shared font folder), "is not a regular file (a folder)" (or a
  // named pipe, a device...: none is opened), "is too large (...)", "cannot be
  // read (...)".
  std::optional<std::string> read(const std::string& relativePath, std::string* why = nullptr) override;
  // "art/shell.json in /opt/clockmaker/assets".
  std::string describe(const std::string& relativePath) const override;

  const std::filesystem::path& root() const { return root_; }

  // A path that stays inside the root: not empty, not absolute, no ".."
  // component, no backslash, no NUL.
  static bool isSafeRelativePath(const std::string& relativePath);

 private:
  std::filesystem::path root_;
  std::filesystem::path sharedFonts_;
};

}  // namespace native
