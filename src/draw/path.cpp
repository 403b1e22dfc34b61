// Path building, bounds, flattening of curves and the point-inside test.
#include "draw/path.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

// Cubic approximation of a quarter circle: control points sit this far along the tangents.
constexpr double kKappa = 0.5522847498307936;

Vec2 lerp(Vec2 a, Vec2 b, double t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vec2 cubicPoint(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, double t) {
  const double u = 1 - t;
  const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
  return {b0 * p0.x + b1 * p1.x + b2 * p2.x + b3 * p3.x, b0 * p0.y + b1 * p1.y + b2 * p2.y + b3 * p3.y};
}

// Segments needed so that a uniform split of the cubic stays within `tolerance`:
// the chord error of n pieces is at most 3/4 * max|second difference| / n^2.
int cubicSegments(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, double tolerance) {
  const double ax = p0.x - 2 * p1.x + p2.x, ay = p0.y - 2 * p1.y + p2.y;
  const double bx = p1.x - 2 * p2.x + p3.x, by = p1.y - 2 * p2.y + p3.y;
  const double dd = std::max(std::hypot(ax, ay), std::hypot(bx, by));
  const double n = std::ceil(std::sqrt(0.75 * dd / tolerance));
  if (!(n >= 1)) return 1;  // also catches NaN
  return static_cast<int>(std::min(n, 1000.0));
}

// Drawing with no open sub-path (at the start, or after a close) begins a new
// one at the current point, so every sub-path in a path opens with a Move.
bool needsMove(const std::vector<PathCmd>& cmds) {
  return cmds.empty() || cmds.back().op == PathCmd::Op::Close;
}

}  // namespace

void Path::moveTo(double x, double y) {
  PathCmd c;
  c.op = PathCmd::Op::Move;
  c.p[0] = {x, y};
  cmds_.push_back(c);
  start_ = cur_ = {x, y};
}

void Path::lineTo(double x, double y) {
  if (needsMove(cmds_)) moveTo(cur_.x, cur_.y);
  PathCmd c;
  c.op = PathCmd::Op::Line;
  c.p[0] = {x, y};
  cmds_.push_back(c);
  cur_ = {x, y};
}

void Path::quadTo(double cx, double cy, double x, double y) {
  const Vec2 p0 = cur_;
  const Vec2 c1 = lerp(p0, {cx, cy}, 2.0 / 3.0);
  const Vec2 c2 = lerp({x, y}, {cx, cy}, 2.0 / 3.0);
  cubicTo(c1.x, c1.y, c2.x, c2.y, x, y);
}

void Path::cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
  if (needsMove(cmds_)) moveTo(cur_.x, cur_.y);
  PathCmd c;
  c.op = PathCmd::Op::Cubic;
  c.p[0] = {c1x, c1y};
  c.p[1] = {c2x, c2y};
  c.p[2] = {x, y};
  cmds_.push_back(c);
  cur_ = {x, y};
}

void Path::close() {
  if (needsMove(cmds_)) return;
  PathCmd c;
  c.op = PathCmd::Op::Close;
  cmds_.push_back(c);
  cur_ = start_;
}

void Path::reserve(std::size_t commands) {
  const std::size_t needed = cmds_.size() + commands;
  // Never below doubling: appends one after another keep their linear cost.
  if (needed > cmds_.capacity()) cmds_.reserve(std::max(needed, 2 * cmds_.capacity()));
}

void Path::append(const Path& other, const Affine& m) {
  reserve(other.cmds_.size());
  for (const PathCmd& c : other.cmds_) {
    switch (c.op) {
      case PathCmd::Op::Move: {
        const Vec2 p = m.apply(c.p[0]);
        moveTo(p.x, p.y);
        break;
      }
      case PathCmd::Op::Line: {
        const Vec2 p = m.apply(c.p[0]);
        lineTo(p.x, p.y);
        break;
      }
      case PathCmd::Op::Cubic: {
        const Vec2 a = m.apply(c.p[0]), b = m.apply(c.p[1]), e = m.apply(c.p[2]);
        cubicTo(a.x, a.y, b.x, b.y, e.x, e.y);
        break;
      }
      case PathCmd::Op::Close:
        close();
        break;
    }
  }
}

