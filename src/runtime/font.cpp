// TrueType fonts read with stb_truetype and laid out as glyph outline paths.
#include "runtime/font.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wnull-dereference"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace rt {

struct Font::Impl {
  std::string bytes;  // stb_truetype reads the font in place
  stbtt_fontinfo info{};
  int ascent = 0;  // font units
  int glyphs = 0;  // glyph ids below this have metrics and outlines

  // The glyph of a character; a character map that names a glyph the font does not
  // have gives the missing-glyph box instead.
  int glyphOf(int codepoint) const {
    const int g = stbtt_FindGlyphIndex(&info, codepoint);
    return g >= 0 && g < glyphs ? g : 0;
  }
};

namespace {

// Decodes UTF-8 into lines of code points; malformed bytes become U+FFFD.
std::vector<std::vector<int>> decodeLines(const std::string& text) {
  std::vector<std::vector<int>> lines(1);
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char c = s[i];
    int cp = 0xFFFD;
    std::size_t len = 1;
    if (c < 0x80) {
      cp = c;
    } else if (c >= 0xC2 && c < 0xF5) {
      const std::size_t need = c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      int v = c & (need == 2 ? 0x1F : need == 3 ? 0x0F : 0x07);
      std::size_t k = 1;
      for (; k < need && i + k < n && (s[i + k] & 0xC0) == 0x80; ++k) v = (v << 6) | (s[i + k] & 0x3F);
      if (k == need) {
        const int minimum = need == 2 ? 0x80 : need == 3 ? 0x800 : 0x10000;
        if (v >= minimum && v <= 0x10FFFF && (v < 0xD800 || v > 0xDFFF)) cp = v;
      }
      len = k;
    }
    i += len;
    if (cp == '\n') {
      lines.emplace_back();
    } else if (cp != '\r') {
      lines.back().push_back(cp);
    }
  }
  return lines;
}

// Pen position of each glyph along a line of glyph ids in font units (kerning
// applied); returns the advance of the whole line.
int penPositions(const stbtt_fontinfo* info, const std::vector<int>& glyphs, std::vector<int>* pen) {
  int x = 0;
  for (std::size_t k = 0; k < glyphs.size(); ++k) {
    if (k > 0) x += stbtt_GetGlyphKernAdvance(info, glyphs[k - 1], glyphs[k]);
    if (pen) pen->push_back(x);
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info, glyphs[k], &advance, &bearing);
    x += advance;
  }
  return x;
}

std::uint32_t bigEndian(const std::string& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i)
    v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  return v;
}

// stb_truetype reads tables wherever the directory says they are, so a cut-off
// file must be caught here: the directory and every table lie inside the bytes.
bool tablesInside(const std::string& b, std::size_t fontStart) {
  if (fontStart > b.size() || b.size() - fontStart < 12) return false;
  const std::size_t tables = bigEndian(b, fontStart + 4, 2);
  const std::size_t dirEnd = fontStart + 12 + 16 * tables;
  if (tables == 0 || dirEnd > b.size()) return false;
  for (std::size_t t = 0; t < tables; ++t) {
    const std::size_t rec = fontStart + 12 + 16 * t;
    const std::uint64_t start = bigEndian(b, rec + 8, 4), length = bigEndian(b, rec + 12, 4);
    if (start + length > b.size()) return false;
  }
  return true;
}

// Glyphs made of more outline points than this are refused: the layout builds a
// path from every point (DejaVu Sans has 904 at most).
constexpr std::uint64_t kMaxGlyphVertices = 4000;
// Parts of parts of glyphs (an accented letter is one level; DejaVu goes to 4).
constexpr int kMaxGlyphNesting = 16;
// stb_truetype keeps the points of glyph parts as 16-bit numbers; a placed part
// must stay inside them, with room for rounding.
constexpr double kMaxGlyphCoordinate = 32000;

