// Colours, gradients and stroke styles used by art shapes and run-time drawing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "draw/geometry.h"

namespace rt {

struct Color {
  double r = 0, g = 0, b = 0, a = 1;  // 0..1
  // "#rgb", "#rrggbb" or "#rrggbbaa"; nullopt when malformed.
  static std::optional<Color> parse(std::string_view s);
  static Color rgb(unsigned hex, double alpha = 1.0) {
    return {((hex >> 16) & 0xff) / 255.0, ((hex >> 8) & 0xff) / 255.0, (hex & 0xff) / 255.0, alpha};
  }
};

struct GradientStop {
  double offset = 0;
  Color color;
};

struct Paint {
  enum class Kind { Solid, Linear, Radial };
  Kind kind = Kind::Solid;
  Color color;                      // Solid
  Vec2 p0, p1;                      // Linear: from p0 to p1; Radial: centre p0
  double radius = 0;                // Radial
  std::vector<GradientStop> stops;  // Linear, Radial
  static Paint solid(Color c) {
    Paint p;
    p.color = c;
    return p;
  }
};

struct StrokeStyle {
  enum class Cap { Butt, Round, Square };
  enum class Join { Miter, Round, Bevel };
  Paint paint;
  double width = 1;
  Cap cap = Cap::Round;
  Join join = Join::Round;
};

// Outer glow drawn around a clip's drawing.
struct Glow {
  Color color = Color::rgb(0xffff66);
  double blur = 8;      // spread in stage pixels
  double strength = 1;  // 0..2, opacity multiplier
};

}  // namespace rt
