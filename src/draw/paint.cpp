// Colour parsing for the art data ("#rgb", "#rgba", "#rrggbb", "#rrggbbaa").
#include "draw/paint.h"

namespace rt {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<Color> Color::parse(std::string_view s) {
  if (s.size() < 2 || s[0] != '#') return std::nullopt;
  const std::string_view h = s.substr(1);
  // Short forms repeat each digit ("#f80" is "#ff8800"); "#rgba" is accepted
  // alongside the documented forms because the art uses "#0000" for clear black.
  const bool shortForm = h.size() == 3 || h.size() == 4;
  if (!shortForm && h.size() != 6 && h.size() != 8) return std::nullopt;
  const std::size_t channels = shortForm ? h.size() : h.size() / 2;
  double v[4] = {0, 0, 0, 1};
  for (std::size_t k = 0; k < channels; ++k) {
    int value = 0;
    if (shortForm) {
      const int d = hexDigit(h[k]);
      if (d < 0) return std::nullopt;
      value = d * 17;
    } else {
      const int hi = hexDigit(h[2 * k]), lo = hexDigit(h[2 * k + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      value = hi * 16 + lo;
    }
    v[k] = value / 255.0;
  }
  return Color{v[0], v[1], v[2], v[3]};
}

}  // namespace rt