// Checks, before stb_truetype sees the font, every table, offset and length that
// it follows when the font is opened and its text laid out: stb_truetype trusts
// them and reads wherever they point. The checks follow its reading code, so that
// a font that passes is read inside its bytes only, whatever the text.
class FontCheck {
 public:
  FontCheck(const std::string& bytes, std::uint32_t fontStart) : b_(bytes), start_(fontStart) {}

  // "" when the font is fit for stb_truetype, else what is wrong with it.
  std::string run() {
    std::string why = checks();
    // Every read above is bounded by the checks before it; this catches a check that
    // was not, rather than passing a font it did not see through.
    if (why.empty() && outside_) why = "a table points outside the file";
    return why;
  }
  int glyphCount() const { return static_cast<int>(numGlyphs_); }

 private:
  std::string checks() {
    for (const char* tag : {"cmap", "head", "hhea", "hmtx", "maxp", "loca", "glyf"})
      if (!find(tag).present())
        return std::string(tag) == "glyf" ? "no TrueType outlines (glyf table)"
                                          : std::string("no ") + tag + " table";
    std::string why;
    if (!(why = head()).empty() || !(why = metrics()).empty() || !(why = charMap()).empty() ||
        !(why = glyphs()).empty())
      return why;
    // stb_truetype takes kerning from GPOS when the font has it, else from kern.
    if (find("GPOS").present()) return positioning();
    if (find("kern").present()) return kerning();
    return "";
  }

  struct Table {
    std::uint64_t offset = 0, length = 0;
    // stb_truetype takes a table at offset 0 for a missing one.
    bool present() const { return offset != 0; }
    std::uint64_t end() const { return offset + length; }
  };
  struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // always holds (0, 0): stb_truetype's unused control points
    void add(double x, double y) {
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
  };
  struct Part {
    std::uint32_t glyph;
    double a = 1, b = 0, c = 0, d = 1, dx = 0, dy = 0;  // as stb_truetype reads them
  };
  struct Glyph {
    enum class State { Plain, Parts, Open, Done } state = State::Plain;
    // A simple glyph's box is worked out only when a glyph of parts places it: most
    // glyphs are never placed, and reading every point's coordinates is the costly part.
    bool boxKnown = false;
    std::uint64_t vertices = 0;
    std::uint64_t points = 0, flagsAt = 0, xAt = 0, yAt = 0, end = 0;  // a simple glyph's data
    Box box;
    std::vector<Part> parts;
  };

  // Big-endian reads; a read outside the bytes gives 0 and marks the font as broken,
  // so that the checks themselves never read outside either.
  std::uint32_t u8(std::uint64_t at) { return read(at, 1); }
  std::uint32_t u16(std::uint64_t at) { return read(at, 2); }
  std::int32_t s16(std::uint64_t at) { return static_cast<std::int16_t>(read(at, 2)); }
  std::uint32_t u32(std::uint64_t at) { return read(at, 4); }
  std::uint32_t read(std::uint64_t at, int n) {
    if (at > b_.size() || b_.size() - at < static_cast<std::uint64_t>(n)) {
      outside_ = true;
      return 0;
    }
    return bigEndian(b_, static_cast<std::size_t>(at), n);
  }

  // The first directory entry with the tag, as stb_truetype looks it up.
  Table find(const char* tag) {
    const std::uint32_t tables = u16(start_ + 4);
    for (std::uint32_t t = 0; t < tables; ++t) {
      const std::uint64_t rec = start_ + 12 + 16 * std::uint64_t{t};
      if (b_.compare(static_cast<std::size_t>(rec), 4, tag) == 0) return {u32(rec + 8), u32(rec + 12)};
    }
    return {};
  }

  std::string head() {
    const Table h = find("head"), m = find("maxp");
    if (h.length < 54) return "head table too short";
    const std::uint32_t unitsPerEm = u16(h.offset + 18);
    if (unitsPerEm < 16 || unitsPerEm > 16384)
      return "units per em of " + std::to_string(unitsPerEm) + " (16..16384)";
    locaLong_ = u16(h.offset + 50);
    if (locaLong_ > 1) return "unknown glyph index format " + std::to_string(locaLong_);
    if (m.length < 6) return "maxp table too short";
    numGlyphs_ = u16(m.offset + 4);
    if (numGlyphs_ == 0) return "no glyphs";
    return "";
  }

