// Pieces of the art loader shared by its files: frame lists, paints, shapes and children.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "runtime/art/json_reader.h"
#include "runtime/art/library.h"

namespace rt::artload {

using artjson::Json;
using artjson::Report;

// What the loader of one class file works on.
struct FileContext {
  const ArtLibrary& lib;  // fonts, and the classes of earlier files
  Report& report;
  std::map<std::string, ClipClass>& added;  // classes of this file so far, anonymous ones too
};

// A frames value: 3, "2-10" or "1,3-5". The result is sorted, with overlapping or
// touching ranges merged ("1,2-4" is one range 1-4); every frame lies in 1..maxFrames.
bool parseFrames(Report& r, const Json& v, const std::string& place, int maxFrames,
                 std::vector<FrameRange>& out);
// "2-10, 15" for messages.
std::string describeFrames(const std::vector<FrameRange>& ranges);

bool parseColor(Report& r, const Json& v, const std::string& place, Color& out);
// A colour string or a gradient object.
bool parsePaint(Report& r, const Json& v, const std::string& place, Paint& out);
bool parseShape(FileContext& ctx, const Json& v, const std::string& place, int classFrames, ShapeDecl& out);
// A text field's style; `value` receives its starting text.
bool parseTextStyle(FileContext& ctx, const Json& v, const std::string& place, TextStyle& out,
                    std::string* value);

// A child of class `parent` (already holding its frame count), the index-th in its list.
bool parseChild(FileContext& ctx, const Json& v, const std::string& place, const ClipClass& parent,
                std::size_t index, ChildDecl& out);

// Name of the anonymous class made for inline `shapes` of a parent's index-th child.
inline std::string anonymousClassName(const std::string& parent, std::size_t index) {
  return parent + "/#" + std::to_string(index);
}

}  // namespace rt::artload
