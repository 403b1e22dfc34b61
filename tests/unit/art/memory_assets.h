// An asset source held in memory, for loader tests: files by relative path.
#pragma once

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/assets.h"

namespace arttest {

class MemoryAssets : public platform::AssetSource {
 public:
  std::map<std::string, std::string> files;

  std::optional<std::string> read(const std::string& relativePath, std::string* why = nullptr) override {
    auto it = files.find(relativePath);
    if (it == files.end()) {
      if (why) *why = "file is missing";
      return std::nullopt;
    }
    return it->second;
  }
  std::string describe(const std::string& relativePath) const override { return "assets/" + relativePath; }
};

inline const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The whole file, or "" when it cannot be read.
inline std::string readFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace arttest
