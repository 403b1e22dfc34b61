// Damaged fonts are refused with the reason before stb_truetype reads them: every
// case below made it read outside the font's bytes (or stop on an assertion, or
// recurse without end) before the font was checked.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "art/memory_assets.h"
#include "art/tiny_font.h"
#include "runtime/art/loader.h"
#include "runtime/font.h"

namespace {

using arttest::TinyFont;

// Leaves the alignment, box width and line height at their defaults, so a result depends only on
// the font and the size.
rt::TextStyle style(double size) {
  rt::TextStyle s;
  s.size = size;
  return s;
}

// Loads the undamaged font once with its pair adjustment in a kern table and once with it in GPOS.
// Both must give the same numbers, which also shows that the damage cases below start from a font
// the loader takes.
TEST(TinyFontTest, LaysOutItsGlyphsWithKerningFromEitherTable) {
  for (const auto kerning : {TinyFont::Kerning::Kern, TinyFont::Kerning::Gpos}) {
    std::string err;
    const auto font = rt::Font::load(TinyFont(kerning).bytes(), &err);
    ASSERT_TRUE(font) << err;
    // 1000 units per em at size 1000: font units are pixels; the baseline is 800 down.
    const rt::Rect a = font->layout("A", style(1000)).bounds();
    // The bottom edge at 800 is the baseline, because y grows downwards. The top at 100 means the
    // glyph rises 700 units above it.
    EXPECT_DOUBLE_EQ(a.x0, 0);
    EXPECT_DOUBLE_EQ(a.x1, 600);
    EXPECT_DOUBLE_EQ(a.y0, 100);
    EXPECT_DOUBLE_EQ(a.y1, 800);
    const rt::Rect b = font->layout("B", style(1000)).bounds();  // the triangle placed 100 right
    EXPECT_DOUBLE_EQ(b.x0, 100);
    EXPECT_DOUBLE_EQ(b.x1, 700);
    // "BA" is 1400, two plain advances of 700. "AB" is 1350 because that pair alone is drawn
    // together by 50, so the order of the letters matters.
    EXPECT_DOUBLE_EQ(font->measure("A", 1000), 700);
    EXPECT_DOUBLE_EQ(font->measure("AB", 1000), 1350);
    EXPECT_DOUBLE_EQ(font->measure("BA", 1000), 1400);
  }
}

TEST(TinyFontTest, ACharacterMappedToAGlyphTheFontLacksShowsTheMissingGlyph) {
  // "A" and "B" mapped to glyphs 40 and 41 of a font of 3: their advances and
  // outlines would be read past the tables.
  TinyFont tiny;
  std::string bytes = tiny.bytes();
  // Offset 36 is the first segment's idDelta: the format 4 subtable starts at 12 and its deltas
  // lie 24 bytes in. A delta of 40 - 65 = -25 is stored as 65511, and glyph ids wrap at 65536, so
  // 'A' becomes 40 and 'B' 41.
  bytes.replace(tiny.table("cmap") + 36, 2, TinyFont::u16(static_cast<std::uint16_t>(40 - 'A')));
  std::string err;
  const auto font = rt::Font::load(bytes, &err);
  ASSERT_TRUE(font) << err;
  // An undamaged copy supplies the expected outline, so the test needs no numbers of its own for
  // the shape of glyph 0.
  const auto good = rt::Font::load(tiny.bytes(), &err);
  const rt::Rect missing = good->layout("\x7f", style(1000)).bounds();  // unmapped: glyph 0
  const rt::Rect a = font->layout("A", style(1000)).bounds();
  EXPECT_DOUBLE_EQ(a.x0, missing.x0);
  EXPECT_DOUBLE_EQ(a.x1, missing.x1);
  EXPECT_DOUBLE_EQ(a.y0, missing.y0);
  // Both letters fall back to glyph 0 with its advance of 600. The pair's kerning of -50 no longer
  // applies, or this would be 1150.
  EXPECT_DOUBLE_EQ(font->measure("AB", 1000), 1200);
}

// One overwrite of bytes in an otherwise good font. It replaces as many bytes as it holds and
// never shifts what follows, so offsets taken from the undamaged font stay right when several
// patches are applied.
struct Patch {
  std::string table;  // a table's tag, or "dir:" and a tag for its directory entry
  std::size_t at;     // from the table's (or the entry's) start
  std::string bytes;
};
struct Damage {
  const char* name;
  TinyFont::Kerning kerning;
  std::vector<Patch> patches;
  // Only a part of the message: the test looks for it anywhere in the error.
  const char* why;
};
// GoogleTest finds this overload by argument type and prints the case's name instead of a dump of
// the struct's bytes.
void PrintTo(const Damage& d, std::ostream* os) {
  *os << d.name;
}

std::string damaged(const Damage& d) {
  TinyFont tiny(d.kerning);
  std::string bytes = tiny.bytes();
  for (const Patch& p : d.patches) {
    // rfind with position 0 tests for a prefix only. "dir:glyf" gives the directory entry of glyf,
    // while plain "glyf" gives the table itself.
    const std::size_t base =
        p.table.rfind("dir:", 0) == 0 ? tiny.record(p.table.substr(4)) : tiny.table(p.table);
    bytes.replace(base + p.at, p.bytes.size(), p.bytes);
  }
  return bytes;
}

class FontDamage : public testing::TestWithParam<Damage> {};

TEST_P(FontDamage, IsRefusedWithTheReason) {
  std::string err;
  const auto font = rt::Font::load(damaged(GetParam()), &err);
  // Runs only if the font was wrongly accepted. The text then walks both glyphs, a line break and
  // both pair orders, so a bad read shows up here as well as in the failed expectation.
  if (font) (void)font->layout("AB\nBA", style(20));  // what the game would do with it
  EXPECT_EQ(font, nullptr);
  EXPECT_EQ(err.rfind("not a usable TrueType font (", 0), 0u) << err;
  EXPECT_NE(err.find(GetParam().why), std::string::npos) << err;
}

constexpr auto kKern = TinyFont::Kerning::Kern;
constexpr auto kGpos = TinyFont::Kerning::Gpos;
std::string u16(std::uint32_t v) {
  return TinyFont::u16(v);
}
std::string u32(std::uint32_t v) {
  return TinyFont::u32(v);
}
// The offsets below are read from this font, so it has to be defined first: globals in one source
// file are initialised in the order they are written.
const TinyFont kTiny;
const std::size_t kTriangle = kTiny.triangle(), kComposite = kTiny.composite();

// Renaming a directory tag hides a table while its data stays in place. The other patches change
// single header fields. In loca, short entries hold half the byte offset and entry 2 is the end of
// glyph 1, so 0x7000 puts that end at byte 57344.
INSTANTIATE_TEST_SUITE_P(
    Tables, FontDamage,
    testing::Values(
        Damage{"no outlines", kKern, {{"dir:glyf", 0, "glyx"}}, "no TrueType outlines (glyf table)"},
        Damage{"no metrics", kKern, {{"dir:hmtx", 0, "hmtX"}}, "no hmtx table"},
        Damage{"zero units per em", kKern, {{"head", 18, u16(0)}}, "units per em of 0"},
        Damage{"unknown glyph index format", kKern, {{"head", 50, u16(2)}}, "unknown glyph index format 2"},
        Damage{"no glyph advances", kKern, {{"hhea", 34, u16(0)}}, "0 glyph advances for 3 glyphs"},
        Damage{"more glyphs than metrics", kKern, {{"maxp", 4, u16(200)}}, "hmtx table too short"},
        Damage{"glyph past the glyf table",
               kKern,
               {{"loca", 4, u16(0x7000)}},
               "glyph 1 lies outside the glyf table"}));

// A composite's first part follows the 10-byte glyph header: flags at 10, part number at 12, x
// offset at 14. Flags of 0x0001 keep 16-bit arguments but drop the bit that makes them x and y
// distances, so they are read as point numbers. The last case needs two patches because a part's
// place depends on its own coordinates and on the offset added to them.
INSTANTIATE_TEST_SUITE_P(Glyphs, FontDamage,
                         testing::Values(Damage{"more points than data",
                                                kKern,
                                                {{"glyf", TinyFont::kBoxContourEnds + 2, u16(500)}},
                                                "glyph 0's outline runs past its data"},
                                         // Its flags and x coordinates fit, the y ones end 4 bytes short.
                                         Damage{"y coordinates past the data",
                                                kKern,
                                                {{"loca", 2,
                                                  u16(static_cast<std::uint32_t>(kTriangle / 2 - 2))}},
                                                "glyph 0's outline runs past its data"},
                                         Damage{"last contour one point off the curve",
                                                kKern,
                                                {{"glyf", TinyFont::kBoxDotFlag, std::string(1, '\0')}},
                                                "glyph 0 ends with a contour of one point off the curve"},
                                         Damage{"part that does not exist",
                                                kKern,
                                                {{"glyf", kComposite + 12, u16(9)}},
                                                "glyph 2 is made of glyph 9, which the font does not have"},
                                         Damage{"part that is the glyph itself",
                                                kKern,
                                                {{"glyf", kComposite + 12, u16(2)}},
                                                "glyph 2 is made of itself"},
                                         Damage{"part placed by points",
                                                kKern,
                                                {{"glyf", kComposite + 10, u16(0x0001)}},
                                                "glyph 2 places a part by matching points"},
                                         Damage{"part placed past 16-bit coordinates",
                                                kKern,
                                                {{"glyf", kTriangle + TinyFont::kTriangleFirstX, u16(30000)},
                                                 {"glyf", kComposite + 14, u16(2000)}},
                                                "glyph 2 places a part outside the glyph coordinates"}));

// The encoding record starts at 4, with its platform at 4 and its offset at 8, and the subtable
// starts at 12. Inside that, 6 is twice the segment count (400 means 200 segments), 12 is the
// range shift of the binary search, and 28 is the first segment's glyph id offset. Changing the
// format to 12 makes the same bytes be read under another layout, where a group count stands at
// 12.
INSTANTIATE_TEST_SUITE_P(
    CharacterMap, FontDamage,
    testing::Values(
        Damage{"no Unicode map", kKern, {{"cmap", 4, u16(1)}}, "no Unicode character map"},
        Damage{
            "map outside the table", kKern, {{"cmap", 8, u32(4000)}}, "character map outside the cmap table"},
        Damage{
            "unsupported format", kKern, {{"cmap", 12, u16(2)}}, "character map format 2 is not supported"},
        Damage{"more segments than bytes",
               kKern,
               {{"cmap", 12 + 6, u16(400)}},
               "character map (format 4) runs past its table"},
        Damage{"search past the segments",
               kKern,
               {{"cmap", 12 + 12, u16(200)}},
               "character map search runs past its segments"},
        Damage{"glyph ids past the table",
               kKern,
               {{"cmap", 12 + 28, u16(1000)}},
               "character map (format 4) runs past its table"},
        Damage{"groups past the table",
               kKern,
               {{"cmap", 12, u16(12)}},
               "character map (format 12) runs past its table"}));

// The kern pair count stands at 10, after the 4-byte table header and 6 bytes of the subtable's
// own. At 6 bytes a pair, 1000 pairs would need 6000 bytes. The GPOS cases use the other font
// because they patch offsets and counts inside that table.
INSTANTIATE_TEST_SUITE_P(
    Kerning, FontDamage,
    testing::Values(
        Damage{"kern pairs past the table",
               kKern,
               {{"kern", 10, u16(1000)}},
               "kern table too short for its pairs"},
        Damage{"lookup past the table", kGpos, {{"GPOS", 12, u16(0xFFF0)}}, "GPOS table runs past its end"},
        Damage{"coverage past the table", kGpos, {{"GPOS", 36, u16(1000)}}, "GPOS table runs past its end"},
        Damage{"pairs past the table", kGpos, {{"GPOS", 40, u16(1000)}}, "GPOS table runs past its end"}));

// A table's offset in a real font file, from its directory.
std::size_t tableOffset(const std::string& font, const std::string& tag) {
  // Reads n bytes as a big-endian number, the byte order of TrueType files. The cast to unsigned
  // char keeps bytes of 0x80 and above from being sign-extended into the result.
  auto num = [&](std::size_t at, int n) {
    std::size_t v = 0;
    for (int i = 0; i < n; ++i)
      v = v << 8 | static_cast<unsigned char>(font[at + static_cast<std::size_t>(i)]);
    return v;
  };
  // The table count is at byte 4 and the 16-byte entries start at 12, each with its tag first and
  // its offset 8 bytes in.
  for (std::size_t t = 0; t < num(4, 2); ++t)
    if (font.compare(12 + 16 * t, 4, tag) == 0) return num(12 + 16 * t + 8, 4);
  return std::string::npos;
}

TEST(FontDamageInTheLibrary, OneLineNamingTheFontFile) {
  arttest::MemoryAssets assets;
  std::string font = arttest::readFileBytes(arttest::kDejaVuSans);
  const std::size_t loca = tableOffset(font, "loca");
  ASSERT_NE(loca, std::string::npos);
  // This font's loca has 4-byte entries, and a glyph ends where the next one starts, so entry 36
  // is the end of glyph 35.
  font.replace(loca + 4 * 36, 4, u32(0x7fffff00));  // glyph 35 runs far past the glyf table
  assets.files = {{"manifest.json", R"({"fonts": {"sans": "fonts/f.ttf"}, "art": []})"},
                  {"fonts/f.ttf", font}};
  std::string err;
  EXPECT_FALSE(rt::loadArtLibrary(assets, &err));
  // Compared whole, so the file's path, the reason and the place in the manifest that lists the
  // font must all be there in this order.
  EXPECT_EQ(err,
            "assets/fonts/f.ttf: not a usable TrueType font (glyph 35 lies outside the glyf table) "
            "(listed in assets/manifest.json at fonts.sans)");
}

}  // namespace
