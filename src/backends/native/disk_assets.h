// The asset facility over a folder on disk: files are read by paths relative to its root.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/assets.h"

namespace native {

class DiskAssets : public platform::AssetSource {
 public:
  explicit DiskAssets(std::filesystem::path root);

  // nullopt when the file is missing, unreadable, not a regular file, or when the
  // path would leave the root (see isSafeRelativePath).
  std::optional<std::string> read(const std::string& relativePath) override;
  // "art/shell.json in /opt/clockmaker/assets".
  std::string describe(const std::string& relativePath) const override;

  const std::filesystem::path& root() const { return root_; }

  // A path that stays inside the root: not empty, not absolute, no ".."
  // component, no backslash, no NUL.
  static bool isSafeRelativePath(const std::string& relativePath);

 private:
  std::filesystem::path root_;
};

}  // namespace native