  std::string metrics() {
    const Table hh = find("hhea"), hm = find("hmtx");
    if (hh.length < 36) return "hhea table too short";
    const std::uint32_t longMetrics = u16(hh.offset + 34);
    if (longMetrics == 0 || longMetrics > numGlyphs_)
      return std::to_string(longMetrics) + " glyph advances for " + std::to_string(numGlyphs_) + " glyphs";
    if (hm.length < 4 * std::uint64_t{longMetrics} + 2 * std::uint64_t{numGlyphs_ - longMetrics})
      return "hmtx table too short for its glyphs";
    return "";
  }

  // The Unicode map that stb_truetype picks (the last Unicode one listed), in full.
  std::string charMap() {
    const Table cmap = find("cmap");
    if (cmap.length < 4) return "cmap table too short";
    const std::uint32_t maps = u16(cmap.offset + 2);
    if (4 + 8 * std::uint64_t{maps} > cmap.length) return "cmap table too short for its maps";
    std::uint64_t chosen = 0;
    for (std::uint32_t i = 0; i < maps; ++i) {
      const std::uint64_t rec = cmap.offset + 4 + 8 * std::uint64_t{i};
      const std::uint32_t platform = u16(rec), encoding = u16(rec + 2);
      if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10)))
        chosen = std::uint64_t{u32(rec + 4)} + 1;  // 0 stays "none"
    }
    if (chosen == 0) return "no Unicode character map";
    const std::uint64_t at = cmap.offset + chosen - 1;
    if (chosen - 1 >= cmap.length || cmap.end() - at < 4) return "character map outside the cmap table";
    const std::uint64_t room = cmap.end() - at;  // bytes from the map to the end of the table
    const std::uint32_t format = u16(at);
    const std::string tooShort = "character map (format " + std::to_string(format) + ") runs past its table";
    switch (format) {
      case 0: {
        const std::uint32_t bytes = u16(at + 2);
        return bytes <= 6 || bytes <= room ? "" : tooShort;
      }
      case 6:
        return room >= 10 && 10 + 2 * std::uint64_t{u16(at + 8)} <= room ? "" : tooShort;
      case 12:
      case 13:
        return room >= 16 && 16 + 12 * std::uint64_t{u32(at + 12)} <= room ? "" : tooShort;
      case 4:
        return segmentMap(at, room, tooShort);
      default:
        return "character map format " + std::to_string(format) + " is not supported";
    }
  }

  // Format 4: stb_truetype's binary search goes by the header's search figures, so
  // they must keep it among the segments; each segment's glyph ids lie in the table.
  std::string segmentMap(std::uint64_t at, std::uint64_t room, const std::string& tooShort) {
    if (room < 14) return tooShort;
    const std::uint64_t segments = u16(at + 6) >> 1;
    std::uint64_t range = u16(at + 8) >> 1;
    const std::uint32_t selector = u16(at + 10);
    const std::uint64_t shift = u16(at + 12) >> 1;
    if (segments == 0) return "character map without segments";
    if (16 + 8 * segments > room) return tooShort;
    std::uint64_t last = shift;  // the furthest segment the search can reach
    for (std::uint32_t k = 0; k < selector && range > 0; ++k) {
      range >>= 1;
      last += range;
    }
    if (last >= segments) return "character map search runs past its segments";
    const std::uint64_t ends = at + 14, starts = ends + 2 * segments + 2;
    const std::uint64_t rangeOffsets = starts + 4 * segments;
    for (std::uint64_t i = 0; i < segments; ++i) {
      const std::uint32_t first = u16(starts + 2 * i), end = u16(ends + 2 * i);
      const std::uint32_t offset = u16(rangeOffsets + 2 * i);
      if (offset == 0 || first > end) continue;
      const std::uint64_t lastRead = rangeOffsets + 2 * i + offset + 2 * std::uint64_t{end - first};
      if (lastRead + 2 > at + room) return tooShort;
    }
    return "";
  }

  std::string glyphs() {
    const Table loca = find("loca"), glyf = find("glyf");
    const std::uint64_t entry = locaLong_ ? 4 : 2;
    if (loca.length < entry * (std::uint64_t{numGlyphs_} + 1)) return "loca table too short for its glyphs";
    auto offsetOf = [&](std::uint32_t g) {
      const std::uint64_t at = loca.offset + entry * g;
      return locaLong_ ? std::uint64_t{u32(at)} : 2 * std::uint64_t{u16(at)};
    };
    glyphs_.assign(numGlyphs_, Glyph{});
    for (std::uint32_t g = 0; g < numGlyphs_; ++g) {
      const std::uint64_t from = offsetOf(g), to = offsetOf(g + 1);
      if (from > to || to > glyf.length) return "glyph " + std::to_string(g) + " lies outside the glyf table";
      if (from == to) continue;  // no outline (a space)
      std::string why = outline(g, glyf.offset + from, glyf.offset + to);
      if (!why.empty()) return why;
    }
    for (std::uint32_t g = 0; g < numGlyphs_; ++g) {
      std::string why = resolve(g, 0);
      if (!why.empty()) return why;
    }
    return "";
  }

  // One glyph's outline data in [at, end): a simple glyph is read as stb_truetype
  // reads it; a glyph of parts only has its parts noted, they are resolved later.
  std::string outline(std::uint32_t g, std::uint64_t at, std::uint64_t end) {
    // The messages are made only for a glyph that fails: this runs for every glyph.
    auto name = [g] { return "glyph " + std::to_string(g); };
    auto pastEnd = [&name] { return name() + "'s outline runs past its data"; };
    if (end - at < 10) return pastEnd();
    const std::int32_t contours = s16(at);
    Glyph& glyph = glyphs_[g];
    if (contours == 0) return "";
    if (contours < 0) {
      glyph.state = Glyph::State::Parts;
      std::uint64_t p = at + 10;
      while (true) {
        if (end - p < 4) return pastEnd();
        const std::uint32_t flags = u16(p), part = u16(p + 2);
        p += 4;
        if (!(flags & 2)) return name() + " places a part by matching points, which is not supported";
        Part pt{part};
        const std::uint64_t args = (flags & 1) ? 4 : 2;
        if (end - p < args) return pastEnd();
        pt.dx = (flags & 1) ? s16(p) : static_cast<std::int8_t>(u8(p));
        pt.dy = (flags & 1) ? s16(p + 2) : static_cast<std::int8_t>(u8(p + 1));
        p += args;
        const std::uint64_t scale = (flags & 8) ? 2 : (flags & 64) ? 4 : (flags & 128) ? 8 : 0;
        if (end - p < scale) return pastEnd();
        auto f2dot14 = [&](std::uint64_t q) { return s16(q) / 16384.0; };
        if (flags & 8) {
          pt.a = pt.d = f2dot14(p);
        } else if (flags & 64) {
          pt.a = f2dot14(p);
          pt.d = f2dot14(p + 2);
        } else if (flags & 128) {
          pt.a = f2dot14(p);
          pt.b = f2dot14(p + 2);
          pt.c = f2dot14(p + 4);
          pt.d = f2dot14(p + 6);
        }
        p += scale;
        if (part >= numGlyphs_)
          return name() + " is made of glyph " + std::to_string(part) + ", which the font does not have";
        glyph.parts.push_back(pt);
        if (!(flags & 32)) return "";
      }
    }
    // Contour ends, instructions, then flags, x and y deltas of every point.
    const auto n = static_cast<std::uint64_t>(contours);
    if (end - at < 12 + 2 * n) return pastEnd();
    const std::uint64_t ends = at + 10;
    const std::uint64_t points = 1 + std::uint64_t{u16(ends + 2 * (n - 1))};
    std::uint64_t p = ends + 2 * n;
    p += 2 + std::uint64_t{u16(p)};
    if (p > end) return pastEnd();
    glyph.flagsAt = p;
    if (!readFlags(p, end, points)) return pastEnd();
    const std::vector<unsigned char>& flags = flags_;
    // Each point takes 0, 1 or 2 bytes per axis by its flags.
    const std::uint64_t xBytes = axisBytes(0, points), yBytes = axisBytes(1, points);
    if (xBytes > end - p || yBytes > end - p - xBytes) return pastEnd();
    glyph.points = points;
    glyph.xAt = p;
    glyph.yAt = p + xBytes;
    glyph.end = end;
    // stb_truetype starts a contour that begins off the curve from the point after
    // it, which must be there.
    std::uint64_t nextStart = 0, contour = 0;
    for (std::uint64_t i = 0; i < points; ++i) {
      if (i != nextStart) continue;
      if (!(flags[i] & 1)) {
        if (i + 1 >= points) return name() + " ends with a contour of one point off the curve";
        if (flags[i + 1] & 1) ++i;
      }
      if (contour >= n) return name() + " has more contours than it says";
      nextStart = 1 + std::uint64_t{u16(ends + 2 * contour++)};
    }
    glyph.vertices = points + 2 * n;
    if (glyph.vertices > kMaxGlyphVertices)
      return name() + " has " + std::to_string(glyph.vertices) + " outline points, above the limit of " +
             std::to_string(kMaxGlyphVertices);
    return "";
  }

  // The flags of `points` points from p (a flag, then a repeat count when bit 3 is
  // set) into flags_; false when they run past `end`. p ends after them.
  bool readFlags(std::uint64_t& p, std::uint64_t end, std::uint64_t points) {
    flags_.resize(points);
    for (std::uint64_t i = 0; i < points;) {
      if (p >= end) return false;
      const auto flag = static_cast<unsigned char>(u8(p++));
      std::uint64_t count = 1;
      if (flag & 8) {
        if (p >= end) return false;
        count += u8(p++);
      }
      count = std::min(count, points - i);  // a repeat past the last point is not read
      std::fill_n(flags_.begin() + static_cast<std::ptrdiff_t>(i), count, flag);
      i += count;
    }
    return true;
  }

  // The bytes of one axis (0: x, 1: y) of the points whose flags are in flags_:
  // 1 for a short delta, 0 for "same as before", else 2.
  std::uint64_t axisBytes(int axis, std::uint64_t points) const {
    const unsigned shortShift = axis == 0 ? 1 : 2, sameShift = axis == 0 ? 4 : 5;
    std::uint64_t bytes = 0;
    for (std::uint64_t i = 0; i < points; ++i) {
      const unsigned isShort = (flags_[i] >> shortShift) & 1u, same = (flags_[i] >> sameShift) & 1u;
      bytes += isShort + 2 * ((isShort | same) ^ 1u);
    }
    return bytes;
  }

  // A simple glyph's box from its points' coordinates, which outline() has seen lie
  // inside its data. stb_truetype keeps each coordinate as a 16-bit number.
  void simpleBox(Glyph& glyph) {
    std::uint64_t p = glyph.flagsAt;
    if (!readFlags(p, glyph.end, glyph.points)) outside_ = true;  // not so: outline() read them
    std::uint64_t at[2] = {glyph.xAt, glyph.yAt};
    for (const int axis : {0, 1}) {
      const unsigned shortBit = axis == 0 ? 2 : 4, sameBit = axis == 0 ? 16 : 32;
      std::int32_t v = 0;
      std::int32_t low = 0, high = 0;  // the box always holds 0 (see Box)
      std::uint64_t& q = at[axis];
      for (std::uint64_t i = 0; i < glyph.points; ++i) {
        const unsigned f = flags_[i];
        if (f & shortBit) {
          const auto delta = static_cast<std::int32_t>(u8(q++));
          v += (f & sameBit) ? delta : -delta;
        } else if (!(f & sameBit)) {
          v += s16(q);
          q += 2;
        }
        const std::int32_t c = static_cast<std::int16_t>(v);
        low = std::min(low, c);
        high = std::max(high, c);
      }
      for (const std::int32_t c : {low, high}) axis == 0 ? glyph.box.add(c, 0) : glyph.box.add(0, c);
    }
    glyph.boxKnown = true;
  }

  // Points and bounds of a glyph of parts, from its parts' (a part may have parts too).
  std::string resolve(std::uint32_t g, int depth) {
    Glyph& glyph = glyphs_[g];
    if (glyph.state != Glyph::State::Parts) {
      if (glyph.state == Glyph::State::Open) return "glyph " + std::to_string(g) + " is made of itself";
      return "";
    }
    if (depth >= kMaxGlyphNesting)
      return "glyph " + std::to_string(g) + " has parts nested deeper than " +
             std::to_string(kMaxGlyphNesting) + " levels";
    glyph.state = Glyph::State::Open;
    std::uint64_t vertices = 0;
    Box box;
    for (const Part& part : glyph.parts) {
      std::string why = resolve(part.glyph, depth + 1);
      if (!why.empty()) return why;
      Glyph& inner = glyphs_[part.glyph];
      vertices += inner.vertices;
      if (vertices > kMaxGlyphVertices)
        return "glyph " + std::to_string(g) + " has more than " + std::to_string(kMaxGlyphVertices) +
               " outline points with its parts";
      if (inner.vertices == 0) continue;
      if (inner.state == Glyph::State::Plain && !inner.boxKnown) simpleBox(inner);
      // stb_truetype scales the placed points once more by the length of each axis.
      const double sx = std::sqrt(part.a * part.a + part.b * part.b);
      const double sy = std::sqrt(part.c * part.c + part.d * part.d);
      for (const double x : {inner.box.x0, inner.box.x1}) {
        for (const double y : {inner.box.y0, inner.box.y1}) {
          const double px = sx * (part.a * x + part.c * y + part.dx);
          const double py = sy * (part.b * x + part.d * y + part.dy);
          if (std::fabs(px) > kMaxGlyphCoordinate || std::fabs(py) > kMaxGlyphCoordinate)
            return "glyph " + std::to_string(g) + " places a part outside the glyph coordinates";
          box.add(px, py);
        }
      }
    }
    glyph.state = Glyph::State::Done;
    glyph.vertices = vertices;
    glyph.box = box;
    glyph.parts = {};
    return "";
  }

  // The kern table as stb_truetype reads it: the first subtable's pairs.
  std::string kerning() {
    const Table k = find("kern");
    if (k.length < 4) return "kern table too short";
    if (u16(k.offset + 2) == 0) return "";
    if (k.length < 18) return "kern table too short";
    if (u16(k.offset + 8) != 1) return "";
    return 18 + 6 * std::uint64_t{u16(k.offset + 10)} <= k.length ? "" : "kern table too short for its pairs";
  }

  // The pair adjustments of GPOS, all that stb_truetype reads of it.
  std::string positioning() {
    const Table t = find("GPOS");
    const std::string bad = "GPOS table runs past its end";
    // Whether `bytes` bytes from `at` (relative to the table) lie inside it.
    auto inside = [&](std::uint64_t at, std::uint64_t bytes) {
      return at <= t.length && t.length - at >= bytes;
    };
    auto word = [&](std::uint64_t at) { return u16(t.offset + at); };
    if (!inside(0, 4)) return bad;
    if (word(0) != 1 || word(2) != 0) return "";  // another version: stb_truetype reads no further
    if (!inside(0, 10)) return bad;
    const std::uint64_t list = word(8);
    if (!inside(list, 2)) return bad;
    const std::uint32_t lookups = word(list);
    if (!inside(list + 2, 2 * std::uint64_t{lookups})) return bad;
    for (std::uint32_t i = 0; i < lookups; ++i) {
      const std::uint64_t lookup = list + word(list + 2 + 2 * std::uint64_t{i});
      if (!inside(lookup, 6)) return bad;
      if (word(lookup) != 2) continue;
      const std::uint32_t subtables = word(lookup + 4);
      if (!inside(lookup + 6, 2 * std::uint64_t{subtables})) return bad;
      for (std::uint32_t k = 0; k < subtables; ++k) {
        const std::uint64_t sub = lookup + word(lookup + 6 + 2 * std::uint64_t{k});
        if (!inside(sub, 4)) return bad;
        // The largest coverage index the subtable can give (none: it is never used).
        const std::uint64_t cover = sub + word(sub + 2);
        if (!inside(cover, 4)) return bad;
        std::int64_t most = -1;
        const std::uint32_t coverFormat = word(cover), count = word(cover + 2);
        if (coverFormat == 1) {
          if (!inside(cover + 4, 2 * std::uint64_t{count})) return bad;
          most = static_cast<std::int64_t>(count) - 1;
        } else if (coverFormat == 2) {
          if (!inside(cover + 4, 6 * std::uint64_t{count})) return bad;
          for (std::uint32_t r = 0; r < count; ++r) {
            const std::uint64_t rec = cover + 4 + 6 * std::uint64_t{r};
            const std::uint32_t first = word(rec), last = word(rec + 2);
            if (first <= last) most = std::max<std::int64_t>(most, word(rec + 4) + (last - first));
          }
        }
        if (most < 0) continue;
        if (!inside(sub, 8)) return bad;
        const std::uint32_t format = word(sub), values1 = word(sub + 4), values2 = word(sub + 6);
        if (values1 != 4 || values2 != 0 || (format != 1 && format != 2)) continue;
        if (format == 1) {
          // Each covered glyph's pair set (read before its index is checked), and its pairs.
          if (!inside(sub, 10 + 2 * static_cast<std::uint64_t>(most + 1))) return bad;
          const std::uint32_t sets = word(sub + 8);
          for (std::int64_t c = 0; c <= most; ++c) {
            const std::uint64_t set = sub + word(sub + 10 + 2 * static_cast<std::uint64_t>(c));
            if (!inside(set, 2)) return bad;
            if (c < static_cast<std::int64_t>(sets) && !inside(set + 2, 4 * std::uint64_t{word(set)}))
              return bad;
          }
        } else {
          if (!inside(sub, 16)) return bad;
          for (const std::uint64_t classes : {sub + word(sub + 8), sub + word(sub + 10)}) {
            if (!inside(classes, 2)) return bad;
            const std::uint32_t classFormat = word(classes);
            if (classFormat == 1 &&
                !(inside(classes, 6) && inside(classes + 6, 2 * std::uint64_t{word(classes + 4)})))
              return bad;
            if (classFormat == 2 &&
                !(inside(classes, 4) && inside(classes + 4, 6 * std::uint64_t{word(classes + 2)})))
              return bad;
          }
          if (!inside(sub + 16, 2 * std::uint64_t{word(sub + 12)} * word(sub + 14))) return bad;
        }
      }
    }
    return "";
  }

  const std::string& b_;
  std::uint32_t start_;
  std::uint32_t numGlyphs_ = 0, locaLong_ = 0;
  std::vector<Glyph> glyphs_;
  std::vector<unsigned char> flags_;
  bool outside_ = false;
};

