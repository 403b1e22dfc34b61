// The tap reveal reads the game and changes nothing of it: the state record,
// the root's fields and every clip's frame are the same before and after.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/headless_host.h"
#include "game/state/rooms.h"
#include "runtime/controls.h"

namespace touchtest {
namespace {

void frames(const rt::Clip& c, const std::string& path, std::map<std::string, int>& out) {
  out[path] = c.currentFrame();
  for (int i = 0; i < c.numChildren(); ++i) {
    const rt::Clip& k = *c.children()[static_cast<std::size_t>(i)];
    frames(k, path + "/" + std::to_string(i) + k.name(), out);
  }
}

TEST(TapReveal, ChangesNoFieldAndNoFrameInARoomAndInAnOpenCloseUp) {
  std::string error;
  auto host = app::HeadlessHost::create(CLOCKMAKER_ASSET_DIR, std::nullopt, &error);
  ASSERT_TRUE(host) << error;
  rt::Runtime& rt = host->runtime();
  shell::Reveal& reveal = host->game().parts().reveal();
  rt.root()->gotoAndStop(std::string(state::kTitleLabel));
  EXPECT_FALSE(reveal.reveal());  // not on the play screen
  rt.root()->gotoAndStop(std::string(state::rooms().front().label));
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "hall" : "umbrella stand open");
    if (pass == 1) {
      rt::Clip* d1 = rt.root()->find("Hot_s1_1");
      ASSERT_NE(d1, nullptr);
      const rt::Vec2 at = d1->stageBounds().centre();
      rt.pushPointer({rt::PointerEvent::Kind::Down, at});
      rt.pushPointer({rt::PointerEvent::Kind::Up, at});
      rt.processInput();
      ASSERT_EQ(host->game().myVar().TopCount, 1);
    }
    const auto dumpBefore = host->dump();
    std::map<std::string, int> before, after;
    frames(*rt.root(), "", before);
    ASSERT_TRUE(reveal.reveal());
    EXPECT_GT(reveal.revealed().size(), 0u);
    EXPECT_EQ(host->dump(), dumpBefore);
    frames(*rt.root(), "", after);
    // The one clip added is the drawing of the outlines, over everything.
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(rt.root()->children().back()->name(), shell::Reveal::kOverlayName);
    after.erase("/" + std::to_string(rt.root()->numChildren() - 1) + shell::Reveal::kOverlayName);
    EXPECT_EQ(after, before);
    // Every outline is a control the player can act on now.
    for (const rt::Clip* c : reveal.revealed()) {
      bool live = false;
      for (const auto& l : rt::liveControls(rt)) live = live || l.clip == c;
      EXPECT_TRUE(live) << rt::clipPath(*c);
    }
    rt.advanceMs(shell::Reveal::kShowMs);
    EXPECT_FALSE(reveal.showing());
    EXPECT_EQ(rt.root()->find(shell::Reveal::kOverlayName), nullptr);
  }
}

}  // namespace
}  // namespace touchtest
