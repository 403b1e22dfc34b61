// Points, rectangles and 2D affine transforms in stage coordinates (y down).
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace rt {

struct Vec2 {
  double x = 0, y = 0;
};

// Axis-aligned rectangle; an empty rectangle has x0 > x1.
struct Rect {
  double x0 = std::numeric_limits<double>::infinity();
  double y0 = std::numeric_limits<double>::infinity();
  double x1 = -std::numeric_limits<double>::infinity();
  double y1 = -std::numeric_limits<double>::infinity();

  static Rect fromXYWH(double x, double y, double w, double h) { return {x, y, x + w, y + h}; }
  bool empty() const { return x0 > x1 || y0 > y1; }
  double width() const { return empty() ? 0 : x1 - x0; }
  double height() const { return empty() ? 0 : y1 - y0; }
  Vec2 centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
  void add(Vec2 p) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  void add(const Rect& r) {
    if (r.empty()) return;
    add(Vec2{r.x0, r.y0});
    add(Vec2{r.x1, r.y1});
  }
  bool contains(Vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
  // Closed intervals: rectangles that only touch count as overlapping.
  bool intersects(const Rect& r) const {
    return !empty() && !r.empty() && x0 <= r.x1 && r.x0 <= x1 && y0 <= r.y1 && r.y0 <= y1;
  }
  Rect inflated(double d) const { return empty() ? *this : Rect{x0 - d, y0 - d, x1 + d, y1 + d}; }
};

// Maps (x, y) to (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static Affine scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  static Affine rotateDegrees(double deg) {
    const double r = deg * M_PI / 180.0;
    const double cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }
  // The local transform of a display object: scale, then rotate, then move.
  static Affine placement(double x, double y, double sx, double sy, double rotDeg) {
    return translate(x, y) * rotateDegrees(rotDeg) * scale(sx, sy);
  }

  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this ∘ o : apply o first, then this.
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  double det() const { return a * d - b * c; }
  bool invertible() const { return std::fabs(det()) > 1e-12; }
  Affine inverse() const {
    const double k = det();
    if (std::fabs(k) <= 1e-12) return {0, 0, 0, 0, 0, 0};
    const double ia = d / k, ib = -b / k, ic = -c / k, id = a / k;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  Rect apply(const Rect& r) const {
    Rect out;
    if (r.empty()) return out;
    out.add(apply(Vec2{r.x0, r.y0}));
    out.add(apply(Vec2{r.x1, r.y0}));
    out.add(apply(Vec2{r.x0, r.y1}));
    out.add(apply(Vec2{r.x1, r.y1}));
    return out;
  }
};

}  // namespace rt
