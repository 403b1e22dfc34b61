// A TrueType font turned into glyph outlines, so text is drawn as vector paths
// that look the same on every backend.
#pragma once

#include <memory>
#include <string>

#include "draw/path.h"
#include "runtime/art/library.h"

namespace rt {

class Font {
 public:
  // Parses a .ttf file; nullptr (and *error set) when it is not a usable font.
  static std::shared_ptr<Font> load(std::string bytes, std::string* error);
  ~Font();

  // Outlines of `text` (UTF-8, '\n' breaks lines) laid out with the style's size,
  // alignment and box width. The origin is the top-left corner of the text box:
  // the first baseline lies one ascent below y = 0.
  Path layout(const std::string& text, const TextStyle& style) const;
  // Width of the widest line at the given size.
  double measure(const std::string& text, double size) const;
  // Height of the laid-out block (lines * line height).
  double blockHeight(const std::string& text, const TextStyle& style) const;

 private:
  Font() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rt