void Path::addRect(double x, double y, double w, double h, double radius) {
  if (w < 0) {
    x += w;
    w = -w;
  }
  if (h < 0) {
    y += h;
    h = -h;
  }
  const double r = std::clamp(radius, 0.0, std::min(w, h) / 2);
  if (r <= 0) {
    moveTo(x, y);
    lineTo(x + w, y);
    lineTo(x + w, y + h);
    lineTo(x, y + h);
    close();
    return;
  }
  const double k = r * kKappa;
  const double x1 = x + w, y1 = y + h;
  moveTo(x + r, y);
  lineTo(x1 - r, y);
  cubicTo(x1 - r + k, y, x1, y + r - k, x1, y + r);
  lineTo(x1, y1 - r);
  cubicTo(x1, y1 - r + k, x1 - r + k, y1, x1 - r, y1);
  lineTo(x + r, y1);
  cubicTo(x + r - k, y1, x, y1 - r + k, x, y1 - r);
  lineTo(x, y + r);
  cubicTo(x, y + r - k, x + r - k, y, x + r, y);
  close();
}

void Path::addEllipse(double cx, double cy, double rx, double ry) {
  const double kx = rx * kKappa, ky = ry * kKappa;
  moveTo(cx + rx, cy);
  cubicTo(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
  cubicTo(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
  cubicTo(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
  cubicTo(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
  close();
}

Rect Path::bounds() const {
  Rect r;
  for (const PathCmd& c : cmds_) {
    switch (c.op) {
      case PathCmd::Op::Move:
      case PathCmd::Op::Line:
        r.add(c.p[0]);
        break;
      case PathCmd::Op::Cubic:
        r.add(c.p[0]);
        r.add(c.p[1]);
        r.add(c.p[2]);
        break;
      case PathCmd::Op::Close:
        break;
    }
  }
  return r;
}

std::vector<std::vector<Vec2>> Path::flatten(double tolerance) const {
  if (!(tolerance > 0)) tolerance = 0.25;
  std::vector<std::vector<Vec2>> out;
  std::vector<Vec2> poly;
  auto finish = [&] {
    if (poly.size() >= 2) out.push_back(std::move(poly));
    poly.clear();
  };
  for (const PathCmd& c : cmds_) {
    switch (c.op) {
      case PathCmd::Op::Move:
        finish();
        poly.push_back(c.p[0]);
        break;
      case PathCmd::Op::Line:
        poly.push_back(c.p[0]);
        break;
      case PathCmd::Op::Cubic: {
        const Vec2 p0 = poly.back();  // never empty: every sub-path opens with a Move
        const int n = cubicSegments(p0, c.p[0], c.p[1], c.p[2], tolerance);
        for (int i = 1; i < n; ++i)
          poly.push_back(cubicPoint(p0, c.p[0], c.p[1], c.p[2], static_cast<double>(i) / n));
        poly.push_back(c.p[2]);
        break;
      }
      case PathCmd::Op::Close: {
        // A closed sub-path ends where it began, so its polyline includes the closing edge.
        const Vec2 a = poly.front(), b = poly.back();
        if (a.x != b.x || a.y != b.y) poly.push_back(a);
        finish();
        break;
      }
    }
  }
  finish();
  return out;
}

bool Path::contains(Vec2 p, bool evenOdd) const {
  if (!bounds().contains(p)) return false;
  int winding = 0;
  for (const auto& poly : flatten(0.1)) {
    const std::size_t n = poly.size();
    // Every polygon counts as closed, also an open sub-path.
    for (std::size_t i = 0; i < n; ++i) {
      const Vec2 a = poly[i], b = poly[(i + 1) % n];
      const double side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
      if (a.y <= p.y) {
        if (b.y > p.y && side > 0) ++winding;
      } else if (b.y <= p.y && side < 0) {
        --winding;
      }
    }
  }
  return evenOdd ? (winding % 2) != 0 : winding != 0;
}

}  // namespace rt