double lineHeightOf(const TextStyle& style) {
  return style.lineHeight > 0 ? style.lineHeight : 1.2 * style.size;
}

}  // namespace

Font::~Font() = default;

std::shared_ptr<Font> Font::load(std::string bytes, std::string* error) {
  auto fail = [&](const char* what) -> std::shared_ptr<Font> {
    if (error) *error = what;
    return nullptr;
  };
  // Enough for the header of a font or of a collection, which is read before any check.
  if (bytes.size() < 16) return fail("too short to be a TrueType font");
  std::shared_ptr<Font> font(new Font());
  font->impl_ = std::make_unique<Impl>();
  Impl& impl = *font->impl_;
  impl.bytes = std::move(bytes);
  const auto* data = reinterpret_cast<const unsigned char*>(impl.bytes.data());
  const int offset = stbtt_GetFontOffsetForIndex(data, 0);
  if (offset < 0) return fail("not a TrueType font");
  if (!tablesInside(impl.bytes, static_cast<std::size_t>(offset)))
    return fail("not a usable TrueType font (cut short or damaged)");
  FontCheck check(impl.bytes, static_cast<std::uint32_t>(offset));
  if (const std::string why = check.run(); !why.empty()) {
    if (error) *error = "not a usable TrueType font (" + why + ")";
    return nullptr;
  }
  if (!stbtt_InitFont(&impl.info, data, offset)) return fail("not a usable TrueType font (tables missing)");
  impl.glyphs = check.glyphCount();
  stbtt_GetFontVMetrics(&impl.info, &impl.ascent, nullptr, nullptr);
  return font;
}

