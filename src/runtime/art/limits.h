// Upper bounds on what the art may ask the loader to build. A damaged or hostile
// file then gets a clear error instead of running the game out of memory or stack.
// Each bound lies far above what the shipped art uses (the figure in brackets);
// docs/art-format.md lists them for the artists.
#pragma once

#include <cstddef>

namespace rt::artlimits {

// Bytes of one class file or of the manifest (largest shipped: 238 KB).
inline constexpr std::size_t kMaxFileBytes = 16u << 20;
// Objects and arrays inside each other in one JSON file (11).
inline constexpr std::size_t kMaxNesting = 64;

}  // namespace rt::artlimits
