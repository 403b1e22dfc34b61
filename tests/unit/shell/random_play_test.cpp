// Thousands of taps at random places over the real game: nothing may crash or
// read freed memory (the sanitizer build runs this too), and no animation may
// leave the input locked for good, and every save they make must continue.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "app/headless_host.h"
#include "game/items/catalogue.h"
#include "game/state/saved_game.h"

namespace {

TEST(RandomPlay, TapsAnywhereNeverLeaveTheGameLockedOrBroken) {
  std::string error;
  auto host = app::HeadlessHost::create(CLOCKMAKER_ASSET_DIR, std::nullopt, &error);
  ASSERT_TRUE(host) << error;
  auto& game = host->game();
  auto& rt = game.runtime();
  std::mt19937 rng(20261223);  // fixed: every run taps the same places
  std::uniform_real_distribution<double> x(0, 800), y(0, 480);
  std::uniform_int_distribution<int> pause(0, 700);
  auto tap = [&](rt::Vec2 p) {
    rt.pushPointer({rt::PointerEvent::Kind::Down, p});
    rt.pushPointer({rt::PointerEvent::Kind::Up, p});
    rt.processInput();
  };
  rt.root()->gotoAndStop("playpage");
  int scenesSeen = 0, tapsWithCloseupOpen = 0, savesChecked = 0;
  std::set<int> roomsVisited;
  for (int i = 0; i < 4000; ++i) {
    // From the title, the instructions and the end screen, play on into a game.
    const int frame = rt.root()->currentFrame();
    if (frame == 2 || frame == 3 || frame == 11) {
      rt::Clip* next = rt.root()->child(frame == 2 ? "play_btn" : frame == 3 ? "next_btn" : "again_btn");
      ASSERT_NE(next, nullptr);
      tap(next->stageBounds().centre());
      continue;
    }
    ++scenesSeen;
    roomsVisited.insert(frame);
    // Mostly anywhere; now and then the way back out of a close-up, or an arrow,
    // so that the taps wander through every room.
    const int pick = static_cast<int>(rng() % 20);
    rt::Clip* scene = rt.root()->child("scene");
    rt::Clip* open = scene && game.myVar().TopCount > 0
                         ? scene->child("m" + std::to_string(game.myVar().TopCount))
                         : nullptr;
    rt::Clip* back = open ? open->child("Down_btn") : nullptr;
    // In a puzzle's own view the close-up's way out is hidden: the puzzle's Down_btn leads back.
    if (back && !back->visible)
      for (const auto& c : open->children())
        if (rt::Clip* own = c->child("Down_btn"); own && own->visible) back = own;
    rt::Clip* arrow = game.ads().named(pick % 2 ? "Right_btn" : "Left_btn");
    // The walkthrough's dialog covers the room until it is answered: no, or now and then yes.
    rt::Clip* dialog = game.myVar().Hint_clicked ? game.ads().named("watch_vid") : nullptr;
    if (dialog && pick < 5) {
      rt::Clip* answer = dialog->find(pick < 4 ? "vidNo_Btn" : "vid_Btn");
      ASSERT_NE(answer, nullptr);
      tap(answer->stageBounds().centre());
    } else if (pick < 3 && back && back->visible) {
      tap(back->stageBounds().centre());
    } else if (pick < 5 && arrow && arrow->visible) {
      tap(arrow->stageBounds().centre());
    } else {
      tap({x(rng), y(rng)});
    }
    rt.advanceMs(pause(rng));
    if (game.ads().inputLocked()) {
      rt.advanceMs(3000);  // the longest animation of the game is shorter than this
      ASSERT_FALSE(game.ads().inputLocked())
          << "still locked after tap " << i << " on frame " << rt.root()->currentFrame();
    }
    // Every save the taps made (progress is saved as it is made) continues.
    if (const int written = game.parts().lifecycle().savesWritten(); written != savesChecked) {
      savesChecked = written;
      const auto problem = state::saveProblem(*game.myVar().so, items::heldItems());
      ASSERT_EQ(problem, std::nullopt) << "save " << written << " after tap " << i;
    }
    // While a close-up is open the scene's arrows stay hidden.
    if (game.myVar().HitClip) {
      ++tapsWithCloseupOpen;
      rt::Clip* right = game.ads().named("Right_btn");
      if (right) {
        ASSERT_FALSE(right->visible) << "tap " << i;
      }
    }
  }
  // The taps really played: they walked, opened close-ups and took items.
  EXPECT_GT(scenesSeen, 3000);
  EXPECT_GT(tapsWithCloseupOpen, 500);
  EXPECT_EQ(roomsVisited.size(), 7u);
  EXPECT_GT(savesChecked, 50);
}

}  // namespace
