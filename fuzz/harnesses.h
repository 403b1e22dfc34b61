// What each fuzz harness does with one input, shared with the unit test that
// replays the inputs the fuzzers once crashed on (tests/data/fuzz/<harness>/).
// An input either loads or is refused with one line saying why; anything else
// (a crash, a sanitizer report, a message over several lines) is a bug.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "art/tiny_font.h"
#include "draw/path.h"
#include "platform/assets.h"
#include "runtime/art/limits.h"
#include "runtime/art/loader.h"
#include "runtime/art/svg_path.h"
#include "runtime/font.h"
#include "runtime/runtime.h"

namespace fuzzwork {

struct Outcome {
  bool loaded = false;
  std::string error;  // why not, when not loaded
};

// An outcome is sound when what failed says why in one line.
inline bool sound(const Outcome& o) {
  return o.loaded || (!o.error.empty() && o.error.find('\n') == std::string::npos);
}

// Art: the input is the manifest, then the class files art/1.json, art/2.json, ...
// each after a NUL byte. Every font file the manifest names reads as a small font
// (loading the real ones for every input would leave little time for the rest).
class ArtInput : public platform::AssetSource {
 public:
  explicit ArtInput(std::string_view input) {
    std::size_t from = 0;
    while (true) {
      const std::size_t nul = input.find('\0', from);
      parts_.emplace_back(
          input.substr(from, nul == std::string_view::npos ? std::string_view::npos : nul - from));
      if (nul == std::string_view::npos) break;
      from = nul + 1;
    }
  }
  std::optional<std::string> read(const std::string& path, std::string* why = nullptr) override {
    if (path == "manifest.json") return parts_[0];
    if (path.rfind("fonts/", 0) == 0) return font_.bytes();
    if (path.rfind("art/", 0) == 0 && path.size() > 9 && path.compare(path.size() - 5, 5, ".json") == 0) {
      const std::string number = path.substr(4, path.size() - 9);
      if (number.find_first_not_of("0123456789") == std::string::npos && number.size() < 6) {
        const std::size_t i = std::stoul(number);
        if (i > 0 && i < parts_.size()) return parts_[i];
      }
    }
    if (why) *why = "file is missing";
    return std::nullopt;
  }
  std::string describe(const std::string& path) const override { return path; }

 private:
  std::vector<std::string> parts_;
  arttest::TinyFont font_;
};

// Loads the art and, when it loads, plays the first class for a few frames.
inline Outcome art(std::string_view input) {
  ArtInput assets(input);
  Outcome o;
  const auto lib = rt::loadArtLibrary(assets, &o.error);
  if (!lib) return o;
  o.loaded = true;
  if (lib->classes.empty()) return o;
  rt::ScriptRegistry scripts;
  rt::Runtime runtime(*lib, scripts);
  if (!runtime.createRoot(lib->classes.begin()->first)) return o;
  for (int i = 0; i < 5; ++i) runtime.stepFrame();
  return o;
}

// SVG path data, as long as the loader lets it be: parsed, flattened, hit.
inline Outcome path(std::string_view input) {
  Outcome o;
  if (input.size() > rt::artlimits::kMaxPathChars) {
    o.error = "too long";
    return o;
  }
  rt::Path p;
  if (!rt::parseSvgPath(input, p, &o.error)) return o;
  o.loaded = true;
  const rt::Rect box = p.bounds();
  std::size_t points = 0;
  for (const auto& poly : p.flatten()) points += poly.size();
  (void)points;
  (void)p.contains(box.centre(), false);
  (void)p.contains({box.x0, box.y1}, true);
  return o;
}

// A font file: loaded, then text laid out and measured with it in every alignment.
inline Outcome font(std::string_view input) {
  Outcome o;
  const auto f = rt::Font::load(std::string(input), &o.error);
  if (!f) return o;
  o.loaded = true;
  const std::string text = "Play AV To\n\xc3\xa9t\xc3\xa9 \xe2\x82\xac 00:05\n\xf0\x9f\x95\xb0 \x80\xff";
  for (const auto align :
       {rt::TextStyle::Align::Left, rt::TextStyle::Align::Center, rt::TextStyle::Align::Right}) {
    rt::TextStyle style;
    style.size = 24;
    style.align = align;
    style.width = 200;
    (void)f->layout(text, style).flatten();
    (void)f->blockHeight(text, style);
  }
  (void)f->measure(text, 1000);
  return o;
}

}  // namespace fuzzwork
