// Timeline semantics: scripts on frames and jumps, children held by frames,
// order of scripts, labels, art stops and keyframes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/runtime.h"
#include "support/art_builder.h"

namespace {

using testart::addChild;
using testart::addClass;
using testart::addLabel;

// Each test fills the library and registers its scripts before it builds a local runtime on them,
// so that runtime is gone before these members are.
struct Timeline : ::testing::Test {
  rt::ArtLibrary lib;
  rt::ScriptRegistry scripts;
  std::vector<std::string> events;

  // Adds entries of the form class:frame@instance, such as "Leaf:1@b", which tells apart two clips
  // of one class. The lambda copies cls because it runs long after this call has returned.
  void record(const std::string& cls, int frame) {
    scripts.on(cls, frame, [this, cls, frame](rt::Clip& c) {
      events.push_back(cls + ":" + std::to_string(frame) + "@" + c.name());
    });
  }
};

TEST_F(Timeline, ChildrenAreBuiltAndRunTheirFirstFrameBeforeTheParentScript) {
  auto& root = addClass(lib, "Root", 3);
  root.stops = {1, 2, 3};
  addClass(lib, "Leaf", 1);
  auto& mid = addClass(lib, "Mid", 1);
  addChild(mid, "leaf", "Leaf", 1, 1);
  addChild(root, "a", "Mid", 2, 3);
  addChild(root, "b", "Leaf", 2, 2);
  record("Root", 1);
  record("Root", 2);
  record("Mid", 1);
  record("Leaf", 1);
  rt::Runtime r(lib, scripts);
  r.createRoot("Root");
  // a and b begin on frame 2, so creating the root builds neither and runs no script of theirs.
  EXPECT_EQ(events, std::vector<std::string>{"Root:1@root"});
  events.clear();
  r.root()->gotoAndStop(2);
  // depth first: a's child, then a, then b, then the parent's frame script
  EXPECT_EQ(events, (std::vector<std::string>{"Leaf:1@leaf", "Mid:1@a", "Leaf:1@b", "Root:2@root"}));
}

TEST_F(Timeline, EveryChildOfTheNewFrameExistsWhenTheFirstRunsItsScript) {
  auto& root = addClass(lib, "Root", 2);
  root.stops = {1, 2};
  addClass(lib, "Leaf", 1);
  addClass(lib, "Looker", 1);
  addChild(root, "looker", "Looker", 2, 2);
  addChild(root, "later", "Leaf", 2, 2);
  bool sawLater = false;
  // Building the children and running their scripts are separate passes: looker comes first in
  // order, yet its script already finds later beside it.
  scripts.on("Looker", 1, [&](rt::Clip& c) {
    rt::Clip* later = c.parent()->child("later");
    sawLater = later != nullptr;
    if (later) later->visible = false;  // a script may set up a sibling made after it
  });
  rt::Runtime r(lib, scripts);
  r.createRoot("Root");
  r.root()->gotoAndStop(2);
  EXPECT_TRUE(sawLater);
  // The first frame that later runs after looker's script must not undo what that script set.
  EXPECT_FALSE(r.root()->child("later")->visible);
  EXPECT_EQ(r.root()->child("later")->currentFrame(), 1);
}

TEST_F(Timeline, ChildKeepsIdentityWithinItsLifeAndIsFreshAfterLeaving) {
  auto& root = addClass(lib, "Root", 5);
  root.stops = {1, 2, 3, 4, 5};
  addClass(lib, "Leaf", 2);
  addChild(root, "kept", "Leaf", 2, 4);
  rt::Runtime r(lib, scripts);
  r.createRoot("Root");
  EXPECT_EQ(r.root()->child("kept"), nullptr);
  r.root()->gotoAndStop(2);
  rt::Clip* first = r.root()->child("kept");
  ASSERT_NE(first, nullptr);
  // A value that the art does not give, so it shows below whether this clip or a new one stands on
  // the frame.
  first->x = 42;
  // Ids are compared and not pointers, because a new clip could be allocated at the address of the
  // old one.
  const auto id = first->id();
  r.root()->gotoAndStop(4);  // a jump inside the life keeps the child and its state
  ASSERT_NE(r.root()->child("kept"), nullptr);
  EXPECT_EQ(r.root()->child("kept")->id(), id);
  EXPECT_EQ(r.root()->child("kept")->x, 42);
  rt::ClipRef ref = r.root()->child("kept")->ref();
  r.root()->gotoAndStop(5);
  EXPECT_EQ(r.root()->child("kept"), nullptr);
  // Both outcomes are allowed: the clip is freed, or something still holds it and it is marked
  // destroyed. Whoever keeps a ref has to check for both.
  EXPECT_TRUE(ref.lock() == nullptr || ref.lock()->destroyed());
  // Frame 3 is inside the span from 2 to 4, but the old clip is gone, so a new one starts from the
  // art with x at 0.
  r.root()->gotoAndStop(3);
  ASSERT_NE(r.root()->child("kept"), nullptr);
  EXPECT_NE(r.root()->child("kept")->id(), id);
  EXPECT_EQ(r.root()->child("kept")->x, 0);
}

TEST_F(Timeline, SeparateLivesOfOneChildAreSeparateClips) {
  auto& root = addClass(lib, "Root", 3);
  root.stops = {1, 2, 3};
  addClass(lib, "Leaf", 1);
  auto& d = addChild(root, "btn", "Leaf", 1, 1);
  // One declaration with two spans, frame 1 and frame 3. The jump from 1 to 3 never shows the gap
  // at frame 2, so identity has to follow the span and not the name.
  rt::ChildSpan later;
  later.range = {3, 3};
  // The key's frame counts on the parent's timeline, so it is 3 and not 1.
  later.keys.push_back({3, {}, true});
  d.spans.push_back(later);
  rt::Runtime r(lib, scripts);
  r.createRoot("Root");
  const auto id = r.root()->child("btn")->id();
  r.root()->gotoAndStop(3);
  ASSERT_NE(r.root()->child("btn"), nullptr);
  EXPECT_NE(r.root()->child("btn")->id(), id);
}

TEST_F(Timeline, JumpToTheShownFrameRunsItsScriptAgainButNotFromInsideItself) {
  addClass(lib, "Root", 2);
  int runs = 0;
  scripts.on("Root", 1, [&](rt::Clip& c) {
    ++runs;
    c.stop();
    c.gotoAndStop(1);  // from inside its own run: no endless recursion
  });
  rt::Runtime r(lib, scripts);
  r.createRoot("Root");
  EXPECT_EQ(runs, 1);
  // The same call from outside the script is not ignored: it runs the script once more, and the
  // jump inside that run is ignored again.
  r.root()->gotoAndStop(1);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(r.root()->currentFrame(), 1);
}

TEST_F(Timeline, NestedJumpsRunToCompletionInOrder) {
  addClass(lib, "Root", 4);
  scripts.on("Root", 1, [&](rt::Clip& c) {
    events.push_back("1");
    c.stop();
  });
  scripts.on("Root", 2, [&](rt::Clip& c) {
    events.push_back("2 begins");
    // The jump completes inside the call: frame 4's script runs before this returns, and the rest
    // of this script runs with the clip on frame 4.
    c.gotoAndStop(4);  // a frame-2 script that moves on to the finished frame
    events.push_back("2 ends");
  });
  scripts.on("Root", 4, [&](rt::Clip&) { events.push_back("4"); });
  rt::Runtime r(lib, scripts);
  r.createRoot("Root");
  r.root()->gotoAndStop(2);
  EXPECT_EQ(events, (std::vector<std::string>{"1", "2 begins", "4", "2 ends"}));
  // The outer jump to frame 2 ends last but must not put the playhead back.
  EXPECT_EQ(r.root()->currentFrame(), 4);
}

TEST_F(Timeline, PlayingClipsAdvanceOneFramePerTickAndLoop) {
  addClass(lib, "Root", 1);
  auto& root = lib.classes["Root"];
  addClass(lib, "Spin", 3);
  addClass(lib, "Still", 1);
  addChild(root, "spin", "Spin", 1, 1);
  addChild(root, "still", "Still", 1, 1);
  record("Spin", 1);
  record("Still", 1);
  rt::Runtime r(lib, scripts);
  r.createRoot("Root");
  rt::Clip* spin = r.root()->child("spin");
  EXPECT_EQ(spin->currentFrame(), 1);
  r.stepFrame();
  EXPECT_EQ(spin->currentFrame(), 2);
  // These two ticks go to frame 3 and then round to frame 1.
  r.stepFrame();
  r.stepFrame();
  EXPECT_EQ(spin->currentFrame(), 1);  // after the last frame it goes on at frame 1
  // frame 1's script ran again on the loop; a single-frame clip stays put
  EXPECT_EQ(std::count(events.begin(), events.end(), "Spin:1@spin"), 2);
  EXPECT_EQ(std::count(events.begin(), events.end(), "Still:1@still"), 1);
  EXPECT_EQ(r.root()->child("still")->currentFrame(), 1);
}

TEST_F(Timeline, ArtStopsHaltThePlayheadAndGotoAndPlayMovesOn) {
  auto& c = addClass(lib, "Root", 5);
  c.stops = {1, 4};
  rt::Runtime r(lib, scripts);
  r.createRoot("Root");
  // The stop on frame 1 holds from the moment the clip is created, so the ticks in this time do
  // not move it.
  r.advanceMs(200);
  EXPECT_EQ(r.root()->currentFrame(), 1);
  r.root()->gotoAndPlay(2);
  r.stepFrame();
  EXPECT_EQ(r.root()->currentFrame(), 3);
  r.stepFrame();
  // The tick before this one reached the stop on frame 4, so this one changes nothing.
  r.stepFrame();
  EXPECT_EQ(r.root()->currentFrame(), 4);
  EXPECT_FALSE(r.root()->isPlaying());
}

TEST_F(Timeline, CurrentLabelIsTheNearestLabelAtOrBefore) {
  auto& c = addClass(lib, "Root", 6);
  c.stops = {1, 2, 3, 4, 5, 6};
  addLabel(c, "adv", 2);
  addLabel(c, "ends", 5);
  rt::Runtime r(lib, scripts);
  r.createRoot("Root");
  struct Case {
    int frame;
    std::string label, frameLabel;
  };
  // currentLabel carries on from earlier frames, so frame 4 still gives "adv" from frame 2, while
  // frameLabel is empty unless a label sits on that very frame. Frame 1 has no label at or before
  // it.
  for (const Case& k : std::vector<Case>{
           {1, "", ""}, {2, "adv", "adv"}, {4, "adv", ""}, {5, "ends", "ends"}, {6, "ends", ""}}) {
    r.root()->gotoAndStop(k.frame);
    EXPECT_EQ(r.root()->currentLabel(), k.label) << "frame " << k.frame;
    EXPECT_EQ(r.root()->frameLabel(), k.frameLabel) << "frame " << k.frame;
  }
  r.root()->gotoAndStop("ends");
  EXPECT_EQ(r.root()->currentFrame(), 5);
  r.root()->gotoAndStop("nowhere");  // unknown labels are ignored
  EXPECT_EQ(r.root()->currentFrame(), 5);
  // A frame past the last of the 6 is ignored, not clamped: the clip stays on 5.
  r.root()->gotoAndStop(9);
  EXPECT_EQ(r.root()->currentFrame(), 5);
}

TEST_F(Timeline, KeyframesInterpolateChildPropertiesAlongTheParentTimeline) {
  auto& root = addClass(lib, "Root", 11);
  root.stops = {1};
  addClass(lib, "Lid", 1);
  auto& d = addChild(root, "lid", "Lid", 1, 11, 10, 0);
  rt::Keyframe mid;
  mid.frame = 11;
  mid.props.x = 110;
  mid.props.rotation = 270;
  d.spans[0].keys[0].props.rotation = 0;
  // The keys are in frame order, 1 and then 11, and both count on Root's timeline.
  d.spans[0].keys.push_back(mid);
  rt::Runtime r(lib, scripts);
  r.createRoot("Root");
  rt::Clip* lid = r.root()->child("lid");
  EXPECT_DOUBLE_EQ(lid->x, 10);
  // Frame 6 is (6 - 1) / (11 - 1) = 0.5 of the way, so x is 10 + 0.5 * 100 = 60.
  r.root()->gotoAndStop(6);
  EXPECT_DOUBLE_EQ(lid->x, 60);
  // Half of the 270 written in the key. Had the key been normalised to -90 first, this would be
  // -45 and the lid would turn the other way.
  EXPECT_EQ(lid->rotation(), 135);
  r.root()->gotoAndStop(11);
  EXPECT_DOUBLE_EQ(lid->x, 110);
  EXPECT_EQ(lid->rotation(), -90);  // 270 is kept as -90
}

TEST_F(Timeline, RotationIsKeptInWholeDegreesAboveMinus180) {
  addClass(lib, "Root", 1);
  rt::Runtime r(lib, scripts);
  r.createRoot("Root");
  struct Case {
    double in;
    int out;
  };
  // Whole turns are added or taken off until the value is above -180 and at most 180: 540 - 360 =
  // 180 and -190 + 360 = 170. The lower end is excluded, so -180 becomes 180, and 89.6 rounds to
  // 90.
  for (const Case& k : std::vector<Case>{
           {270, -90}, {-180, 180}, {180, 180}, {540, 180}, {-190, 170}, {89.6, 90}, {-720, 0}, {360, 0}}) {
    r.root()->setRotation(k.in);
    EXPECT_EQ(r.root()->rotation(), k.out) << k.in;
  }
}

TEST_F(Timeline, ScriptThatDestroysItsOwnClipIsSafe) {
  auto& root = addClass(lib, "Root", 2);
  root.stops = {1, 2};
  addClass(lib, "Leaf", 2);
  addChild(root, "leaf", "Leaf", 1, 1);
  bool after = false;
  scripts.on("Leaf", 2, [&](rt::Clip& c) {
    // This happens in the middle of a tick, while the leaf's own script runs. The clip leaves the
    // tree at once, but its object must last until the script returns, since the next line still
    // reads it.
    c.parent()->gotoAndStop(2);  // the parent's new frame does not hold this clip
    after = c.destroyed();
  });
  rt::Runtime r(lib, scripts);
  r.createRoot("Root");
  r.stepFrame();  // the leaf plays on to its frame 2
  EXPECT_TRUE(after);
  EXPECT_EQ(r.root()->child("leaf"), nullptr);
  EXPECT_EQ(r.root()->currentFrame(), 2);
}

TEST_F(Timeline, FindSearchesDepthFirstByInstanceOrClassName) {
  auto& root = addClass(lib, "Root", 1);
  auto& box = addClass(lib, "Box", 1);
  addClass(lib, "Leaf", 1);
  addChild(box, "d3", "Leaf", 1, 1);
  addChild(root, "first", "Box", 1, 1);
  addChild(root, "d3", "Leaf", 1, 1);
  rt::Runtime r(lib, scripts);
  r.createRoot("Root");
  // The nested d3 inside "first" comes before the root's own d3 in display order.
  EXPECT_EQ(r.root()->find("d3")->parent()->name(), "first");
  // No instance is called "Box", so this match is by class name.
  EXPECT_EQ(r.root()->find("Box")->name(), "first");
  EXPECT_EQ(r.root()->find("none"), nullptr);
  // Unlike find, child looks only at direct children and so skips the d3 nested in "first".
  rt::Clip* second = r.root()->child("d3");
  // At index 0 it comes before "first", so what find returns for a repeated name depends on the
  // current display order.
  r.root()->setChildIndex(second, 0);
  EXPECT_EQ(r.root()->find("d3"), second);
  EXPECT_EQ(r.root()->childIndex(second), 0);
}

}  // namespace
