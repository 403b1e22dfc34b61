// Paths: SVG path data, bounds, flattening and the point-inside test with holes.
#include "draw/path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

#include "runtime/art/svg_path.h"

namespace {

using rt::Path;
using rt::PathCmd;
using rt::Vec2;

std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

std::string pt(Vec2 p) {
  return num(p.x) + "," + num(p.y);
}

// "M0,0 L10,0 C1,2 3,4 5,6 Z": the commands of a path with rounded numbers.
std::string dump(const Path& path) {
  std::string s;
  for (const PathCmd& c : path.cmds()) {
    if (!s.empty()) s += ' ';
    switch (c.op) {
      case PathCmd::Op::Move:
        s += "M" + pt(c.p[0]);
        break;
      case PathCmd::Op::Line:
        s += "L" + pt(c.p[0]);
        break;
      case PathCmd::Op::Cubic:
        s += "C" + pt(c.p[0]) + " " + pt(c.p[1]) + " " + pt(c.p[2]);
        break;
      case PathCmd::Op::Close:
        s += "Z";
        break;
    }
  }
  return s;
}

Path svg(const std::string& d) {
  Path p;
  std::string err;
  EXPECT_TRUE(rt::parseSvgPath(d, p, &err)) << d << ": " << err;
  return p;
}

struct SvgCase {
  const char* d;
  const char* expected;
};
void PrintTo(const SvgCase& c, std::ostream* os) {
  *os << '"' << c.d << '"';
}

class SvgValid : public testing::TestWithParam<SvgCase> {};

TEST_P(SvgValid, ParsesToCommands) {
  EXPECT_EQ(dump(svg(GetParam().d)), GetParam().expected) << GetParam().d;
}

INSTANTIATE_TEST_SUITE_P(
    Forms, SvgValid,
    testing::Values(SvgCase{"M10 20 L30 40", "M10,20 L30,40"}, SvgCase{"m10 20 l5 5", "M10,20 L15,25"},
                    // Pairs after a moveto are linetos, relative after m.
                    SvgCase{"M0 0 10 0 10 10z", "M0,0 L10,0 L10,10 Z"},
                    SvgCase{"m1 1 2 2 1 0", "M1,1 L3,3 L4,3"},
                    SvgCase{"M0 0H10V5h-3v2", "M0,0 L10,0 L10,5 L7,5 L7,7"},
                    SvgCase{"M0,0C1,2,3,4,5,6", "M0,0 C1,2 3,4 5,6"},
                    SvgCase{"M0 0C1 2 3 4 5 6 7 8 9 10 11 12", "M0,0 C1,2 3,4 5,6 C7,8 9,10 11,12"},
                    // S mirrors the previous curve's second control point about the current point.
                    SvgCase{"M0 0c1 2 3 4 5 6s1 1 2 2", "M0,0 C1,2 3,4 5,6 C7,8 6,7 7,8"},
                    SvgCase{"M0 0S1 1 2 2", "M0,0 C0,0 1,1 2,2"},
                    // Quadratics become cubics with controls two thirds of the way to the quad control.
                    SvgCase{"M0 0Q3 3 6 0", "M0,0 C2,2 4,2 6,0"},
                    SvgCase{"M0 0Q3 3 6 0T12 0", "M0,0 C2,2 4,2 6,0 C8,-2 10,-2 12,0"},
                    SvgCase{"M0 0q3 3 6 0t6 0", "M0,0 C2,2 4,2 6,0 C8,-2 10,-2 12,0"},
                    SvgCase{"M0 0T6 0", "M0,0 C0,0 2,0 6,0"},
                    // Numbers run together: a sign or a second point starts the next one.
                    SvgCase{"M1e-3-.5.5.5", "M0.001,-0.5 L0.5,0.5"},
                    SvgCase{"M 1E2 +2 L-1e+1,2.5E-1", "M100,2 L-10,0.25"},
                    SvgCase{"M0.5.5L1-1", "M0.5,0.5 L1,-1"},
                    // After Z drawing goes on from the sub-path's start, and m is relative to it.
                    SvgCase{"M0 0L10 0ZL5 5", "M0,0 L10,0 Z M0,0 L5,5"},
                    SvgCase{"M2 2 L10 2 Z m5 5 l1 0", "M2,2 L10,2 Z M7,7 L8,7"},
                    SvgCase{"M0 0 A0 5 0 0 1 20 0", "M0,0 L20,0"}, SvgCase{"M3 4 A5 5 0 0 1 3 4", "M3,4"},
                    SvgCase{"  M1,2  \n", "M1,2"}, SvgCase{"", ""}));

// Up to 15 digits scaled by a power of ten up to 22 (an exact double) give the
// nearest double, as strtod reads them; beyond that power they stay within a
// rounding or two of it.
TEST(SvgNumbers, DecimalsAndExponentsGiveTheNearestDouble) {
  struct Case {
    const char* text;
    bool nearest;
  };
  for (const Case c : {Case{"0.1", true}, Case{"-0.3", true}, Case{"123.456", true}, Case{"7.0000001", true},
                       Case{"999999.999999", true}, Case{"0.0000000000000000000001", true},
                       Case{"25e-22", true}, Case{"1.5e5", true}, Case{"4e-5", true}, Case{"3e-23", false},
                       Case{"0.0000000000000000000000123", false}}) {
    const Path p = svg(std::string("M") + c.text + " 0");
    ASSERT_EQ(p.cmds().size(), 1u) << c.text;
    const double got = p.cmds()[0].p[0].x, want = std::strtod(c.text, nullptr);
    if (c.nearest)
      EXPECT_EQ(got, want) << c.text;
    else
      EXPECT_NEAR(got, want, 1e-15 * want) << c.text;
  }
}

struct SvgBad {
  const char* d;
  const char* message;
  std::size_t offset;
};
void PrintTo(const SvgBad& c, std::ostream* os) {
  *os << '"' << c.d << '"';
}

class SvgInvalid : public testing::TestWithParam<SvgBad> {};

TEST_P(SvgInvalid, ReportsWhatAndWhere) {
  Path p;
  p.moveTo(1, 1);
  std::string err;
  EXPECT_FALSE(rt::parseSvgPath(GetParam().d, p, &err));
  EXPECT_NE(err.find(GetParam().message), std::string::npos) << err;
  EXPECT_NE(err.find("offset " + std::to_string(GetParam().offset)), std::string::npos) << err;
  EXPECT_EQ(dump(p), "M1,1") << "a failed parse leaves the path alone";
}

INSTANTIATE_TEST_SUITE_P(
    Errors, SvgInvalid,
    testing::Values(SvgBad{"L10 10", "must start with M", 0}, SvgBad{"  10 10", "must start with M", 2},
                    SvgBad{"M10", "expected a number", 3}, SvgBad{"M10 10 L", "expected a number", 8},
                    SvgBad{"M0 0 C1 2 3 4 5", "expected a number", 15},
                    SvgBad{"M0 0 X5", "unknown command 'X'", 5},
                    SvgBad{"M 0 0 L 1 1 e", "unknown command 'e'", 12},
                    SvgBad{"M0 0 A10 10 0 2 1 5 5", "arc flag must be 0 or 1", 14},
                    SvgBad{"M0 0 Z 5", "after Z", 7}, SvgBad{"M0,0,", "expected a number", 5},
                    SvgBad{"M0 0 L,1 1", "expected a number", 6}, SvgBad{"M1e999 0", "out of range", 1},
                    SvgBad{"M.e1 0", "expected a number", 1},
                    // Arcs whose numbers made NaN points and pieces.
                    SvgBad{"M0 0 A1 1 0 0 1 1e300 1e300", "out of range (the limit is 1000000)", 16},
                    SvgBad{"M0 0 a1 1 0 0 1 5 1000001", "out of range", 18},
                    SvgBad{"M0 0 A1 1 1e308 0 1 5 5", "out of range", 10}));

double distance(Vec2 a, Vec2 b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

// Largest gap between the flattened path and the circle of radius r about c.
double radialError(const Path& p, Vec2 c, double r, double tolerance) {
  double worst = 0;
  for (const auto& poly : p.flatten(tolerance)) {
    for (std::size_t i = 0; i < poly.size(); ++i) {
      worst = std::max(worst, std::fabs(distance(poly[i], c) - r));
      if (i > 0) {
        const Vec2 mid{(poly[i - 1].x + poly[i].x) / 2, (poly[i - 1].y + poly[i].y) / 2};
        worst = std::max(worst, std::fabs(distance(mid, c) - r));
      }
    }
  }
  return worst;
}

TEST(SvgArc, HalfCircleFollowsTheSweepFlag) {
  // Sweep 1 turns towards positive angles, which is up first on a y-down stage.
  const Path up = svg("M0 0A10 10 0 0 1 20 0");
  const Path down = svg("M0 0a10 10 0 1020 0");  // flags run together: large 1, sweep 0
  for (const Path* p : {&up, &down}) {
    ASSERT_FALSE(p->cmds().empty());
    EXPECT_EQ(p->cmds().back().op, PathCmd::Op::Cubic);
    EXPECT_EQ(pt(p->cmds().back().p[2]), "20,0");
    EXPECT_LT(radialError(*p, {10, 0}, 10, 0.05), 0.06);
  }
  EXPECT_NEAR(up.bounds().y0, -10, 0.01);
  EXPECT_NEAR(up.bounds().y1, 0, 1e-9);
  EXPECT_NEAR(down.bounds().y1, 10, 0.01);
}

TEST(SvgArc, RadiiTooSmallGrowToReachTheEnd) {
  const Path p = svg("M0 0A1 1 0 0 1 20 0");
  EXPECT_EQ(pt(p.cmds().back().p[2]), "20,0");
  EXPECT_LT(radialError(p, {10, 0}, 10, 0.05), 0.06);
}

TEST(SvgArc, QuarterTurnIsOneCubicOnTheRightCircle) {
  const Path p = svg("M10 0A10 10 0 0 1 0 10");
  ASSERT_EQ(p.cmds().size(), 2u);
  EXPECT_LT(radialError(p, {0, 0}, 10, 0.05), 0.06);
  // The large-arc flag takes the other way round the other circle through both points.
  const Path large = svg("M10 0A10 10 0 1 1 0 10");
  EXPECT_EQ(large.cmds().size(), 4u);
  EXPECT_LT(radialError(large, {10, 10}, 10, 0.05), 0.06);
}

TEST(SvgArc, RotatedEllipse) {
  // x radius 20 turned upright: from (0,0) to (0,40) is half of that ellipse about (0,20).
  const Path p = svg("M0 0A20 10 90 0 1 0 40");
  double worst = 0;
  for (const auto& poly : p.flatten(0.01))
    for (Vec2 q : poly) worst = std::max(worst, std::fabs(std::hypot(q.x / 10, (q.y - 20) / 20) - 1));
  EXPECT_LT(worst, 0.005);
  EXPECT_EQ(pt(p.cmds().back().p[2]), "0,40");
}

TEST(SvgArc, ExtremeArcsWithinTheLimitsGiveFinitePoints) {
  for (const char* d : {"M-1000000 -1000000 A0.000001 1000000 45 1 1 1000000 1000000",
                        "M0 0 A1e-300 1e-300 0 0 1 10 10", "M0 0 A1000000 0.000001 1000000 1 0 0.000001 0",
                        "M1000000 1000000 a1 1 0 1 1 1000000 1000000 a1 1 0 1 1 1000000 1000000"}) {
    SCOPED_TRACE(d);
    const Path p = svg(d);
    ASSERT_FALSE(p.empty());
    for (const auto& poly : p.flatten())
      for (Vec2 q : poly) EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y)) << q.x << "," << q.y;
  }
}

