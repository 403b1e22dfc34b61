// Loading a small art library: manifest, class files, shapes, children, keys and text.
#include "runtime/art/loader.h"

#include <gtest/gtest.h>

#include "art/memory_assets.h"
#include "runtime/font.h"

namespace {

using rt::ChildDecl;
using rt::ClipClass;
using rt::FrameRange;

// Each path under "art" and "fonts" has to be a key in the fixture's file map, spelled the same
// way. The sound path has no entry there and the load still succeeds.
constexpr const char* kManifest = R"({
  "$comment": "a small game",
  "stage": {"width": 640, "height": 360, "background": "#102030"},
  "fonts": {"sans": "fonts/DejaVuSans.ttf"},
  "art": ["art/shell.json", "art/parts.json"],
  "sounds": {"Button": "sounds/button.ogg"}
})";

// The tests pick shapes and children by index, so new entries belong at the end of each list. A
// child's index can also end up in a class name: the inline shapes at index 1 become "Shell/#1".
// Shell refers to Button, which is defined in the file that the manifest lists after this one.
constexpr const char* kShell = R"({
  "classes": {
    "Shell": {
      "$comment": "the title screen",
      "frames": 12,
      "labels": {"intro": 1, "menu": 5, "end": 12},
      "stops": [1, "5-6", "10,12"],
      "hitArea": [0, 0, 640, 360],
      "shapes": [
        {"rect": [0, 0, 640, 360], "fill": "#000"},
        {"rect": [10, 10, 100, 40], "r": 8, "fill": {"linear": [0, 0, 0, 40], "stops": [[0, "#fff"], [1, "#0000"]]},
         "stroke": {"color": "#f00", "width": 2, "cap": "butt", "join": "bevel"}, "alpha": 0.5, "frames": "2-4"},
        {"circle": [50, 50, 10], "fill": {"radial": [50, 50, 10], "stops": [[0, "#ff0"]]}, "evenOdd": true},
        {"text": "Play", "x": 100, "y": 200, "size": 24, "align": "center", "width": 200}
      ],
      "children": [
        {"name": "play_btn", "class": "Button", "frames": "2-4,7", "x": 400, "y": 300, "alpha": 0.8,
         "keys": [{"frame": 4, "y": 250, "rotation": 45}, {"frame": 2, "x": 410, "tween": false},
                  {"frame": 7, "visible": false}]},
        {"shapes": [{"ellipse": [0, 0, 5, 3], "fill": "#0f0"}], "mouse": false, "frames": 3},
        {"name": "timer_txt", "text": {"size": 20, "font": "sans", "color": "#fff", "align": "right",
         "width": 120, "value": "00:00"}, "x": 5, "rotation": 90},
        {"class": "Button", "frames": "1,2-3,3-5", "scaleX": 2}
      ]
    }
  }
})";

constexpr const char* kParts = R"({
  "classes": {
    "Button": {"frames": 3, "stops": "all",
               "shapes": [{"polygon": [0, 0, 10, 0, 5, 8], "fill": "#abc"},
                          {"line": [0, 0, 5, 5, 10, 0], "stroke": {"width": 3}},
                          {"path": "M0 0h10v10h-10z", "fill": "#123", "frames": 2}]}
  }
})";

// Every test gets a freshly loaded library, so nothing a test does to it can reach another one.
class LoaderTest : public testing::Test {
 protected:
  void SetUp() override {
    assets.files["manifest.json"] = kManifest;
    assets.files["art/shell.json"] = kShell;
    assets.files["art/parts.json"] = kParts;
    // The font is read from the machine's own font directory, so DejaVu Sans has to be installed
    // there. A missing file gives an empty string here, not an error.
    assets.files["fonts/DejaVuSans.ttf"] = arttest::readFileBytes(arttest::kDejaVuSans);
    auto loaded = rt::loadArtLibrary(assets, &err);
    // A fatal failure in SetUp keeps the test body from running, so the tests can dereference
    // shell and button without checking them again.
    ASSERT_TRUE(loaded) << err;
    lib = std::move(*loaded);
    // Looked up after the move, in the library that lives as long as the test.
    shell = lib.find("Shell");
    ASSERT_NE(shell, nullptr);
    button = lib.find("Button");
    ASSERT_NE(button, nullptr);
  }
  arttest::MemoryAssets assets;
  std::string err;
  rt::ArtLibrary lib;
  const ClipClass* shell = nullptr;
  const ClipClass* button = nullptr;
};

