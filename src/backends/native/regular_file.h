// Writing a whole file that must be a regular one: a named pipe, a device or
// a folder at the path is refused at once instead of blocking or being written.
#pragma once

#include <string>
#include <string_view>

namespace native {

// Writes `bytes` to `path`, replacing what a regular file there held or making
// a new one. False and *error (one line naming the path and the reason) when
// the path names anything but a regular file or cannot be written.
bool writeRegularFile(const std::string& path, std::string_view bytes, std::string* error);

}  // namespace native