struct InsideCase {
  const char* what;
  const char* d;
  Vec2 point;
  bool nonZero, evenOdd;
};
void PrintTo(const InsideCase& c, std::ostream* os) {
  *os << c.what;
}

class Contains : public testing::TestWithParam<InsideCase> {};

TEST_P(Contains, BothFillRules) {
  const auto& c = GetParam();
  const Path p = svg(c.d);
  EXPECT_EQ(p.contains(c.point, false), c.nonZero) << c.what << " (non-zero)";
  EXPECT_EQ(p.contains(c.point, true), c.evenOdd) << c.what << " (even-odd)";
}

constexpr const char* kSameWay = "M0 0H100V100H0Z M20 20H80V80H20Z";
constexpr const char* kReversed = "M0 0H100V100H0Z M20 20V80H80V20Z";

INSTANTIATE_TEST_SUITE_P(
    Holes, Contains,
    testing::Values(
        // An inner square drawn the same way round winds twice: only even-odd makes it a hole.
        InsideCase{"same way, in the hole", kSameWay, {50, 50}, true, false},
        InsideCase{"same way, in the ring", kSameWay, {10, 50}, true, true},
        InsideCase{"same way, outside", kSameWay, {150, 50}, false, false},
        // Drawn the other way round it cancels the outer one under both rules.
        InsideCase{"reversed, in the hole", kReversed, {50, 50}, false, false},
        InsideCase{"reversed, in the ring", kReversed, {90, 90}, true, true},
        InsideCase{"reversed, left of the outer square", kReversed, {-1, 50}, false, false},
        // Open sub-paths count as closed.
        InsideCase{"open triangle, inside", "M0 0 L10 0 L10 10", {8, 2}, true, true},
        InsideCase{"open triangle, across the missing edge", "M0 0 L10 0 L10 10", {2, 8}, false, false},
        // Curves are flattened: just inside and just outside a circle of radius 10.
        InsideCase{"circle, inside", "M10 0A10 10 0 0 1 -10 0A10 10 0 0 1 10 0Z", {6.9, 6.9}, true, true},
        InsideCase{"circle, outside", "M10 0A10 10 0 0 1 -10 0A10 10 0 0 1 10 0Z", {7.2, 7.2}, false, false},
        // A ring made of two circles drawn the same way.
        InsideCase{"two circles, centre",
                   "M10 0A10 10 0 0 1 -10 0A10 10 0 0 1 10 0Z M5 0A5 5 0 0 1 -5 0A5 5 0 0 1 5 0Z",
                   {0, 0},
                   true,
                   false}));

