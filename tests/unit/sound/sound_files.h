// Reading the game's committed sound files for the audio tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace soundtest {

inline std::string readSound(const std::string& file) {
  const std::filesystem::path p = std::filesystem::path(CLOCKMAKER_ASSET_DIR) / "sounds" / file;
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace soundtest
