// The controls a player can act on now: every clip on stage that holds a press
// or tap handler, with the part of the stage where a press reaches it. What is
// reached is decided by the runtime's own hit test, point by point, so a
// control hidden behind another clip, or under a parent that keeps input from
// its children, has no reach at all.
#pragma once

#include <string>
#include <vector>

#include "draw/geometry.h"
#include "runtime/runtime.h"

namespace rt {

// A control and the points of a grid over it where a press reaches it (the
// nearest clip holding a handler above the hit target is this one).
struct LiveControl {
  Clip* clip = nullptr;
  Rect area;   // where it takes taps: its drawing and its hit shapes, in stage coordinates
  Rect reach;  // the bounding rectangle of the points that reach it
  double step = 2;
  int columns = 0, rows = 0;
  Vec2 origin;                // the stage point of cell (0, 0)
  std::vector<char> reached;  // rows x columns, row by row

  int reachedCells() const;
  // Whether a w x h rectangle of the stage lies wholly in the reached points.
  bool reachesBlock(double w, double h) const;
  // The largest reached w x h block found by growing the width at a fixed
  // height and the height at a fixed width (for messages).
  std::string describe() const;
};

// Every control on stage with at least one reached point, in display order.
// `step` is the grid spacing in stage px.
std::vector<LiveControl> liveControls(const Runtime& rt, double step = 2);

// One line for each live control that has no reached w x h block, naming it
// by its path and class.
std::vector<std::string> controlsBelow(const Runtime& rt, double w, double h, double step = 2);

// The points of the control's outline (what the tap reveal draws round it:
// where it is reached, inside the box of its own picture, turned with it) where
// a press acts on no control at all: the gaps of a picture that takes taps on
// its drawn pixels only.
// One count for each of `controls` (as liveControls gives them).
std::vector<int> outlineGaps(const Runtime& rt, const std::vector<LiveControl>& controls);

// The path of a clip from the root's child down, by instance names ("a/b/c"),
// or its class name where an instance has none.
std::string clipPath(const Clip& c);

}  // namespace rt
