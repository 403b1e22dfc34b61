// SVG path data (M L H V C S Q T A Z, absolute and relative) read into paths:
// the "d" of the art's path shapes.
#include "runtime/art/svg_path.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "runtime/art/limits.h"

namespace rt {

namespace {

// The powers of ten a double holds exactly (most numbers in path data have a few
// decimals); larger ones come from pow.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Appends an elliptical arc from p0 to p1 (SVG's endpoint form) as cubic pieces of
// at most a quarter turn each. False when the arc cannot be computed (its numbers
// overflow); nothing is appended then.
bool arcTo(Path& path, Vec2 p0, double rx, double ry, double rotationDeg, bool large, bool sweep, Vec2 p1) {
  if (p0.x == p1.x && p0.y == p1.y) return true;
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  // Radii whose squares vanish in doubles draw nothing but the chord, like zero ones.
  constexpr double kTinyRadius = 1e-100;
  if (rx < kTinyRadius || ry < kTinyRadius) {
    path.lineTo(p1.x, p1.y);
    return true;
  }
  const double phi = rotationDeg * M_PI / 180.0;
  const double cs = std::cos(phi), sn = std::sin(phi);
  const double dx2 = (p0.x - p1.x) / 2, dy2 = (p0.y - p1.y) / 2;
  const double x1 = cs * dx2 + sn * dy2, y1 = -sn * dx2 + cs * dy2;
  // Radii too small to reach the end point grow just enough.
  const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
  if (lambda > 1) {
    rx *= std::sqrt(lambda);
    ry *= std::sqrt(lambda);
  }
  const double rx2 = rx * rx, ry2 = ry * ry;
  const double num = rx2 * ry2 - rx2 * y1 * y1 - ry2 * x1 * x1;
  const double den = rx2 * y1 * y1 + ry2 * x1 * x1;
  double coef = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0;
  if (large == sweep) coef = -coef;
  const double cxp = coef * rx * y1 / ry, cyp = -coef * ry * x1 / rx;
  const double cx = cs * cxp - sn * cyp + (p0.x + p1.x) / 2;
  const double cy = sn * cxp + cs * cyp + (p0.y + p1.y) / 2;
  const double ux = (x1 - cxp) / rx, uy = (y1 - cyp) / ry;
  const double vx = (-x1 - cxp) / rx, vy = (-y1 - cyp) / ry;
  const double theta1 = std::atan2(uy, ux);
  double dtheta = std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
  if (!sweep && dtheta > 0) dtheta -= 2 * M_PI;
  if (sweep && dtheta < 0) dtheta += 2 * M_PI;
  if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(theta1) || !std::isfinite(dtheta) ||
      !std::isfinite(rx) || !std::isfinite(ry))
    return false;
  const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(dtheta) / (M_PI / 2) - 1e-9)));
  const double delta = dtheta / pieces;
  const double k = 4.0 / 3.0 * std::tan(delta / 4);
  auto map = [&](double px, double py) {
    return Vec2{cx + rx * px * cs - ry * py * sn, cy + rx * px * sn + ry * py * cs};
  };
  for (int i = 0; i < pieces; ++i) {
    const double t1 = theta1 + i * delta, t2 = t1 + delta;
    const double c1 = std::cos(t1), s1 = std::sin(t1), c2 = std::cos(t2), s2 = std::sin(t2);
    const Vec2 a = map(c1 - k * s1, s1 + k * c1);
    const Vec2 b = map(c2 + k * s2, s2 - k * c2);
    const Vec2 e = i + 1 == pieces ? p1 : map(c2, s2);
    path.cubicTo(a.x, a.y, b.x, b.y, e.x, e.y);
  }
  return true;
}

class SvgPathParser {
 public:
  explicit SvgPathParser(std::string_view d) : d_(d) {}

  bool run(Path& out, std::string* error) {
    // Each command letter makes at least one command (repeated coordinates more).
    path_.reserve(static_cast<std::size_t>(
        std::count_if(d_.begin(), d_.end(), [](char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; })));
    skipSpace();
    if (i_ < d_.size() && d_[i_] != 'M' && d_[i_] != 'm')
      return fail("path data must start with M or m", error);
    while (true) {
      skipSpace();
      if (i_ >= d_.size()) break;
      const char c = d_[i_];
      if (isDigit(c) || c == '-' || c == '+' || c == '.' || c == ',')
        return fail("expected a command letter", error);
      ++i_;
      if (!command(c)) return fail(err_, error);
    }
    out = std::move(path_);
    return true;
  }