TEST_F(LoaderTest, ManifestGivesStageFontsAndSounds) {
  EXPECT_EQ(lib.stageWidth, 640);
  EXPECT_EQ(lib.stageHeight, 360);
  // The last two digits of "#102030" are the blue byte: 0x30 is 48, and 48 / 255 is about 0.188.
  EXPECT_DOUBLE_EQ(lib.background.b, 0x30 / 255.0);
  EXPECT_NE(lib.font("sans"), nullptr);
  EXPECT_EQ(lib.font("serif"), nullptr);
  ASSERT_EQ(lib.sounds.count("Button"), 1u);
  EXPECT_EQ(lib.sounds.at("Button").file, "sounds/button.ogg");
  // The "assets/" in front matches what MemoryAssets::describe adds; the manifest names only the
  // relative path.
  EXPECT_EQ(shell->sourceFile, "assets/art/shell.json");
  EXPECT_EQ(button->sourceFile, "assets/art/parts.json");
}

TEST_F(LoaderTest, FramesLabelsStopsAndHitArea) {
  EXPECT_EQ(shell->frames, 12);
  EXPECT_EQ(shell->frameOf("menu"), 5);
  EXPECT_EQ(shell->frameOf("missing"), std::nullopt);
  // frameLabels runs the other way from frameOf: from the frame number to its label.
  EXPECT_EQ(shell->frameLabels.at(12), "end");
  EXPECT_EQ(shell->frameLabels.size(), 3u);
  // Numbers, ranges and comma lists can be mixed: 1 stays 1, "5-6" gives 5 and 6, and "10,12"
  // gives those two frames without 11.
  EXPECT_EQ(shell->stops, (std::set<int>{1, 5, 6, 10, 12}));
  // "all" is expanded to each of the class's 3 frames.
  EXPECT_EQ(button->stops, (std::set<int>{1, 2, 3}));
  ASSERT_TRUE(shell->hitArea);
  EXPECT_DOUBLE_EQ(shell->hitArea->x1, 640);
  EXPECT_FALSE(button->hitArea);
}

TEST_F(LoaderTest, ShapesKeepTheirPaintsFramesAndFillRule) {
  ASSERT_EQ(shell->shapes.size(), 4u);
  const auto& rounded = shell->shapes[1];
  ASSERT_TRUE(rounded.fill && rounded.stroke);
  EXPECT_EQ(rounded.fill->kind, rt::Paint::Kind::Linear);
  ASSERT_EQ(rounded.fill->stops.size(), 2u);
  // The shape's alpha is multiplied into every colour it uses.
  EXPECT_DOUBLE_EQ(rounded.fill->stops[0].color.a, 0.5);
  // The colour "#0000" has alpha 0, and 0 * 0.5 is still 0; the stop before it goes from 1 to 0.5.
  EXPECT_DOUBLE_EQ(rounded.fill->stops[1].color.a, 0);
  EXPECT_DOUBLE_EQ(rounded.stroke->paint.color.a, 0.5);
  EXPECT_DOUBLE_EQ(rounded.stroke->paint.color.r, 1);
  EXPECT_EQ(rounded.stroke->cap, rt::StrokeStyle::Cap::Butt);
  EXPECT_EQ(rounded.stroke->join, rt::StrokeStyle::Join::Bevel);
  EXPECT_FALSE(rounded.onFrame(1));
  EXPECT_TRUE(rounded.onFrame(3));
  // The corner arc has radius 8 around (18, 18). The point (11, 11) is about 9.9 away from that
  // centre, so it falls outside although it is within the plain rectangle.
  EXPECT_FALSE(rounded.path.contains({11, 11})) << "rounded corner";
  EXPECT_TRUE(rounded.path.contains({60, 30}));

  const auto& dot = shell->shapes[2];
  EXPECT_TRUE(dot.evenOdd);
  ASSERT_TRUE(dot.fill);
  EXPECT_EQ(dot.fill->kind, rt::Paint::Kind::Radial);
  EXPECT_DOUBLE_EQ(dot.fill->radius, 10);
  // A shape without "frames" is shown throughout, up to the last of Shell's 12 frames.
  EXPECT_TRUE(dot.onFrame(12));

  const auto& parts = button->shapes;
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_TRUE(parts[0].path.contains({5, 2}));
  // A shape that names no fill gets none, unlike static text, which falls back to black.
  EXPECT_FALSE(parts[1].fill);
  ASSERT_TRUE(parts[1].stroke);
  EXPECT_DOUBLE_EQ(parts[1].stroke->width, 3);
  EXPECT_EQ(parts[1].path.cmds().back().op, rt::PathCmd::Op::Line) << "a line stays open";
  EXPECT_EQ(parts[2].frames.size(), 1u);
  EXPECT_TRUE(parts[2].path.contains({5, 5}));
}