TEST(PathShapes, RoundedRectCutsItsCorners) {
  Path p;
  p.addRect(0, 0, 100, 50, 20);
  EXPECT_FALSE(p.contains({2, 2}));
  EXPECT_FALSE(p.contains({98, 48}));
  EXPECT_TRUE(p.contains({20, 20}));
  EXPECT_TRUE(p.contains({50, 1}));
  EXPECT_TRUE(p.contains({99, 25}));
  const rt::Rect b = p.bounds();
  EXPECT_DOUBLE_EQ(b.x0, 0);
  EXPECT_DOUBLE_EQ(b.y0, 0);
  EXPECT_DOUBLE_EQ(b.x1, 100);
  EXPECT_DOUBLE_EQ(b.y1, 50);
}

TEST(PathShapes, RadiusIsLimitedToHalfTheShorterSide) {
  Path p;
  p.addRect(0, 0, 40, 10, 100);  // a capsule: the ends are half circles of radius 5
  EXPECT_TRUE(p.contains({20, 0.5}));
  EXPECT_TRUE(p.contains({1, 5}));
  EXPECT_FALSE(p.contains({0.5, 0.5}));
  EXPECT_EQ(p.bounds().width(), 40);
}

TEST(PathShapes, EllipseFlattensWithinTheTolerance) {
  Path p;
  p.addEllipse(50, 40, 30, 30);
  for (double tol : {1.0, 0.25, 0.01}) {
    // The cubic quarter arcs themselves are off a circle by under 0.03% of the radius.
    EXPECT_LT(radialError(p, {50, 40}, 30, tol), tol + 0.01) << tol;
  }
  EXPECT_GT(p.flatten(0.01)[0].size(), p.flatten(1.0)[0].size());
  const auto poly = p.flatten()[0];
  EXPECT_EQ(pt(poly.front()), pt(poly.back())) << "a closed sub-path ends where it began";
}