 private:
  bool fail(const std::string& what, std::string* error) {
    if (error) *error = what + " at offset " + std::to_string(errAt_ == npos ? i_ : errAt_);
    return false;
  }
  bool bad(const std::string& what) {
    err_ = what;
    errAt_ = i_;
    return false;
  }

  void skipSpace() {
    while (i_ < d_.size() && isSpace(d_[i_])) ++i_;
  }
  // Separator after an argument: spaces with at most one comma among them.
  void skipSeparator() {
    skipSpace();
    if (i_ < d_.size() && d_[i_] == ',') {
      ++i_;
      skipSpace();
      sawComma_ = true;
    }
  }
  bool numberAhead() const {
    if (i_ >= d_.size()) return false;
    const char c = d_[i_];
    return isDigit(c) || c == '-' || c == '+' || c == '.';
  }

  bool number(double& v) {
    const std::size_t start = i_;
    std::size_t j = i_;
    bool negative = false;
    if (j < d_.size() && (d_[j] == '-' || d_[j] == '+')) negative = d_[j++] == '-';
    double mantissa = 0;
    int exp10 = 0, digits = 0;
    while (j < d_.size() && isDigit(d_[j])) {
      mantissa = mantissa * 10 + (d_[j++] - '0');
      ++digits;
    }
    if (j < d_.size() && d_[j] == '.') {
      ++j;
      while (j < d_.size() && isDigit(d_[j])) {
        mantissa = mantissa * 10 + (d_[j++] - '0');
        --exp10;
        ++digits;
      }
    }
    if (digits == 0) return bad("expected a number");
    // An exponent counts only when digits follow the 'e' (and its sign).
    if (j < d_.size() && (d_[j] == 'e' || d_[j] == 'E')) {
      std::size_t k = j + 1;
      bool expNegative = false;
      if (k < d_.size() && (d_[k] == '-' || d_[k] == '+')) expNegative = d_[k++] == '-';
      if (k < d_.size() && isDigit(d_[k])) {
        int e = 0;
        while (k < d_.size() && isDigit(d_[k])) {
          if (e < 10000) e = e * 10 + (d_[k] - '0');
          ++k;
        }
        exp10 += expNegative ? -e : e;
        j = k;
      }
    }
    // Dividing by an exact power of ten rounds better than multiplying by its inverse.
    const int e = exp10 < 0 ? -exp10 : exp10;
    const double scale = e < static_cast<int>(std::size(kPowersOfTen)) ? kPowersOfTen[e] : std::pow(10.0, e);
    v = exp10 >= 0 ? mantissa * scale : mantissa / scale;
    if (negative) v = -v;
    // Art coordinates stay far below this; larger ones overflow once squared or summed.
    if (!std::isfinite(v) || std::fabs(v) > artlimits::kMaxNumber) {
      i_ = start;
      return bad("number out of range (the limit is " +
                 std::to_string(static_cast<long>(artlimits::kMaxNumber)) + ")");
    }
    i_ = j;
    sawComma_ = false;
    skipSeparator();
    return true;
  }

  bool flag(bool& f) {
    if (i_ >= d_.size() || (d_[i_] != '0' && d_[i_] != '1')) return bad("arc flag must be 0 or 1");
    f = d_[i_++] == '1';
    sawComma_ = false;
    skipSeparator();
    return true;
  }

  // Reads n numbers of one argument group.
  bool numbers(double* v, int n) {
    for (int k = 0; k < n; ++k)
      if (!number(v[k])) return false;
    return true;
  }

  // After a complete argument group: whether another group follows (an implicit repeat).
  bool another() { return numberAhead(); }
  // A comma must be followed by another argument.
  bool noDanglingComma() { return sawComma_ ? bad("expected a number") : true; }