TEST_F(LoaderTest, StaticTextBecomesBlackGlyphsInItsBox) {
  const auto& text = shell->shapes[3];
  ASSERT_TRUE(text.fill);
  EXPECT_FALSE(text.stroke);
  EXPECT_DOUBLE_EQ(text.fill->color.r, 0);
  EXPECT_DOUBLE_EQ(text.fill->color.a, 1);
  const rt::Rect b = text.path.bounds();
  ASSERT_FALSE(b.empty());
  // Centred in the 200 wide box that starts at x = 100, below its top at y = 200.
  EXPECT_NEAR(b.centre().x, 200, 3);
  EXPECT_GT(b.y0, 200);
  // One line of 24 units at 1.2 line height ends at 228.8, and the descender of the "y" has to fit
  // above that.
  EXPECT_LT(b.y1, 200 + 24 * 1.2);
}

TEST_F(LoaderTest, ChildSpansStartWithThePlacementAndHoldSortedKeys) {
  ASSERT_EQ(shell->children.size(), 4u);
  const ChildDecl& btn = shell->children[0];
  EXPECT_EQ(btn.name, "play_btn");
  EXPECT_EQ(btn.cls, "Button");
  EXPECT_TRUE(btn.mouseEnabled);
  // "2-4,7" leaves out frames 5 and 6, and that gap splits the child into two lives.
  ASSERT_EQ(btn.spans.size(), 2u);
  EXPECT_EQ(btn.spans[0].range.from, 2);
  EXPECT_EQ(btn.spans[0].range.to, 4);
  EXPECT_EQ(btn.spans[1].range.from, 7);
  EXPECT_EQ(btn.spans[1].range.to, 7);

  const auto& keys = btn.spans[0].keys;
  // The data lists the keys for frames 4, 2 and 7 in that order. Each goes to the span that
  // contains its frame, so this one holds 2 and 4, sorted, and 7 goes to the other.
  ASSERT_EQ(keys.size(), 2u);
  // The key on the span's first frame refines the placement (x) and keeps the rest of it.
  EXPECT_EQ(keys[0].frame, 2);
  EXPECT_EQ(keys[0].props.x, 410);
  EXPECT_EQ(keys[0].props.y, 300);
  EXPECT_EQ(keys[0].props.alpha, 0.8);
  EXPECT_FALSE(keys[0].tween);
  // A property only a later key gives starts from its default; one no key gives stays unset.
  EXPECT_EQ(keys[0].props.rotation, 0);
  EXPECT_FALSE(keys[0].props.scaleX.has_value());
  EXPECT_FALSE(keys[0].props.visible.has_value());
  EXPECT_EQ(keys[1].frame, 4);
  EXPECT_EQ(keys[1].props.y, 250);
  EXPECT_EQ(keys[1].props.rotation, 45);
  // Unset means that this key says nothing about x; the 410 of the key before it is not copied
  // forward.
  EXPECT_FALSE(keys[1].props.x.has_value());
  // Tweening is on unless a key turns it off, as the one on frame 2 does.
  EXPECT_TRUE(keys[1].tween);

  // The second life starts from the placement again.
  const auto& second = btn.spans[1].keys;
  // The key on frame 7 is the span's first frame, so it merges with the placement into a single
  // key.
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].props.x, 400);
  EXPECT_EQ(second[0].props.visible, false);
  // Rotation gets a starting value only in the span where a key uses it, which is the first one.
  EXPECT_FALSE(second[0].props.rotation.has_value());
}

