// Text laid out as glyph outlines with a TrueType font (Debian's DejaVu Sans).
#include "runtime/font.h"

#include <gtest/gtest.h>

#include "art/memory_assets.h"

namespace {

using rt::TextStyle;

class FontTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string err;
    font_ = rt::Font::load(arttest::readFileBytes(arttest::kDejaVuSans), &err);
    ASSERT_TRUE(font_) << err;
  }
  static void TearDownTestSuite() { font_.reset(); }
  static TextStyle style(double size, TextStyle::Align align = TextStyle::Align::Left, double width = 0) {
    TextStyle s;
    s.size = size;
    s.align = align;
    s.width = width;
    return s;
  }
  static std::shared_ptr<rt::Font> font_;
};

std::shared_ptr<rt::Font> FontTest::font_;

TEST_F(FontTest, TextBecomesFilledOutlinesInsideTheBox) {
  const rt::Path p = font_->layout("Play", style(24));
  ASSERT_FALSE(p.empty());
  const rt::Rect b = p.bounds();
  // Glyphs hang below y = 0 (the first baseline is one ascent down) and start near x = 0.
  EXPECT_GE(b.y0, 0);
  EXPECT_GT(b.x0, -1);
  EXPECT_LT(b.x0, 3);
  EXPECT_LE(b.x1, font_->measure("Play", 24) + 1);
  // The outlines are filled areas: the middle of the stem of an "l" is inside.
  const rt::Rect stem = font_->layout("l", style(24)).bounds();
  EXPECT_TRUE(font_->layout("l", style(24)).contains(stem.centre()));
}

TEST_F(FontTest, BaselineIsOneAscentDownAndLinesAreOneLineHeightApart) {
  // "H" sits on the baseline, so its bottom edge is the baseline.
  const double base = font_->layout("H", style(40)).bounds().y1;
  EXPECT_GT(base, 20);
  EXPECT_LT(base, 40);
  EXPECT_NEAR(font_->layout("H", style(80)).bounds().y1, 2 * base, 1e-3);
  EXPECT_NEAR(font_->layout("H\nH", style(40)).bounds().y1, base + 1.2 * 40, 1e-3);
  TextStyle tight = style(40);
  tight.lineHeight = 30;
  EXPECT_NEAR(font_->layout("H\nH\nH", tight).bounds().y1, base + 60, 1e-3);
}

TEST_F(FontTest, TwoLinesAreTallerThanOne) {
  const double one = font_->layout("Hello", style(20)).bounds().height();
  const double two = font_->layout("Hello\nworld", style(20)).bounds().height();
  EXPECT_GT(two, one + 20);
  EXPECT_DOUBLE_EQ(font_->blockHeight("Hello", style(20)), 24);
  EXPECT_DOUBLE_EQ(font_->blockHeight("Hello\nworld", style(20)), 48);
  EXPECT_DOUBLE_EQ(font_->blockHeight("", style(20)), 0);
}

TEST_F(FontTest, CentreAlignmentCentresEachLineInTheBox) {
  // H has equal side bearings, so its outline is centred where its advance is.
  const rt::Rect b = font_->layout("HHH", style(30, TextStyle::Align::Center, 200)).bounds();
  EXPECT_NEAR(b.centre().x, 100, 0.5);
  const rt::Rect onZero = font_->layout("HHH", style(30, TextStyle::Align::Center, 0)).bounds();
  EXPECT_NEAR(onZero.centre().x, 0, 0.5);
  // Each line on its own: a short second line is centred too, not left at the first one's edge.
  const rt::Path two = font_->layout("HHHHHH\nH", style(30, TextStyle::Align::Center, 200));
  const rt::Path single = font_->layout("H", style(30, TextStyle::Align::Center, 200));
  EXPECT_TRUE(two.contains({single.bounds().centre().x, single.bounds().centre().y + 36}));
}

TEST_F(FontTest, RightAlignmentEndsLinesAtTheBoxEdge) {
  const double w = font_->measure("HH", 30);
  const rt::Rect b = font_->layout("HH", style(30, TextStyle::Align::Right, 200)).bounds();
  const rt::Rect left = font_->layout("HH", style(30)).bounds();
  EXPECT_NEAR(b.x0 - left.x0, 200 - w, 1e-6);
  const rt::Rect onZero = font_->layout("HH", style(30, TextStyle::Align::Right, 0)).bounds();
  EXPECT_NEAR(onZero.x0 - left.x0, -w, 1e-6);
}

TEST_F(FontTest, MeasureGivesTheWidestLineAndScalesWithSize) {
  const double hello = font_->measure("Hello", 20);
  EXPECT_GT(hello, 20);
  EXPECT_DOUBLE_EQ(font_->measure("Hi\nHello\nHo", 20), hello);
  EXPECT_NEAR(font_->measure("Hello", 40), 2 * hello, 1e-9);
  EXPECT_DOUBLE_EQ(font_->measure("", 20), 0);
}

TEST_F(FontTest, KerningPullsPairsTogether) {
  // DejaVu Sans kerns "AV"; laid out apart the two letters are wider.
  EXPECT_LT(font_->measure("AV", 50), font_->measure("A", 50) + font_->measure("V", 50) - 1);
  const double gap = font_->layout("AV", style(50)).bounds().width();
  const double apart = font_->layout("A V", style(50)).bounds().width() - font_->measure(" ", 50);
  EXPECT_LT(gap, apart);
}

TEST_F(FontTest, NonAsciiAndBrokenUtf8) {
  EXPECT_FALSE(font_->layout("\xc3\xa9t\xc3\xa9", style(20)).empty());  // "été"
  // A stray continuation byte and a cut-off sequence do not derail the rest.
  EXPECT_FALSE(font_
                   ->layout("\x80"
                            "H\xe2\x82",
                            style(20))
                   .empty());
  EXPECT_GT(font_->measure("\xe2\x82", 20), 0);
}

TEST(FontLoad, RejectsWhatIsNotAFont) {
  std::string err;
  EXPECT_EQ(rt::Font::load("", &err), nullptr);
  EXPECT_FALSE(err.empty());
  err.clear();
  EXPECT_EQ(rt::Font::load(std::string(64, 'x'), &err), nullptr);
  EXPECT_NE(err.find("TrueType"), std::string::npos) << err;
}

TEST(FontLoad, RejectsACutOffFontInsteadOfReadingPastIt) {
  const std::string whole = arttest::readFileBytes(arttest::kDejaVuSans);
  ASSERT_GT(whole.size(), 100000u);
  std::string err;
  EXPECT_NE(rt::Font::load(whole, &err), nullptr) << err;
  for (std::size_t keep : {whole.size() - 1, whole.size() / 2, std::size_t{4000}, std::size_t{20}}) {
    err.clear();
    EXPECT_EQ(rt::Font::load(whole.substr(0, keep), &err), nullptr) << keep;
    EXPECT_NE(err.find("cut short"), std::string::npos) << keep << ": " << err;
  }
}

}  // namespace
