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
// Magnitude of every number of the art: coordinates, sizes, angles (2 749).
inline constexpr double kMaxNumber = 1e6;
// Stage width and height in pixels (800 x 480).
inline constexpr int kMaxStageSide = 8192;
// Frames of one class (244) and of all classes together (2 196).
inline constexpr int kMaxFrames = 10000;
inline constexpr long kMaxLibraryFrames = 200000;
// Shapes of one class or of one child's inline list (140), children of one class (135),
// keyframes of one child (42).
inline constexpr std::size_t kMaxShapes = 2000;
inline constexpr std::size_t kMaxChildren = 2000;
inline constexpr std::size_t kMaxKeys = 2000;
// Characters of one path's data (25 544), points of one polygon or line (66), stops of
// one gradient (5).
inline constexpr std::size_t kMaxPathChars = 256u << 10;
inline constexpr std::size_t kMaxPoints = 10000;
inline constexpr std::size_t kMaxGradientStops = 64;
// Bytes of one static text or of a text field's starting text (83), and the em size
// of text in pixels (64).
inline constexpr std::size_t kMaxTextBytes = 1000;
inline constexpr double kMaxTextSize = 1000;
// Classes inside classes, counting the outer one (7), and the clips that one class
// makes with everything inside it, counted over all its frames (1 719).
inline constexpr std::size_t kMaxClassDepth = 64;
inline constexpr long kMaxClassClips = 100000;

}  // namespace rt::artlimits
