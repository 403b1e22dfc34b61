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

// Pen position of each glyph along a line in font units (kerning applied);
// returns the advance of the whole line.
int penPositions(const stbtt_fontinfo* info, const std::vector<int>& line, std::vector<int>* pen) {
  int x = 0;
  for (std::size_t k = 0; k < line.size(); ++k) {
    if (k > 0) x += stbtt_GetCodepointKernAdvance(info, line[k - 1], line[k]);
    if (pen) pen->push_back(x);
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(info, line[k], &advance, &bearing);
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
  if (!stbtt_InitFont(&impl.info, data, offset)) return fail("not a usable TrueType font (tables missing)");
  stbtt_GetFontVMetrics(&impl.info, &impl.ascent, nullptr, nullptr);
  return font;
}

Path Font::layout(const std::string& text, const TextStyle& style) const {
  Path out;
  const stbtt_fontinfo* info = &impl_->info;
  const double scale = stbtt_ScaleForMappingEmToPixels(info, static_cast<float>(style.size));
  const double lineHeight = lineHeightOf(style);
  const auto lines = decodeLines(text);
  for (std::size_t li = 0; li < lines.size(); ++li) {
    const auto& line = lines[li];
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
      const int count = stbtt_GetGlyphShape(info, stbtt_FindGlyphIndex(info, line[k]), &v);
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
  for (const auto& line : decodeLines(text)) widest = std::max(widest, penPositions(info, line, nullptr));
  return widest * scale;
}

double Font::blockHeight(const std::string& text, const TextStyle& style) const {
  if (text.empty()) return 0;
  const auto lines = static_cast<double>(std::count(text.begin(), text.end(), '\n') + 1);
  return lines * lineHeightOf(style);
}

}  // namespace rt
