// Vector paths (moves, lines, cubic curves) with bounds and point-inside tests.
#pragma once

#include <cstddef>
#include <vector>

#include "draw/geometry.h"

namespace rt {

struct PathCmd {
  enum class Op : unsigned char { Move, Line, Cubic, Close };
  Op op = Op::Move;
  Vec2 p[3];  // Move/Line use p[0]; Cubic uses control p[0], p[1] and end p[2]
};

class Path {
 public:
  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void quadTo(double cx, double cy, double x, double y);  // stored as a cubic
  void cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
  void close();
  // Room for `commands` more commands, so a path built in one go grows once.
  void reserve(std::size_t commands);
  void append(const Path& other, const Affine& m);

  // Convenience shapes (closed sub-paths).
  void addRect(double x, double y, double w, double h, double radius = 0);
  void addEllipse(double cx, double cy, double rx, double ry);

  bool empty() const { return cmds_.empty(); }
  const std::vector<PathCmd>& cmds() const { return cmds_; }

  // Bounds of all points, control points included (a cheap, safe over-estimate).
  Rect bounds() const;
  // Whether a point lies inside the filled area (curves flattened).
  bool contains(Vec2 p, bool evenOdd = false) const;
  // Sub-paths as polylines, curves flattened to the given tolerance.
  std::vector<std::vector<Vec2>> flatten(double tolerance = 0.25) const;

 private:
  std::vector<PathCmd> cmds_;
  Vec2 start_{}, cur_{};
};

}  // namespace rt