TEST(PathShapes, EmptyPathHasEmptyBoundsAndContainsNothing) {
  Path p;
  EXPECT_TRUE(p.bounds().empty());
  EXPECT_FALSE(p.contains({0, 0}));
  EXPECT_TRUE(p.flatten().empty());
  p.close();
  EXPECT_TRUE(p.empty());
}

TEST(PathShapes, DrawingAfterCloseStartsAtTheSubPathStart) {
  Path p;
  p.moveTo(5, 5);
  p.lineTo(10, 5);
  p.close();
  p.lineTo(5, 10);
  EXPECT_EQ(dump(p), "M5,5 L10,5 Z M5,5 L5,10");
  const auto polys = p.flatten();
  ASSERT_EQ(polys.size(), 2u);
  EXPECT_EQ(pt(polys[0].back()), "5,5");
}

TEST(PathShapes, AppendTransformsEveryPoint) {
  const Path src = svg("M0 0L10 0C10 5 5 10 0 10Z");
  Path p;
  p.moveTo(-1, -1);
  p.lineTo(-2, -2);
  p.append(src, rt::Affine::translate(100, 50) * rt::Affine::scale(2, 3));
  EXPECT_EQ(dump(p), "M-1,-1 L-2,-2 M100,50 L120,50 C120,65 110,80 100,80 Z");
  EXPECT_TRUE(p.contains({105, 55}));
}

}  // namespace