Path Font::layout(const std::string& text, const TextStyle& style) const {
  Path out;
  const stbtt_fontinfo* info = &impl_->info;
  const double scale = stbtt_ScaleForMappingEmToPixels(info, static_cast<float>(style.size));
  const double lineHeight = lineHeightOf(style);
  auto lines = decodeLines(text);
  for (std::size_t li = 0; li < lines.size(); ++li) {
    auto& line = lines[li];
    for (int& c : line) c = impl_->glyphOf(c);
    std::vector<int> pen;
    const double lineWidth = penPositions(info, line, &pen) * scale;
    double left = 0;
    switch (style.align) {
      case TextStyle::Align::Left:
        break;
      case TextStyle::Align::Center:
        left = (style.width - lineWidth) / 2;
        break;
      case TextStyle::Align::Right:
        left = style.width - lineWidth;
        break;
    }
    const double baseline = impl_->ascent * scale + static_cast<double>(li) * lineHeight;
    for (std::size_t k = 0; k < line.size(); ++k) {
      stbtt_vertex* v = nullptr;
      const int count = stbtt_GetGlyphShape(info, line[k], &v);
      const double ox = left + pen[k] * scale;
      auto X = [&](double fx) { return ox + fx * scale; };
      auto Y = [&](double fy) { return baseline - fy * scale; };
      bool open = false;
      for (int j = 0; j < count; ++j) {
        const stbtt_vertex& p = v[j];
        switch (p.type) {
          case STBTT_vmove:
            if (open) out.close();
            out.moveTo(X(p.x), Y(p.y));
            open = true;
            break;
          case STBTT_vline:
            out.lineTo(X(p.x), Y(p.y));
            break;
          case STBTT_vcurve:
            out.quadTo(X(p.cx), Y(p.cy), X(p.x), Y(p.y));
            break;
          case STBTT_vcubic:
            out.cubicTo(X(p.cx), Y(p.cy), X(p.cx1), Y(p.cy1), X(p.x), Y(p.y));
            break;
          default:
            break;
        }
      }
      if (open) out.close();
      stbtt_FreeShape(info, v);
    }
  }
  return out;
}

double Font::measure(const std::string& text, double size) const {
  const stbtt_fontinfo* info = &impl_->info;
  const double scale = stbtt_ScaleForMappingEmToPixels(info, static_cast<float>(size));
  int widest = 0;
  for (auto& line : decodeLines(text)) {
    for (int& c : line) c = impl_->glyphOf(c);
    widest = std::max(widest, penPositions(info, line, nullptr));
  }
  return widest * scale;
}

double Font::blockHeight(const std::string& text, const TextStyle& style) const {
  if (text.empty()) return 0;
  const auto lines = static_cast<double>(std::count(text.begin(), text.end(), '\n') + 1);
  return lines * lineHeightOf(style);
}

}  // namespace rt