TEST_F(LoaderTest, InlineShapesBecomeAnAnonymousClass) {
  const ChildDecl& deco = shell->children[1];
  EXPECT_EQ(deco.name, "");
  // The name is made of the owning class, "/#" and the child's index counted from 0.
  EXPECT_EQ(deco.cls, "Shell/#1");
  EXPECT_FALSE(deco.mouseEnabled);
  ASSERT_EQ(deco.spans.size(), 1u);
  EXPECT_EQ(deco.spans[0].range.from, 3);
  EXPECT_EQ(deco.spans[0].range.to, 3);
  const ClipClass* anon = lib.find("Shell/#1");
  ASSERT_NE(anon, nullptr);
  EXPECT_EQ(anon->frames, 1);
  ASSERT_EQ(anon->shapes.size(), 1u);
  EXPECT_TRUE(anon->shapes[0].path.contains({4, 0}));
  EXPECT_TRUE(anon->shapes[0].path.contains({0, 2.9}));
  // With radii 5 and 3, (4.5, 2.5) gives 0.81 + 0.69, which is above 1: outside the ellipse,
  // though inside its bounding box.
  EXPECT_FALSE(anon->shapes[0].path.contains({4.5, 2.5}));
}

TEST_F(LoaderTest, TextFieldChildKeepsItsStyleAndStartingText) {
  const ChildDecl& field = shell->children[2];
  EXPECT_EQ(field.cls, "");
  ASSERT_TRUE(field.text);
  EXPECT_EQ(field.initialText, "00:00");
  EXPECT_EQ(field.text->font, "sans");
  EXPECT_DOUBLE_EQ(field.text->size, 20);
  EXPECT_DOUBLE_EQ(field.text->color.g, 1);
  EXPECT_EQ(field.text->align, rt::TextStyle::Align::Right);
  EXPECT_DOUBLE_EQ(field.text->width, 120);
  // With no frames given the child is there on every frame of its parent.
  ASSERT_EQ(field.spans.size(), 1u);
  EXPECT_EQ(field.spans[0].range.from, 1);
  EXPECT_EQ(field.spans[0].range.to, 12);
  // A child without a "keys" list still has one key, made from its placement.
  EXPECT_EQ(field.spans[0].keys[0].props.rotation, 90);
  EXPECT_EQ(field.spans[0].keys[0].props.x, 5);
}

TEST_F(LoaderTest, TouchingAndOverlappingFrameRangesAreOneLife) {
  const ChildDecl& c = shell->children[3];
  // In "1,2-3,3-5" frame 1 touches 2 and frame 3 is in both ranges, so all of it joins into 1 to
  // 5.
  ASSERT_EQ(c.spans.size(), 1u);
  EXPECT_EQ(c.spans[0].range.from, 1);
  EXPECT_EQ(c.spans[0].range.to, 5);
  EXPECT_EQ(c.spans[0].keys[0].props.scaleX, 2);
}

TEST(LoadClassFile, ClassesOfLaterFilesResolveTogether) {
  rt::ArtLibrary lib;
  std::string err;
  // Loading accepts a reference to a class that is not there yet; only resolveArtLibrary checks
  // it, so it has to run after the last file.
  ASSERT_TRUE(rt::loadClassFile(lib, "a.json", R"({"classes": {"A": {"children": [{"class": "B"}]}}})", &err))
      << err;
  // Until B is in, the reference does not resolve.
  EXPECT_FALSE(rt::resolveArtLibrary(lib, &err));
  // The message leads to the exact entry: file, class, child index and the name that was not
  // found.
  EXPECT_EQ(err, "a.json: classes.A.children[0]: unknown class \"B\"");
  ASSERT_TRUE(rt::loadClassFile(lib, "b.json", R"({"classes": {"B": {}}})", &err)) << err;
  EXPECT_TRUE(rt::resolveArtLibrary(lib, &err)) << err;
  const ClipClass* b = lib.find("B");
  ASSERT_NE(b, nullptr);
  // An empty class object is valid and gets one frame.
  EXPECT_EQ(b->frames, 1);
  EXPECT_TRUE(b->shapes.empty());
}

TEST(LoadClassFile, AFailedFileAddsNothing) {
  rt::ArtLibrary lib;
  std::string err;
  EXPECT_FALSE(rt::loadClassFile(
      lib, "a.json", R"({"classes": {"A": {}, "B": {"children": [{"shapes": [{"rect": [0, 0, 1, 1]}]}]}}})",
      &err));
  // A is valid by itself and comes before B, whose child makes the load fail, so an empty library
  // shows that classes read earlier in the same file are dropped too.
  EXPECT_TRUE(lib.classes.empty());
}

}  // namespace
