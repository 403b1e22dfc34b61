// Reads asset files from a folder, refusing paths that would leave it.
#include "backends/native/disk_assets.h"

#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

namespace native {

DiskAssets::DiskAssets(std::filesystem::path root) : root_(std::move(root)) {}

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

std::optional<std::string> DiskAssets::read(const std::string& relativePath) {
  if (!isSafeRelativePath(relativePath)) return std::nullopt;
  const auto full = root_ / relativePath;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(full, ec)) return std::nullopt;
  std::ifstream in(full, std::ios::binary);
  if (!in) return std::nullopt;
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return data;
}

std::string DiskAssets::describe(const std::string& relativePath) const {
  if (relativePath.empty()) return root_.string();
  return relativePath + " in " + root_.string();
}

}  // namespace native
