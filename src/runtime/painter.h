// Paints the clip tree through a platform canvas: the whole stage at once, or
// only what changed since the last frame.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "draw/geometry.h"
#include "platform/canvas.h"

namespace rt {

class Runtime;
class Clip;

// Draws the whole stage: the root clip and everything visible inside it.
void paintStage(Runtime& runtime, platform::Canvas& canvas);
// The same, then the clips of a second runtime (a local service provider's
// advertisements and prompt) over it, in the same frame. No overlay: as above.
void paintStage(Runtime& runtime, platform::Canvas& canvas, Runtime* overlay);

// A painter that remembers what each clip drew, so a frame repaints only the
// areas where something changed: a clip's frame, visibility, alpha, place,
// scale, rotation, stacking, glow, text or drawn lines. Each change marks the
// area the clip covered before and the area it covers now; the frame then
// repaints those rectangles (clipped to them) and leaves every other pixel.
// A frame with no change draws nothing at all.
//
// Still subtrees worth it are drawn through cached layers clipped to their own
// bounds: classes marked `cache` always, and any subtree of at least
// kLayerMinDraws draw calls that has not changed for kStillFrames frames (so
// the animated and scripted parts stay live vectors), from the second frame
// since it stood still that repaints at least kLayerPayback of its area:
// recording a layer draws all of it, so a sliver repainted now and then (the
// clock's change over an open close-up) or one repaint of the whole (a room
// entered) is cheaper drawn directly, clipped, than made a layer. A still
// subtree of which kLayerBusy is repainted in two drawn frames in a row
// (something moving over it every frame: the boot loader's hands over its
// face) becomes a layer at once, when recording all of it adds at most what
// that frame repaints. The own drawing of a class
// marked `turns` is a layer recorded once and drawn turned each frame, while
// nothing about it but its rotation and place changes.
class StagePainter {
 public:
  // A subtree becomes a layer after this many frames without a change.
  static constexpr int kStillFrames = 2;
  // ... and when it issues at least this many draw calls.
  static constexpr int kLayerMinDraws = 6;
  // ... and this share of its area is repainted, for the second time.
  static constexpr double kLayerPayback = 0.5;
  // ... or this share of it is repainted in two drawn frames in a row.
  static constexpr double kLayerBusy = 0.1;
  // A clip's own drawing (below its children) becomes a layer of its own when it
  // has this many draw calls or a gradient, and its children keep changing.
  static constexpr int kOwnLayerMinDraws = 4;
  // More damaged rectangles than this are merged into their bounding box.
  static constexpr std::size_t kMaxRects = 12;
  // How many paints a --show-damage outline stays before it is erased.
  static constexpr int kOutlinePaints = 8;

  struct Options {
    bool layers = true;       // cache still subtrees as layers
    bool showDamage = false;  // outline each repainted area
  };
  StagePainter() = default;
  explicit StagePainter(Options options) : options_(options) {}

  // Paints the changes since the last call onto the canvas, which must still
  // hold the last picture. Returns false when nothing changed: nothing was
  // drawn, and the frame need not be shown.
  bool paint(Runtime& runtime, platform::Canvas& canvas);
  // The next paint repaints the whole stage (the canvas lost its picture:
  // resized, exposed, the page's images dropped).
  void invalidate() { full_ = true; }
  // Work for an idle moment: records the cached layers of the root frames next
  // to the one shown (the rooms beside the current one), built from the art
  // alone and kept unseen, so walking there finds them made. Does one frame per
  // call; false when there was nothing left to do. Call it between frames.
  bool prepare(Runtime& runtime, platform::Canvas& canvas);
  // Stage rectangles the last paint repainted (empty when it drew nothing).
  const std::vector<Rect>& damage() const { return damage_; }
  // Draw calls (fills and strokes) the last paint issued.
  int drawCalls() const { return drawCalls_; }
  // Whether outlines of --show-damage are still to be erased.
  bool pending() const { return !outlines_.empty(); }

 private:
  // What a clip drew in the last frame.
  struct Record {
    std::uint64_t own = 0;     // signature of its own drawing
    std::uint64_t tree = 0;    // signature of its subtree
    Rect bounds;               // stage area of its own drawing
    int still = 0;             // frames its subtree has not changed
    int ownStill = 0;          // frames its own drawing has not changed
    int wideRepaints = 0;      // frames that repainted much of its subtree since it stood still
    std::uint64_t layer = 0;   // the key of the layer its subtree was last drawn through
    std::uint64_t busyAt = 0;  // the last drawn frame that repainted kLayerBusy of its subtree
    std::uint64_t seen = 0;    // the paint that last saw it
    // Cached local drawing of the current frame, text and lines.
    const void* cls = nullptr;
    int frame = -1;
    std::uint64_t lines = ~0ULL;
    std::size_t textHash = 0;
    Rect local;
    std::uint64_t shapeSet = 0;
    int ownDraws = 0;
    bool gradient = false;
  };
  // One shown clip of this frame, in painting order.
  struct Node {
    const Clip* clip;
    Affine m;
    double alpha;
    Rect own;   // stage bounds of its own drawing (its glow included)
    Rect tree;  // stage bounds of everything it draws
    std::uint64_t ownSig, treeSig;
    int draws;  // draw calls of the subtree
    int ownDraws;
    std::size_t end;  // index after its last descendant
    bool layer = false, ownLayer = false;
    // A class that turns: its own drawing comes from a turned layer named by
    // what it shows, whatever its rotation.
    std::uint64_t turnSig = 0;
    bool turned = false;
  };
  std::size_t analyse(const Clip& c, const Affine& parent, double parentAlpha, std::uint64_t order);
  struct Sig {
    std::uint64_t sig;
    Rect bounds;
  };
  struct Pending {
    const Clip* clip;
    Affine m;
    double alpha;
    std::uint64_t sig;
    Rect bounds;
  };
  static Sig signatureOf(const Clip& c, const Affine& parent, double parentAlpha, std::uint64_t order,
                         std::vector<Pending>* cached);
  void addDamage(const Rect& r);
  void chooseLayers();
  double damagedArea(const Rect& r) const;
  void mergeDamage(double stageW, double stageH);
  bool touches(const Rect& r) const;
  void paintNode(std::size_t i, platform::Canvas& canvas);
  void drawOwn(const Node& n, platform::Canvas& canvas);
  void drawOutlines(platform::Canvas& canvas);

  Options options_;
  Rect stage_;
  bool full_ = true;
  std::uint64_t paints_ = 0;
  std::uint64_t drawnPaints_ = 0;  // paints that drew something
  std::unordered_map<std::uint64_t, Record> records_;
  std::vector<Node> nodes_;
  std::vector<Rect> damage_;
  std::vector<std::uint64_t> alive_;
  int preparedFor_ = -1;                 // the root frame whose neighbours are prepared
  std::vector<int> toPrepare_;           // root frames still to prepare
  std::vector<std::uint64_t> prepared_;  // their layers' keys
  struct Outline {
    Rect r;
    int left;
  };
  std::vector<Outline> outlines_;
  int drawCalls_ = 0;
};

}  // namespace rt
