// A displayed clip: a timeline of numbered frames with labels, children held by
// frames, display properties, input switches and handlers.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "draw/geometry.h"
#include "draw/paint.h"
#include "draw/path.h"
#include "runtime/art/library.h"

namespace rt {

class Runtime;
class Clip;

// A handle that does not keep the clip alive; empty once the clip is destroyed.
using ClipRef = std::weak_ptr<Clip>;
using Handler = std::function<void(Clip& self)>;

// Per-instance state attached by the code to clips of a class (puzzle state and
// the like). It dies with its clip.
class Behavior {
 public:
  virtual ~Behavior() = default;
};

// A text field: the art gives its style, the code sets its text.
struct TextField {
  TextStyle style;
  std::string text;
  // Glyph outlines of `text`, rebuilt when the text changes (a cache).
  mutable Path glyphs;
  mutable bool dirty = true;
};

// Lines drawn by the code at run time (a path grid, say), drawn above the clip's
// own shapes and below its children.
class Graphics {
 public:
  void lineStyle(double width, Color color, double alpha = 1.0);
  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void clear();
  struct Stroke {
    Path path;
    StrokeStyle style;
    double alpha = 1;
  };
  const std::vector<Stroke>& strokes() const { return strokes_; }
  bool empty() const { return strokes_.empty(); }
  // Counts the changes, so the painter can tell that the lines changed.
  std::uint64_t version() const { return version_; }

 private:
  std::vector<Stroke> strokes_;
  std::uint64_t version_ = 0;
  StrokeStyle style_;
  double alpha_ = 1;
  bool pen_ = false;
};

class Clip : public std::enable_shared_from_this<Clip> {
 public:
  Clip(Runtime& rt, const ClipClass& cls, std::string name);
  ~Clip();
  Clip(const Clip&) = delete;
  Clip& operator=(const Clip&) = delete;

  // Identity
  const ClipClass& cls() const { return *cls_; }
  const std::string& className() const { return cls_->name; }
  const std::string& name() const { return name_; }
  Clip* parent() const { return parent_; }
  Runtime& runtime() const { return *rt_; }
  ClipRef ref() { return weak_from_this(); }
  bool destroyed() const { return destroyed_; }
  std::uint64_t id() const { return id_; }
  // Counts the moves of this clip to another index among its siblings (a move
  // changes what it covers and what covers it).
  std::uint64_t restacks() const { return restacks_; }

  // Timeline
  int currentFrame() const { return frame_; }
  int totalFrames() const { return cls_->frames; }
  // The label of the current frame itself, or "" if it has none.
  std::string frameLabel() const;
  // The label of the current frame or of the nearest labelled frame before it.
  std::string currentLabel() const;
  bool isPlaying() const { return playing_; }
  void stop() { playing_ = false; }
  void play() { playing_ = totalFrames() > 1; }
  // Go to a frame and stop there / play on from it. The frame's script runs,
  // also when it is the frame already shown. Unknown labels and frames outside
  // 1..totalFrames are ignored (and logged).
  void gotoAndStop(int frame);
  void gotoAndStop(std::string_view label);
  void gotoAndPlay(int frame);
  void gotoAndPlay(std::string_view label);

  // Children, bottom of the stack first.
  const std::vector<std::shared_ptr<Clip>>& children() const { return children_; }
  int numChildren() const { return static_cast<int>(children_.size()); }
  // Direct child by instance name; nullptr if none.
  Clip* child(std::string_view name) const;
  // Depth-first search in display order through all descendants, matching the
  // instance name or the class name; nullptr if none.
  Clip* find(std::string_view nameOrClass) const;
  int childIndex(const Clip* c) const;  // -1 if not a child
  void setChildIndex(Clip* c, int index);
  // Adds a clip of the named class made by the code (not held by any frame);
  // it stays until removeChild or until this clip is destroyed.
  Clip* addChild(const std::string& cls, const std::string& name);
  void removeChild(Clip* c);

