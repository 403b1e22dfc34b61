// The path grid: sixteen nodes m1..m16 in rows of four on which the player
// draws one path, each tapped node a grid neighbour of the path's end; every
// step lights the node and draws a glowing yellow line from the previous end.
// The recorded names must equal the catalogue's order through all sixteen.
// There is no undo: leaving the view erases the path.
#pragma once

#include <array>

#include "draw/paint.h"
#include "game/puzzles/catalogue.h"
#include "game/puzzles/env.h"
#include "runtime/runtime.h"

namespace puzzles {

// The four neighbours of a node. Where a node has none in a direction (the
// outer nodes), it is named itself, so a first tap on an outer node is its
// own neighbour and records it twice.
struct NodeNeighbours {
  int node;
  int next;      // frndArr1: next in the row
  int previous;  // frndArr2: previous in the row
  int above;     // frndArr3: the row before
  int below;     // frndArr4: the row after
};
inline constexpr int kNodes = 16;
const std::array<NodeNeighbours, kNodes>& nodeNeighbours();

// The puzzle view of the path grid (after the shared part): a new empty path
// layer in `cont`, no path end, the recorded path emptied, every node armed,
// and the Down_btn that erases the lines before leaving.
void pathGridView(const PuzzleRow& row, rt::Clip& puzzle, const Env& env);

// Name of a node's tap handler; the class of the path layer made on each
// entry; the lines and their glow.
inline constexpr const char* kNodeHandler = "FunCall";
inline constexpr const char* kPathLayerChild = "cont";
inline constexpr const char* kPathLayerClass = "PuzPathLayer";
inline constexpr double kLineWidth = 3;
inline constexpr unsigned kLineColour = 0xFFFF00;
inline constexpr double kGlowBlur = 8;
inline constexpr double kGlowStrength = 3;

}  // namespace puzzles
