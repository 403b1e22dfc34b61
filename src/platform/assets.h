// Asset facility: reads the game's data files (art, fonts, sounds) by relative path.
#pragma once

#include <optional>
#include <string>

namespace platform {

class AssetSource {
 public:
  virtual ~AssetSource() = default;
  // The whole file, or nullopt when it does not exist or cannot be read.
  virtual std::optional<std::string> read(const std::string& relativePath) = 0;
  // Where the assets come from, for error messages ("assets/ in /opt/...").
  virtual std::string describe(const std::string& relativePath) const = 0;
};

}  // namespace platform