  bool command(char c) {
    skipSpace();
    const bool rel = c >= 'a' && c <= 'z';
    const char op = rel ? static_cast<char>(c - 'a' + 'A') : c;
    if (op == 'Z') {
      path_.close();
      cur_ = start_;
      lastCubic_ = lastQuad_ = false;
      if (numberAhead()) return bad("expected a command letter after Z");
      return true;
    }
    if (std::string_view("MLHVCSQTA").find(op) == std::string_view::npos) {
      --i_;
      return bad(std::string("unknown command '") + c + "'");
    }
    bool first = true;
    do {
      if (!group(op, rel, first)) return false;
      first = false;
    } while (another());
    return noDanglingComma();
  }

  Vec2 at(bool rel, double x, double y) const { return rel ? Vec2{cur_.x + x, cur_.y + y} : Vec2{x, y}; }

  bool group(char op, bool rel, bool first) {
    double v[7];
    bool cubic = false, quad = false;
    switch (op) {
      case 'M': {
        if (!numbers(v, 2)) return false;
        const Vec2 p = at(rel, v[0], v[1]);
        // Pairs after the first of a moveto are implicit linetos.
        if (first) {
          path_.moveTo(p.x, p.y);
          start_ = p;
        } else {
          path_.lineTo(p.x, p.y);
        }
        cur_ = p;
        break;
      }
      case 'L': {
        if (!numbers(v, 2)) return false;
        cur_ = at(rel, v[0], v[1]);
        path_.lineTo(cur_.x, cur_.y);
        break;
      }
      case 'H': {
        if (!numbers(v, 1)) return false;
        cur_.x = rel ? cur_.x + v[0] : v[0];
        path_.lineTo(cur_.x, cur_.y);
        break;
      }
      case 'V': {
        if (!numbers(v, 1)) return false;
        cur_.y = rel ? cur_.y + v[0] : v[0];
        path_.lineTo(cur_.x, cur_.y);
        break;
      }
      case 'C':
      case 'S': {
        Vec2 c1, c2, p;
        if (op == 'C') {
          if (!numbers(v, 6)) return false;
          c1 = at(rel, v[0], v[1]);
          c2 = at(rel, v[2], v[3]);
          p = at(rel, v[4], v[5]);
        } else {
          if (!numbers(v, 4)) return false;
          // The first control point mirrors the previous curve's second one.
          c1 = lastCubic_ ? Vec2{2 * cur_.x - ctrl_.x, 2 * cur_.y - ctrl_.y} : cur_;
          c2 = at(rel, v[0], v[1]);
          p = at(rel, v[2], v[3]);
        }
        path_.cubicTo(c1.x, c1.y, c2.x, c2.y, p.x, p.y);
        ctrl_ = c2;
        cur_ = p;
        cubic = true;
        break;
      }
      case 'Q':
      case 'T': {
        Vec2 q, p;
        if (op == 'Q') {
          if (!numbers(v, 4)) return false;
          q = at(rel, v[0], v[1]);
          p = at(rel, v[2], v[3]);
        } else {
          if (!numbers(v, 2)) return false;
          q = lastQuad_ ? Vec2{2 * cur_.x - ctrl_.x, 2 * cur_.y - ctrl_.y} : cur_;
          p = at(rel, v[0], v[1]);
        }
        path_.quadTo(q.x, q.y, p.x, p.y);
        ctrl_ = q;
        cur_ = p;
        quad = true;
        break;
      }
      case 'A': {
        bool large = false, sweep = false;
        if (!numbers(v, 3) || !flag(large) || !flag(sweep) || !numbers(v + 3, 2)) return false;
        const Vec2 p = at(rel, v[3], v[4]);
        if (!arcTo(path_, cur_, v[0], v[1], v[2], large, sweep, p)) return bad("arc out of range");
        cur_ = p;
        break;
      }
      default:
        return bad("unknown command");
    }
    lastCubic_ = cubic;
    lastQuad_ = quad;
    return true;
  }

  static constexpr std::size_t npos = std::string_view::npos;
  std::string_view d_;
  std::size_t i_ = 0;
  std::size_t errAt_ = npos;
  std::string err_;
  bool sawComma_ = false;
  Path path_;
  Vec2 cur_{}, start_{}, ctrl_{};
  bool lastCubic_ = false, lastQuad_ = false;
};

}  // namespace

bool parseSvgPath(std::string_view d, Path& out, std::string* error) {
  SvgPathParser parser(d);
  return parser.run(out, error);
}

}  // namespace rt
