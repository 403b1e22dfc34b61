// Finding clips by path: names separated by '/', each found (by instance or
// class name) among the descendants of the clip found before it, starting at
// the root. The nearest match wins: children before grandchildren, and among
// clips at the same depth the one lower in the display order.
#pragma once

#include <string>
#include <string_view>

namespace rt {
class Clip;
}

namespace driver {

// The clip at the path, or nullptr with *error naming the first name not found.
rt::Clip* resolvePath(rt::Clip* root, std::string_view path, std::string* error);

// Whether the clip and all its ancestors are visible; otherwise *why names the
// hidden one.
bool shownOnStage(const rt::Clip& clip, std::string* why);

}  // namespace driver
