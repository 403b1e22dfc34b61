// The stage painter repaints only what changed: a moved clip's old and new
// areas and nothing else, nothing at all while nothing changes, and a picture
// built from partial repaints equals a full repaint pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/headless_host.h"
#include "backends/native/cairo_canvas.h"
#include "render/recording_canvas.h"
#include "runtime/painter.h"
#include "runtime/runtime.h"
#include "support/art_builder.h"

namespace {

using rendertest::RecordingCanvas;

// A recording canvas that also keeps the damaged rectangles of partial frames.
class DamageCanvas : public RecordingCanvas {
 public:
  // Goes through beginFrame so that partial frames are recorded and counted like full ones. A full
  // frame does not touch rects, which then still holds the damage of an earlier partial frame.
  void beginPartialFrame(int w, int h, rt::Color bg, const std::vector<rt::Rect>& damage) override {
    beginFrame(w, h, bg);
    rects = damage;
  }
  std::vector<rt::Rect> rects;
};

// One rectangle has to contain r whole, edges included; two that cover it only together do not
// count.
bool covers(const std::vector<rt::Rect>& rects, const rt::Rect& r) {
  for (const auto& d : rects)
    if (d.x0 <= r.x0 && d.y0 <= r.y0 && d.x1 >= r.x1 && d.y1 >= r.y1) return true;
  return false;
}

// An overlap with any part of r is enough, which makes the negated form the strict one: no
// repainted area reaches r.
bool touchesAny(const std::vector<rt::Rect>& rects, const rt::Rect& r) {
  for (const auto& d : rects)
    if (d.intersects(r)) return true;
  return false;
}

struct Damage : ::testing::Test {
  // The library and the registry are declared before the runtime built on them, so they are
  // destroyed after it.
  rt::ArtLibrary lib;
  rt::ScriptRegistry scripts;
  std::unique_ptr<rt::Runtime> r;
  DamageCanvas canvas;
  // The first flag turns off layers made on the fly, so draws lists the shapes themselves; the
  // second turns off the damage outlines, which would add strokes to that list.
  rt::StagePainter painter{rt::StagePainter::Options{false, false}};
  void SetUp() override {
    // root is used again after Box has been added, so the references addClass returns must survive
    // later additions. The two boxes stand far apart, which keeps the damage of one from reaching
    // the other.
    auto& root = testart::addClass(lib, "Root", 1);
    auto& box = testart::addClass(lib, "Box", 1);
    testart::addRect(box, 0, 0, 40, 40);
    testart::addChild(root, "still", "Box", 1, 1, 600, 300);
    testart::addChild(root, "mover", "Box", 1, 1, 100, 100);
    r = std::make_unique<rt::Runtime>(lib, scripts);
    r->createRoot("Root");
  }
  rt::Clip& mover() { return *r->root()->child("mover"); }
};

// A passing movement of a picture (the wiggle of a tap that did nothing)
// repaints where the picture goes and comes back, while the clip's place, its
// bounds and what a tap hits stay as they are; at its end the picture is back
// and one more repaint puts it there.
TEST_F(Damage, ANudgeMovesOnlyThePictureAndEndsWhereItBegan) {
  ASSERT_TRUE(painter.paint(*r, canvas));
  r->nudge(mover(), 100, [](double) {
    rt::Clip::Nudge n;
    n.dx = 30;
    return n;
  });
  EXPECT_TRUE(r->nudging(mover()));
  EXPECT_EQ(r->nextWakeUs(), rt::Runtime::tickTimeUs(r->tickCount() + 1));  // it wants the next frames
  ASSERT_TRUE(painter.paint(*r, canvas));
  EXPECT_TRUE(covers(canvas.rects, rt::Rect{130, 100, 170, 140})) << "where the picture is";
  EXPECT_FALSE(touchesAny(canvas.rects, rt::Rect{600, 300, 640, 340})) << "the still clip";
  EXPECT_EQ(mover().x, 100);
  EXPECT_EQ(mover().stageBounds().x0, 100);
  EXPECT_EQ(r->hitTarget({105, 120}), &mover());  // taps still find it where it stands
  EXPECT_EQ(r->hitTarget({165, 120}), nullptr);
  EXPECT_EQ(r->armedCount(), 0u);  // no timer, no tween

  r->advanceMs(150);
  EXPECT_FALSE(r->nudging(mover()));
  EXPECT_TRUE(mover().nudge.still());
  ASSERT_TRUE(painter.paint(*r, canvas));
  EXPECT_TRUE(covers(canvas.rects, rt::Rect{130, 100, 170, 140})) << "the picture's last place";
  EXPECT_FALSE(painter.paint(*r, canvas));  // and then nothing
}

TEST_F(Damage, AMovedClipRepaintsItsOldAndNewAreaAndNothingElse) {
  ASSERT_TRUE(painter.paint(*r, canvas));  // the first frame paints everything
  EXPECT_EQ(canvas.draws.size(), 2u);

  mover().x = 200;
  ASSERT_TRUE(painter.paint(*r, canvas));
  EXPECT_TRUE(covers(canvas.rects, rt::Rect{100, 100, 140, 140})) << "the old place";
  EXPECT_TRUE(covers(canvas.rects, rt::Rect{200, 100, 240, 140})) << "the new place";
  EXPECT_FALSE(touchesAny(canvas.rects, rt::Rect{600, 300, 640, 340})) << "the still clip";
  // The limit allows each 40 by 40 box a margin of 4 on every side, 4608 in all. A single
  // rectangle around both places would be at least 140 by 40, or 5600, and fail.
  double area = 0;
  for (const auto& d : canvas.rects) area += d.width() * d.height();
  EXPECT_LT(area, 2 * 48 * 48);        // the two boxes and their edges, no more
  ASSERT_EQ(canvas.draws.size(), 1u);  // only the mover is drawn again
  EXPECT_DOUBLE_EQ(canvas.draws[0].transform.tx, 200);
}

TEST_F(Damage, EveryKindOfChangeMarksTheClip) {
  struct Change {
    const char* what;
    std::function<void(rt::Clip&)> apply;
  };
  // The changes pile up on the same clip and are never undone, so the order counts: "shown again"
  // is a change only because "hidden" came before it. The last entry works because mover was added
  // after still and so starts above it.
  const Change changes[] = {
      {"hidden", [](rt::Clip& c) { c.visible = false; }},
      {"shown again", [](rt::Clip& c) { c.visible = true; }},
      {"faded", [](rt::Clip& c) { c.alpha = 0.5; }},
      {"turned", [](rt::Clip& c) { c.setRotation(30); }},
      {"scaled", [](rt::Clip& c) { c.scaleX = 2; }},
      {"lines drawn", [](rt::Clip& c) { c.graphics().lineTo(10, 10); }},
      {"glowing", [](rt::Clip& c) { c.glow = rt::Glow{}; }},
      {"moved under its sibling", [](rt::Clip& c) { c.parent()->setChildIndex(&c, 0); }},
  };
  painter.paint(*r, canvas);
  for (const Change& c : changes) {
    c.apply(mover());
    EXPECT_TRUE(painter.paint(*r, canvas)) << c.what;
    EXPECT_TRUE(touchesAny(canvas.rects, rt::Rect{110, 110, 130, 130})) << c.what;
    EXPECT_FALSE(touchesAny(canvas.rects, rt::Rect{600, 300, 640, 340})) << c.what;
    // A paint has to use up the change it shows; otherwise an idle stage would be repainted on
    // every tick.
    EXPECT_FALSE(painter.paint(*r, canvas)) << c.what << ": nothing more changed";
  }
}

TEST_F(Damage, NothingMovingDrawsNothingForManyTicks) {
  painter.paint(*r, canvas);
  // Comparing this count later shows that an idle paint does not even open a frame, which is more
  // than drawing nothing into one.
  const int begins = canvas.begins;
  for (int i = 0; i < 300; ++i) {
    r->stepFrame();
    EXPECT_FALSE(painter.paint(*r, canvas));
  }
  EXPECT_EQ(canvas.begins, begins);
  EXPECT_EQ(painter.drawCalls(), 0);
  // Forgetting the picture (a resized window) repaints all of it.
  painter.invalidate();
  EXPECT_TRUE(painter.paint(*r, canvas));
  EXPECT_EQ(canvas.draws.size(), 2u);
}

TEST_F(Damage, ShowDamageOutlinesARepaintAndErasesTheOutlineLater) {
  rt::StagePainter outlining{rt::StagePainter::Options{false, true}};
  outlining.paint(*r, canvas);
  // Counts the outlines in the last recorded frame. The boxes are plain filled shapes, so a
  // magenta stroke can only come from the painter.
  auto magenta = [&] {
    return std::count_if(canvas.draws.begin(), canvas.draws.end(), [](const rendertest::Draw& d) {
      return d.kind == rendertest::Draw::Kind::Stroke && rendertest::hexOf(d.color) == 0xff00ff;
    });
  };
  // Runs out the life of whatever the first, full paint outlined, so that the count of erasing
  // repaints below starts from a settled painter.
  for (int i = 0; i < rt::StagePainter::kOutlinePaints; ++i)
    outlining.paint(*r, canvas);  // the first outline goes
  EXPECT_FALSE(outlining.pending());
  mover().y += 30;
  ASSERT_TRUE(outlining.paint(*r, canvas));
  EXPECT_GE(magenta(), 1);
  // Still pending although nothing moves any more, because the outline on the canvas has yet to be
  // painted over.
  EXPECT_TRUE(outlining.pending());
  int erased = 0;
  // Of these paints just one repaints, when the outline's time is up; the others return false. If
  // erasing drew an outline of its own, the painter would never come to rest.
  for (int i = 0; i < rt::StagePainter::kOutlinePaints; ++i)
    if (outlining.paint(*r, canvas)) {
      ++erased;
      EXPECT_EQ(magenta(), 0) << "erasing draws no new outline";
    }
  EXPECT_EQ(erased, 1);
  EXPECT_FALSE(outlining.pending());
  EXPECT_FALSE(outlining.paint(*r, canvas));
}

TEST(DamageAhead, TheLayersOfTheNextRootFrameAreMadeUnseenAndUsedOnArrival) {
  rt::ArtLibrary lib;
  rt::ScriptRegistry scripts;
  auto& root = testart::addClass(lib, "Root", 2);
  // Both frames stop, so the root rests on frame 1 until the test moves it, and frame 2 is the one
  // to make ready.
  root.stops = {1, 2};
  auto& room = testart::addClass(lib, "Room", 1);
  room.cache = true;
  // Eight bars, 40 wide and 60 apart. With the room placed at (5, 5) the first covers x 15 to 55,
  // so the pixel watched at (30, 100) would change if the layer were shown too early.
  for (int k = 0; k < 8; ++k) testart::addRect(room, 10 + 60 * k, 50, 40, 300);
  testart::addChild(root, "room", "Room", 2, 2, 5, 5);
  rt::Runtime r(lib, scripts);
  r.createRoot("Root");
  native::CairoCanvas canvas(800, 480);
  rt::StagePainter painter;
  ASSERT_TRUE(painter.paint(r, canvas));
  const std::uint32_t before = canvas.pixel(30, 100);
  EXPECT_TRUE(painter.prepare(r, canvas));
  EXPECT_EQ(canvas.layerCount(), 1u);
  EXPECT_EQ(canvas.pixel(30, 100), before) << "made ahead, not shown";
  EXPECT_FALSE(painter.prepare(r, canvas)) << "once is enough";
  // An idle paint must not throw away a layer that no visible clip uses yet.
  EXPECT_FALSE(painter.paint(r, canvas));
  EXPECT_EQ(canvas.layerCount(), 1u) << "kept while waiting";

  r.root()->gotoAndStop(2);
  ASSERT_TRUE(painter.paint(r, canvas));
  // The paint above did change the canvas, yet no shape was drawn for it: putting a finished layer
  // on the canvas does not count as a draw call.
  EXPECT_EQ(painter.drawCalls(), 0) << "the room came from the layer made ahead";
  native::CairoCanvas fresh(800, 480);
  rt::paintStage(r, fresh);
  for (int x = 0; x < 800; x += 7)
    for (int y = 0; y < 480; y += 7) ASSERT_EQ(canvas.pixel(x, y), fresh.pixel(x, y)) << x << "," << y;
}

// A still panel under a small clip that moves: the slivers it repaints draw
// the panel directly, clipped, and make no layer of it (recording one draws
// all of it); the second wide repaint over it makes it one.
TEST(DamageLayers, AStillSubtreeBecomesALayerOnlyWhenMuchOfItRepaintsTwice) {
  rt::ArtLibrary lib;
  rt::ScriptRegistry scripts;
  auto& root = testart::addClass(lib, "Root", 1);
  auto& panel = testart::addClass(lib, "Panel", 1);
  for (int k = 0; k < 8; ++k) testart::addRect(panel, 10 + 60 * k, 50, 40, 300);
  auto& box = testart::addClass(lib, "Box", 1);
  testart::addRect(box, 0, 0, 20, 20);
  testart::addChild(root, "panel", "Panel", 1, 1, 0, 0);
  testart::addChild(root, "mover", "Box", 1, 1, 100, 100);
  rt::Runtime r(lib, scripts);
  r.createRoot("Root");
  rt::Clip& mover = *r.root()->child("mover");
  native::CairoCanvas canvas(800, 480);
  rt::StagePainter painter;
  // Compares with a picture painted from scratch, on every fifth pixel each way. The match can be
  // exact because the canvas has the stage's size and the shapes keep to whole pixels, leaving no
  // blended edges.
  auto samePicture = [&] {
    native::CairoCanvas fresh(800, 480);
    rt::paintStage(r, fresh);
    for (int x = 0; x < 800; x += 5)
      for (int y = 0; y < 480; y += 5)
        if (canvas.pixel(x, y) != fresh.pixel(x, y)) return false;
    return true;
  };
  ASSERT_TRUE(painter.paint(r, canvas));
  // The mover goes from x 100 to 190 in steps of 3, so each repaint uncovers and covers only a
  // small strip of the panel.
  for (int i = 0; i < 30; ++i) {
    mover.x += 3;
    ASSERT_TRUE(painter.paint(r, canvas));
  }
  EXPECT_EQ(canvas.layerCount(), 0u) << "slivers make no layer";
  EXPECT_TRUE(samePicture());

  struct Step {
    const char* what;
    double scale;
    std::size_t layers;
  };
  // The steps build on each other. At scale 20 the mover covers 400 by 400 of the stage. Going
  // back to scale 1 has to repaint that whole old area, which is the second wide repaint although
  // the mover is small again. Only the third step repaints a sliver.
  const Step steps[] = {
      {"the first wide repaint draws the panel directly", 20, 0},
      {"the second makes it a layer", 1, 1},
      {"a sliver then draws from the layer", 1, 1},
  };
  for (const Step& s : steps) {
    mover.scaleX = mover.scaleY = s.scale;
    mover.x += 3;
    ASSERT_TRUE(painter.paint(r, canvas)) << s.what;
    EXPECT_EQ(canvas.layerCount(), s.layers) << s.what;
    EXPECT_TRUE(samePicture()) << s.what;
  }
}

// Something moving over a still subtree in every drawn frame (the boot
// loader's hands over its face, while its gears turn elsewhere): a small
// subtree of which a good share is repainted twice in a row becomes a layer
// then, as recording it adds no more than the frame repaints anyway; a big one
// under the same mover stays vectors, drawn clipped, and so does one under slivers.
TEST(DamageLayers, AStillSubtreeUnderSomethingBusyBecomesALayerWhenThatIsCheap) {
  struct Case {
    const char* what;
    double panelW, panelH;  // the still panel's size (eight strips)
    double moverW, moverH;  // the box that moves one step each frame
    std::size_t layers;     // layers after a few frames
  };
  const Case cases[] = {
      {"a small face under a hand becomes a layer", 120, 120, 40, 60, 1},
      {"a view of most of the stage under the same hand stays vectors", 760, 440, 40, 60, 0},
      {"a small face under a sliver stays vectors", 120, 120, 3, 3, 0},
  };
  for (const Case& c : cases) {
    rt::ArtLibrary lib;
    rt::ScriptRegistry scripts;
    auto& root = testart::addClass(lib, "Root", 1);
    auto& panel = testart::addClass(lib, "Panel", 1);
    for (int k = 0; k < 8; ++k) testart::addRect(panel, c.panelW / 8 * k, 0, c.panelW / 10, c.panelH);
    auto& box = testart::addClass(lib, "Box", 1);
    testart::addRect(box, 0, 0, c.moverW, c.moverH);
    testart::addChild(root, "panel", "Panel", 1, 1, 20, 20);
    testart::addChild(root, "mover", "Box", 1, 1, 40, 40);
    auto& gear = testart::addClass(lib, "Gear", 1);
    testart::addRect(gear, 0, 0, 100, 100);
    testart::addChild(root, "gear", "Gear", 1, 1, 600, 300);
    rt::Runtime r(lib, scripts);
    r.createRoot("Root");
    rt::Clip& mover = *r.root()->child("mover");
    rt::Clip& turning = *r.root()->child("gear");
    native::CairoCanvas canvas(800, 480);
    rt::StagePainter painter;
    ASSERT_TRUE(painter.paint(r, canvas)) << c.what;
    for (int i = 0; i < 6; ++i) {
      mover.x += 2;
      turning.y += 2;
      ASSERT_TRUE(painter.paint(r, canvas)) << c.what;
    }
    EXPECT_EQ(canvas.layerCount(), c.layers) << c.what;
    native::CairoCanvas fresh(800, 480);
    rt::paintStage(r, fresh);
    for (int x = 0; x < 800; x += 3)
      for (int y = 0; y < 480; y += 3)
        ASSERT_EQ(canvas.pixel(x, y), fresh.pixel(x, y)) << c.what << " " << x << "," << y;
  }
}

TEST(DamageGame, PartialRepaintsEqualAFullRepaintPixelForPixel) {
  std::string error;
  auto host = app::HeadlessHost::create(CLOCKMAKER_ASSET_DIR, std::nullopt, &error);
  ASSERT_TRUE(host) << error;
  rt::Runtime& rt = host->runtime();
  // Without layers made on the fly (the art's cached classes are layers from
  // their first frame), and with them.
  native::CairoCanvas plain(1280, 720), layered(1280, 720);
  rt::StagePainter plainPainter{rt::StagePainter::Options{false, false}};
  rt::StagePainter layeredPainter;
  int partial = 0;
  // Both painters look at the same state after each step, and the plain one decides whether the
  // tick is painted, so the two canvases follow the same changes. Idle ticks go to preparing
  // layers instead.
  auto run = [&](int ticks) {
    for (int i = 0; i < ticks; ++i) {
      rt.stepFrame();
      if (!plainPainter.paint(rt, plain)) {
        layeredPainter.prepare(rt, layered);  // the rooms beside are made ahead
        continue;
      }
      layeredPainter.paint(rt, layered);
      double area = 0;
      for (const auto& d : plainPainter.damage()) area += d.width() * d.height();
      // Damage is in stage units, so the limit is 90 percent of 384000, or 345600; anything larger
      // counts as a full repaint.
      if (area < 800.0 * 480 * 0.9) ++partial;
    }
  };
  // The boot loader's animation, then the rooms in turn and a stay in each.
  run(10);
  // No paint is asked for during these five seconds, so the first one after them has to catch up
  // with all their changes at once.
  rt.advanceMs(5000);
  run(60);
  // Room 6 comes twice, so a room is also entered again after others have been painted over it.
  for (int room : {4, 5, 6, 7, 10, 6}) {
    rt.root()->gotoAndStop(room);
    run(40);
  }
  EXPECT_GT(partial, 20) << "frames that repainted only part of the stage";

  native::CairoCanvas full(1280, 720);
  // The painter remembers what it put on the other canvas, so it has to forget that before it can
  // fill an empty one. No tick runs in between, so all four pictures show the same moment.
  plainPainter.invalidate();
  ASSERT_TRUE(plainPainter.paint(rt, full));
  native::CairoCanvas fresh(1280, 720);
  rt::paintStage(rt, fresh);
  int differ = 0, far = 0;
  for (int y = 0; y < 720; ++y)
    for (int x = 0; x < 1280; ++x) {
      if (plain.pixel(x, y) != full.pixel(x, y)) ++differ;
      const std::uint32_t a = layered.pixel(x, y), b = fresh.pixel(x, y);
      for (int shift = 0; shift < 32; shift += 8) {
        // Converted to int before subtracting, since an unsigned difference below zero would wrap
        // round to a huge number.
        const int d = static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff);
        if (d > 2 || d < -2) ++far;
      }
    }
  EXPECT_EQ(differ, 0) << "pixels that differ from a full repaint";
  // Layers made on the fly blend their edges in two steps: a rounding apart, no more.
  EXPECT_EQ(far, 0) << "channels more than 2 apart from a full repaint";
}

}  // namespace
