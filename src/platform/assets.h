// Asset facility: reads the game's data files (art, fonts, sounds) by relative path.
#pragma once

#include <optional>
#include <string>

namespace platform {

class AssetSource {
 public:
  virtual ~AssetSource() = default;
  // The whole file, or nullopt when it cannot be had. Then *why (when asked for)
  // says what is wrong, in words that follow the file's description:
  // "file is missing", "is not a regular file (a folder)", ...
  virtual std::optional<std::string> read(const std::string& relativePath, std::string* why = nullptr) = 0;
  // Where the assets come from, for error messages ("assets/ in /opt/...").
  virtual std::string describe(const std::string& relativePath) const = 0;
};

}  // namespace platform
