// The inspection panel in the shipped art: every open frame has the close
// button, big enough for a finger, and each worked item's frame holds its
// panel target, which the code finds by class.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "backends/headless/headless_platform.h"
#include "game/inventory/bar.h"
#include "runtime/art/loader.h"
#include "support/shipped_art.h"

namespace {

const rt::ArtLibrary& shipped() {
  return testgame::shippedArt();
}

// The classes of the panel's children that exist on `frame`.
std::vector<std::string> classesOn(const rt::ClipClass& panel, int frame) {
  std::vector<std::string> out;
  for (const rt::ChildDecl& d : panel.children)
    for (const rt::ChildSpan& s : d.spans)
      if (s.range.contains(frame)) out.push_back(d.cls);
  return out;
}

const rt::ClipClass* panelClass() {
  const rt::ClipClass* root = shipped().find("Ads");
  if (!root) return nullptr;
  for (const rt::ChildDecl& d : root->children)
    if (d.name == "panel") return shipped().find(d.cls);
  return nullptr;
}

bool has(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

TEST(PanelArt, EveryOpenFrameHasTheCloseButtonAndTheClosedFrameNothing) {
  const rt::ClipClass* panel = panelClass();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->frames, inventory::kPanelFrames);
  EXPECT_TRUE(classesOn(*panel, 1).empty()) << "frame 1 is the closed panel";
  for (int f = 2; f <= inventory::kPanelFrames; ++f)
    EXPECT_TRUE(has(classesOn(*panel, f), inventory::kPanelCloserClass)) << "frame " << f;
  const rt::ClipClass* closer = shipped().find(inventory::kPanelCloserClass);
  ASSERT_NE(closer, nullptr);
  ASSERT_TRUE(closer->hitArea.has_value());
  EXPECT_GE(closer->hitArea->x1 - closer->hitArea->x0, 42);
  EXPECT_GE(closer->hitArea->y1 - closer->hitArea->y0, 54);
}

TEST(PanelArt, EachWorkedItemsFrameHoldsItsPanelTargetAndNoOtherFrameDoes) {
  const rt::ClipClass* panel = panelClass();
  ASSERT_NE(panel, nullptr);
  const std::pair<std::string, int> targets[] = {
      {"Symbol51_183", 4}, {"Symbol162_196", 7}, {"Symbol190copy3_203", 9}};
  for (const auto& [cls, frame] : targets)
    for (int f = 1; f <= panel->frames; ++f)
      EXPECT_EQ(has(classesOn(*panel, f), cls), f == frame) << cls << " on frame " << f;
}

}  // namespace