  // Display properties
  bool visible = true;
  double alpha = 1;
  double x = 0, y = 0;
  double scaleX = 1, scaleY = 1;
  int rotation() const { return rotation_; }
  // Whole degrees kept in (-180, 180]: 270 becomes -90, -180 becomes 180.
  void setRotation(double degrees);
  bool buttonMode = false;    // shows as a button (hand cursor)
  bool mouseEnabled = true;   // takes input itself
  bool mouseChildren = true;  // its children take input
  std::optional<Glow> glow;
  // A passing movement of the picture alone (a wiggle, a shudder, a turn): the
  // painter moves the clip's drawing by dx, dy and turns it by `turn` degrees
  // about `pivot` (local coordinates). Hit tests, bounds and the game's logic
  // never see it, so it changes nothing a tap or a check reads
  // (Runtime::nudge drives it).
  struct Nudge {
    double dx = 0, dy = 0, turn = 0;
    Vec2 pivot;
    bool still() const { return dx == 0 && dy == 0 && turn == 0; }
  };
  Nudge nudge;

  Affine localTransform() const { return Affine::placement(x, y, scaleX, scaleY, rotation_); }
  // The local transform the painter draws with: the placement and the nudge.
  Affine drawTransform() const;
  Affine stageTransform() const;  // local -> stage
  Vec2 globalToLocal(Vec2 stagePoint) const;
  // Bounds of what is drawn (visible children included) in stage coordinates.
  Rect stageBounds() const;
  // Bounding-rectangle overlap in stage coordinates.
  bool hitTestObject(const Clip& other) const;
  // Whether the stage point lies over this clip's drawing or a visible child's.
  bool hitTestPoint(Vec2 stagePoint) const;

  // Handlers, keyed by the handler's name: setting a key that is already set
  // has no effect; removing one that is not set changes nothing.
  void onPress(const std::string& key, Handler h);
  void onTap(const std::string& key, Handler h);
  void removePress(const std::string& key);
  void removeTap(const std::string& key);
  bool hasPress(const std::string& key) const;
  bool hasTap(const std::string& key) const;
  bool hasAnyHandler() const { return !press_.empty() || !tap_.empty(); }

  // Text field (nullptr if this clip is not one).
  TextField* textField() { return text_ ? text_.get() : nullptr; }
  const TextField* textField() const { return text_ ? text_.get() : nullptr; }
  std::string text() const { return text_ ? text_->text : std::string(); }
  void setText(const std::string& t);
  // Outlines of the text field's text in local coordinates (empty if none).
  const Path& textGlyphs() const;

  Graphics& graphics() { return graphics_; }
  const Graphics& graphics() const { return graphics_; }

  // Per-instance behaviour object (nullptr if the class has none).
  Behavior* behavior() const { return behavior_.get(); }
  template <class T>
  T* as() const {
    return dynamic_cast<T*>(behavior_.get());
  }

  // The art shapes shown on the current frame.
  template <class F>
  void forEachShape(F&& f) const {
    for (const auto& s : cls_->shapes)
      if (s.onFrame(frame_)) f(s);
  }

 private:
  friend class Runtime;
  struct HandlerEntry {
    std::string key;
    Handler fn;
  };
  void initialize();
  void enterFrame(int frame, bool play);
  Rect localDrawingBounds() const;
  Rect boundsIn(const Affine& m) const;
  void syncChildren(int oldFrame, int newFrame, bool initial);
  void applyKeyframes();
  void destroyTree();
  std::shared_ptr<Clip> makeChild(const ChildDecl& decl, int declIndex, int spanIndex);
  void insertTimelineChild(std::shared_ptr<Clip> c);
  void advance();  // one tick of the frame rate while playing
  bool ownDrawingContains(Vec2 local) const;
  bool subtreeContains(Vec2 stagePoint) const;

  Runtime* rt_;
  const ClipClass* cls_;
  std::string name_;
  std::uint64_t id_;
  Clip* parent_ = nullptr;
  std::vector<std::shared_ptr<Clip>> children_;
  int frame_ = 0;  // 0 until the clip has shown its first frame
  bool playing_ = true;
  bool destroyed_ = false;
  int rotation_ = 0;
  std::uint64_t restacks_ = 0;
  // Which timeline entry made this clip: declaration and span index (-1: made by code).
  int declIndex_ = -1;
  int spanIndex_ = -1;
  std::vector<int> runningScripts_;  // frames whose script is on the stack
  std::uint64_t bornTick_ = 0;
  std::vector<HandlerEntry> press_, tap_;
  std::unique_ptr<TextField> text_;
  Graphics graphics_;
  std::unique_ptr<Behavior> behavior_;
};

}  // namespace rt
