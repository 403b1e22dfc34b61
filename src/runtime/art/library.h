// The art library: every clip class's frames, labels, shapes and children, loaded from data.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "draw/paint.h"
#include "draw/path.h"

namespace rt {

class Font;

// Inclusive range of frame numbers (frames count from 1).
struct FrameRange {
  int from = 1, to = 1;
  bool contains(int f) const { return f >= from && f <= to; }
};

// A drawn shape of a class, shown on some of its frames (all when `frames` is empty).
// Static text in the art is converted to glyph outlines at load time, so it is a
// filled path too.
struct ShapeDecl {
  Path path;
  std::optional<Paint> fill;
  std::optional<StrokeStyle> stroke;
  bool evenOdd = false;
  std::vector<FrameRange> frames;
  bool onFrame(int f) const {
    if (frames.empty()) return true;
    for (const auto& r : frames)
      if (r.contains(f)) return true;
    return false;
  }
};

// Style of a text field whose text the code sets (or of static art text).
struct TextStyle {
  enum class Align { Left, Center, Right };
  std::string font = "sans";  // a key of the manifest's fonts
  double size = 16;           // pixel height of the em box
  Color color = Color::rgb(0x000000);
  Align align = Align::Left;
  double width = 0;       // box width used for alignment (0: align at x)
  double lineHeight = 0;  // 0: 1.2 * size
};

// Display properties that a keyframe may set. Missing values keep the clip's.
struct KeyProps {
  std::optional<double> x, y, scaleX, scaleY, rotation, alpha;
  std::optional<bool> visible;
};

struct Keyframe {
  int frame = 1;
  KeyProps props;
  bool tween = true;  // interpolate linearly towards the next keyframe
};

// One contiguous stretch of frames on which a child exists. The same child over
// consecutive frames keeps its identity; separate spans create separate clips.
struct ChildSpan {
  FrameRange range;
  std::vector<Keyframe> keys;  // sorted by frame; keys[0].frame == range.from
};

struct ChildDecl {
  std::string name;               // instance name ("" for anonymous)
  std::string cls;                // class name ("" for a text field)
  std::optional<TextStyle> text;  // set for a text field
  std::string initialText;        // the text a text field starts with
  bool mouseEnabled = true;       // art may make decorations transparent to taps
  std::vector<ChildSpan> spans;
};

struct ClipClass {
  std::string name;
  std::string sourceFile;  // for error messages
  int frames = 1;
  std::map<std::string, int> labels;       // label -> frame
  std::map<int, std::string> frameLabels;  // frame -> label
  std::set<int> stops;                     // frames on which the timeline stops by itself
  std::vector<ShapeDecl> shapes;
  std::vector<ChildDecl> children;  // in stacking order, bottom first
  std::optional<Rect> hitArea;      // local rectangle that takes taps instead of the shapes
  // Drawn once into an image and reused while nothing in it changes (for
  // heavy pictures that stay still, like the room backgrounds).
  bool cache = false;
  // Its own drawing is drawn once into an image that is reused turned while
  // only the clip's rotation changes (a spinning wheel): the image is smoothed
  // when turned, so its edge pixels differ a little from the vectors.
  bool turns = false;

  std::optional<int> frameOf(const std::string& label) const {
    auto it = labels.find(label);
    if (it == labels.end()) return std::nullopt;
    return it->second;
  }
};

struct SoundAsset {
  std::string name;
  std::string file;  // relative to the asset root
};

struct ArtLibrary {
  int stageWidth = 800;
  int stageHeight = 480;
  Color background = Color::rgb(0x000000);
  std::map<std::string, ClipClass> classes;
  std::map<std::string, std::shared_ptr<Font>> fonts;
  std::map<std::string, SoundAsset> sounds;

  const ClipClass* find(const std::string& name) const {
    auto it = classes.find(name);
    return it == classes.end() ? nullptr : &it->second;
  }
  const Font* font(const std::string& key) const;
};

}  // namespace rt
