// Reading SVG path data into a path, for the art's path shapes.
#pragma once

#include <string>
#include <string_view>

#include "draw/path.h"

namespace rt {

// Parses SVG path data (M L H V C S Q T A Z, absolute and relative). On error
// returns false and sets *error to a short description with the offset.
bool parseSvgPath(std::string_view d, Path& out, std::string* error);

}  // namespace rt
