// A TrueType font of three glyphs built in memory, small enough that a test can
// damage one number of one table and see the font refused.
//   glyph 0: the missing-glyph box (a square plus a dot of one point)
//   glyph 1: "A", a triangle
//   glyph 2: "B", made of glyph 1 moved right by 100
// The character map (format 4) maps "A" and "B"; "AB" is kerned by -50, in a kern
// table or in a GPOS pair adjustment.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace arttest {

class TinyFont {
 public:
  enum class Kerning { Kern, Gpos };

  explicit TinyFont(Kerning kerning = Kerning::Kern) {
    tables_["head"] = head();
    tables_["hhea"] = hhea();
    tables_["maxp"] = u32(0x00005000) + u16(3);
    tables_["hmtx"] = u16(600) + u16(0) + u16(700) + u16(0) + u16(700) + u16(0);
    glyf();
    tables_["cmap"] = cmap();
    if (kerning == Kerning::Kern) {
      tables_["kern"] = u16(0) + u16(1) +                    // version, subtables
                        u16(0) + u16(20) + u16(1) +          // subtable version, length, horizontal
                        u16(1) + u16(6) + u16(0) + u16(0) +  // pairs and their search figures
                        u16(1) + u16(2) + u16(static_cast<std::uint16_t>(-50));  // A, B: -50
    } else {
      tables_["GPOS"] = gpos();
    }
    build();
  }

  const std::string& bytes() const { return bytes_; }
  // Where a table starts in bytes(), and where its directory entry is.
  std::size_t table(const std::string& tag) const { return offsets_.at(tag); }
  std::size_t record(const std::string& tag) const { return records_.at(tag); }

  // Big-endian numbers, for building and for damaging.
  static std::string u16(std::uint32_t v) {
    return {static_cast<char>((v >> 8) & 0xff), static_cast<char>(v & 0xff)};
  }
  static std::string u32(std::uint32_t v) { return u16(v >> 16) + u16(v & 0xffff); }

  // Offsets of pieces inside their tables, for damaging them.
  static constexpr std::size_t kBoxContourEnds = 10;              // glyph 0: the two contour ends
  static constexpr std::size_t kBoxDotFlag = 10 + 4 + 2 + 4;      // glyph 0: the dot's flag
  std::size_t triangle() const { return triangle_; }              // glyph 1 within glyf
  std::size_t composite() const { return composite_; }            // glyph 2 within glyf
  static constexpr std::size_t kTriangleFirstX = 10 + 2 + 2 + 3;  // after header, end, instructions, flags

 private:
  static std::string head() {
    std::string h = u32(0x00010000) + u32(0) + u32(0) + u32(0x5F0F3CF5) + u16(0) + u16(1000);
    h += std::string(16, '\0');                                                 // created, modified
    h += u16(0) + u16(static_cast<std::uint16_t>(-200)) + u16(800) + u16(800);  // bounds
    h += u16(0) + u16(8) + u16(2) + u16(0) + u16(0);  // style, ppem, direction, short loca, format
    return h;
  }
  static std::string hhea() {
    std::string h = u32(0x00010000) + u16(800) + u16(static_cast<std::uint16_t>(-200)) + u16(0);
    h += u16(700) + std::string(22, '\0') + u16(3);  // widest advance, ..., long metrics
    return h;
  }
  // A simple glyph of on-curve points given as x, y pairs per contour.
  static std::string simple(const std::vector<std::vector<int>>& contours) {
    std::string ends, flags, xs, ys;
    int count = 0, x = 0, y = 0;
    for (const auto& c : contours) {
      count += static_cast<int>(c.size() / 2);
      ends += u16(static_cast<std::uint32_t>(count - 1));
      for (std::size_t i = 0; i < c.size(); i += 2) {
        flags += '\x01';
        xs += u16(static_cast<std::uint16_t>(c[i] - x));
        ys += u16(static_cast<std::uint16_t>(c[i + 1] - y));
        x = c[i];
        y = c[i + 1];
      }
    }
    std::string g = u16(static_cast<std::uint32_t>(contours.size())) + u16(0) + u16(0) + u16(600) + u16(800);
    g += ends + u16(0) + flags + xs + ys;
    if (g.size() % 2) g += '\0';
    return g;
  }
  void glyf() {
    const std::string box = simple({{50, 0, 550, 0, 550, 700, 50, 700}, {300, 350}});
    const std::string a = simple({{0, 0, 600, 0, 300, 700}});
    // Glyph 1 moved by (100, 0): 16-bit offsets that are x and y values.
    const std::string b = u16(static_cast<std::uint16_t>(-1)) + u16(0) + u16(0) + u16(700) + u16(800) +
                          u16(0x0003) + u16(1) + u16(100) + u16(0);
    triangle_ = box.size();
    composite_ = box.size() + a.size();
    tables_["glyf"] = box + a + b;
    tables_["loca"] = u16(0) + u16(static_cast<std::uint32_t>(triangle_ / 2)) +
                      u16(static_cast<std::uint32_t>(composite_ / 2)) +
                      u16(static_cast<std::uint32_t>((composite_ + b.size()) / 2));
  }
  static std::string cmap() {
    // Two segments: A-B to glyphs 1-2 by a delta, and the closing 0xFFFF one.
    std::string sub = u16(4) + u16(32) + u16(0) + u16(4) + u16(4) + u16(1) + u16(0);
    sub += u16('B') + u16(0xFFFF) + u16(0);                    // ends, pad
    sub += u16('A') + u16(0xFFFF);                             // starts
    sub += u16(static_cast<std::uint16_t>(1 - 'A')) + u16(1);  // deltas
    sub += u16(0) + u16(0);                                    // range offsets
    return u16(0) + u16(1) + u16(3) + u16(1) + u32(12) + sub;
  }
  static std::string gpos() {
    std::string g = u16(1) + u16(0) + u16(0) + u16(0) + u16(10);  // version 1.0, lookups at 10
    g += u16(1) + u16(4);                                         // one lookup, at 4 from the list
    g += u16(2) + u16(0) + u16(1) + u16(8);                       // pair adjustment, one subtable at 8
    g += u16(1) + u16(12) + u16(4) + u16(0) + u16(1) + u16(18);   // format 1, coverage, x advance, 1 set
    g += u16(1) + u16(1) + u16(1);                                // coverage: glyph 1
    g += u16(1) + u16(2) + u16(static_cast<std::uint16_t>(-50));  // the set: glyph 2, -50
    return g;
  }
  void build() {
    const std::size_t count = tables_.size();
    std::size_t at = 12 + 16 * count;
    std::string dir = u32(0x00010000) + u16(static_cast<std::uint32_t>(count)) + u16(0) + u16(0) + u16(0);
    std::string data;
    for (const auto& [tag, bytes] : tables_) {
      records_[tag] = dir.size();
      offsets_[tag] = at + data.size();
      dir += tag + u32(0) + u32(static_cast<std::uint32_t>(at + data.size())) +
             u32(static_cast<std::uint32_t>(bytes.size()));
      data += bytes;
      while (data.size() % 4) data += '\0';
    }
    bytes_ = dir + data;
  }

  std::map<std::string, std::string> tables_;
  std::map<std::string, std::size_t> offsets_, records_;
  std::size_t triangle_ = 0, composite_ = 0;
  std::string bytes_;
};

}  // namespace arttest
