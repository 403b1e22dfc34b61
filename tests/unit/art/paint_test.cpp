// Colour strings of the art data.
#include "draw/paint.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// The four channels count only when valid is true; rows for rejected strings fill them with zeros.
struct ColorCase {
  const char* text;
  bool valid;
  double r, g, b, a;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ColorCase. Failures then show the colour string instead of raw bytes.
void PrintTo(const ColorCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class ColorParse : public testing::TestWithParam<ColorCase> {};

TEST_P(ColorParse, Table) {
  const auto& c = GetParam();
  const auto got = rt::Color::parse(c.text);
  ASSERT_EQ(got.has_value(), c.valid);
  // Rejected strings end here, since there is no colour to compare.
  if (!got) return;
  EXPECT_DOUBLE_EQ(got->r, c.r);
  EXPECT_DOUBLE_EQ(got->g, c.g);
  EXPECT_DOUBLE_EQ(got->b, c.b);
  EXPECT_DOUBLE_EQ(got->a, c.a);
}

// The short digit 8 is doubled to 0x88, which is 136, so the channel is about 0.533.
constexpr double k88 = 0x88 / 255.0;

// Valid strings are "#" followed by 3, 4, 6 or 8 hex digits in either case. Surrounding spaces are
// not trimmed, and colour names are refused.
INSTANTIATE_TEST_SUITE_P(
    Forms, ColorParse,
    testing::Values(ColorCase{"#fff", true, 1, 1, 1, 1},
                    // Short forms repeat each digit.
                    ColorCase{"#f80", true, 1, k88, 0, 1}, ColorCase{"#ff8800", true, 1, k88, 0, 1},
                    ColorCase{"#FF8800", true, 1, k88, 0, 1},
                    ColorCase{"#12345678", true, 0x12 / 255.0, 0x34 / 255.0, 0x56 / 255.0, 0x78 / 255.0},
                    ColorCase{"#ff880080", true, 1, k88, 0, 0x80 / 255.0},
                    ColorCase{"#0000", true, 0, 0, 0, 0},  // #rgba, clear black as the gradients use it
                    ColorCase{"#", false, 0, 0, 0, 0}, ColorCase{"", false, 0, 0, 0, 0},
                    ColorCase{"fff", false, 0, 0, 0, 0}, ColorCase{"#ff", false, 0, 0, 0, 0},
                    ColorCase{"#12345", false, 0, 0, 0, 0}, ColorCase{"#1234567", false, 0, 0, 0, 0},
                    ColorCase{"#123456789", false, 0, 0, 0, 0}, ColorCase{"#ggg", false, 0, 0, 0, 0},
                    ColorCase{"#12345g", false, 0, 0, 0, 0}, ColorCase{" #fff", false, 0, 0, 0, 0},
                    ColorCase{"#fff ", false, 0, 0, 0, 0}, ColorCase{"red", false, 0, 0, 0, 0}));

}  // namespace
