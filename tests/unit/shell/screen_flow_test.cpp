// The screens from boot to the end screen and back to a fresh title.
#include <gtest/gtest.h>

#include "game/shell/play_clock.h"
#include "game/state/saved_game.h"
#include "shell_fixture.h"

namespace {

using shelltest::ShellFixture;

using ScreenFlow = ShellFixture;

TEST_F(ScreenFlow, BootLoaderWaitsFiveSecondsThenPlaysItsFramesIntoTheTitle) {
  EXPECT_EQ(root()->currentFrame(), 1);
  rt::Clip* loader = named("LoadMC");
  ASSERT_NE(loader, nullptr);
  // Stops 10 ms short of the five seconds, so a loader that starts early fails here.
  rt().advanceMs(4990);
  EXPECT_EQ(loader->currentFrame(), 1);
  // 5000 ms, then frames 2..244 at the frame rate.
  const int framesMs = 243 * 1000 / rt::Runtime::kFps;
  // The 10 ms finish the wait, and the clock then stands 200 ms before the loader's last frame is
  // due. The 300 ms step further down passes that point by 100 ms, which also absorbs what the
  // integer division cut off.
  rt().advanceMs(10 + framesMs - 200);
  EXPECT_EQ(root()->currentFrame(), 1);
  EXPECT_GT(loader->currentFrame(), 200);
  rt().advanceMs(300);
  EXPECT_EQ(label(), "playpage");
  EXPECT_EQ(named("LoadMC"), nullptr);
}

TEST_F(ScreenFlow, BootValuesAreSetOnTheBootFrame) {
  // Both fields are spoiled first, so the checks can pass only if entering frame 1 again sets
  // them.
  ads().fields.score = 99;
  ads().fields.Rstr = "f3";
  root()->gotoAndStop(1);
  EXPECT_EQ(ads().fields.score, 0);
  EXPECT_EQ(ads().fields.Rstr, "");
  EXPECT_FALSE(named("popUp")->visible);
}

TEST_F(ScreenFlow, ContinueButtonFollowsTheStore) {
  struct Case {
    const char* name;
    nlohmann::json store;  // keys put in the store before the title shows
    // The expected frame of loadbtn: 2 when a game can be continued, 1 when not.
    int frame;
    bool armed;
  };
  // What a save of a game last in the room on frame 6 holds.
  nlohmann::json full = nlohmann::json::object();
  {
    // The record goes through the real saveFun into a scratch store and is then copied key by key,
    // so this case follows the save format when keys are added. once is set as a game that has
    // entered a room has it.
    state::MyVar record;
    state::AdsFields root;
    record.lastFrame = 6;
    root.once = true;
    auto store = std::make_shared<headless::MemoryStoreProvider>()->open("s");
    ASSERT_TRUE(state::saveFun(*store, record, root));
    full[state::kFormatKey] = *store->get(state::kFormatKey);
    for (const auto& k : state::savedKeys()) full[k] = *store->get(k);
  }
  const Case cases[] = {
      {"empty store", nlohmann::json::object(), 1, false},
      {"saved scene", full, 2, true},
      // The rooms keep lastFrame in the store without a save: that alone is no game.
      {"a scene entered, never saved", {{"lastFrame", 6}}, 1, false},
      {"no scene stored", {{"score", 14}}, 1, false},
      {"scene 0 stored", {{"lastFrame", 0}}, 1, false},
  };
  for (const Case& c : cases) {
    // Each case needs a store without the last one's keys: a full save left behind would turn the
    // next case's frame 1 into 2. The keys go in before toTitle because the title picks the
    // button's state when it shows.
    start();
    for (auto& [k, val] : c.store.items()) v().so->set(k, val);
    toTitle();
    rt::Clip* load = named("loadbtn");
    EXPECT_EQ(load->currentFrame(), c.frame) << c.name;
    EXPECT_EQ(load->hasTap("loadbtn_fun"), c.armed) << c.name;
    EXPECT_EQ(load->buttonMode, c.armed) << c.name;
  }
}

TEST_F(ScreenFlow, PlayClearsTheSavedGameAtOnceAndNextStartsTheGame) {
  // One key is enough here, as the test only asks whether play_btn empties the store.
  v().so->set("lastFrame", 7);
  toTitle();
  press("play_btn");
  EXPECT_EQ(label(), "instrcutionpage");
  EXPECT_EQ(v().so->size(), 0u);  // gone even if the player never leaves the instructions
  EXPECT_FALSE(ads().inputLocked());
  press("next_btn");
  EXPECT_EQ(label(), "main");
  const auto& f = ads().fields;
  EXPECT_TRUE(f.gametimeStart);
  EXPECT_FALSE(f.gameStatus);
  EXPECT_TRUE(v().monopen);
  EXPECT_EQ(f.timeCnt, shell::PlayClock::kCountdownStart);
  EXPECT_TRUE(rt().timerActive(f.tInt));
  EXPECT_TRUE(rt().timerActive(f.gid));
  // first-entry set-up
  EXPECT_TRUE(f.once);
  EXPECT_FALSE(named("BlackTween")->visible);
  EXPECT_FALSE(named("BlackTween1")->visible);
  EXPECT_EQ(named("ntxt")->currentLabel(), "end");
  // The whole list is compared, so the music must have started exactly once on the way in.
  EXPECT_EQ(platform->audio().takePlayed(), std::vector<std::string>{"bgSound"});
  EXPECT_TRUE(named("walk_btn")->hasTap("walk_fun"));
  EXPECT_TRUE(named("menubg")->child("rateBtn")->hasPress("rateBtnFun"));
  EXPECT_FALSE(ads().inputLocked());
  // the scene is recorded, in the store's data but not written to the device
  EXPECT_EQ(v().ZoomCount, "main");
  EXPECT_EQ(v().lastFrame, 4);
  EXPECT_EQ(v().so->get("lastFrame"), nlohmann::json(4));
  EXPECT_EQ(platform->memoryStores()->flushCount(game::kSaveStore), 0);
}

TEST_F(ScreenFlow, FirstEntrySetUpRunsOnceAGame) {
  toFirstScene();
  // Drops the sounds of the first entry. A set-up that ran again would then add a second bgSound
  // to the three button sounds, and a clock started anew would change gid.
  platform->audio().takePlayed();
  const rt::TimerId gid = ads().fields.gid;
  press("Right_btn");
  press("Right_btn");
  press("Left_btn");
  EXPECT_EQ(ads().fields.gid, gid);
  EXPECT_EQ(platform->audio().takePlayed(), (std::vector<std::string>{"Button", "Button", "Button"}));
}

TEST_F(ScreenFlow, FirstEntrySetUpRunsOnWhicheverSceneComesFirst) {
  toTitle();
  // Jumps past main, so the set-up cannot depend on that room. The rooms follow each other from
  // main on frame 4, which puts f3 on frame 7, the value lastFrame must take.
  root()->gotoAndStop("f3");  // as a continued game enters its saved scene
  EXPECT_TRUE(ads().fields.once);
  EXPECT_TRUE(rt().timerActive(ads().fields.gid));
  EXPECT_EQ(v().lastFrame, 7);
}

TEST_F(ScreenFlow, EndScreenShowsTheScoreAndAgainGivesAFreshTitle) {
  toFirstScene();
  // Three ticks at seven points each give the 21 that the end screen must show.
  rt().advanceMs(3000);
  EXPECT_EQ(ads().fields.timerunss, 3);
  // Leaves traces of a played game in the flags and the record. Of these only bg_mut may outlive
  // again_btn.
  ads().fields.bg_mut = true;
  v().TopCount = 3;
  v().MArr3.pop_back();
  v().array = {4, 7};
  ads().allremovedfuns();
  root()->gotoAndStop("finalpages");
  EXPECT_EQ(named("total_txt")->text(), "21");
  EXPECT_FALSE(ads().fields.gametimeStart);
  EXPECT_FALSE(rt().timerActive(ads().fields.tInt));
  EXPECT_FALSE(rt().timerActive(ads().fields.gid));
  EXPECT_GE(platform->audio().stopAllCount(), 1);
  press("again_btn");
  EXPECT_EQ(label(), "playpage");
  // Compares the whole record with a newly built one on the same store, so a leftover in any field
  // that toJson writes shows up without being listed here.
  EXPECT_EQ(v().toJson().dump(), state::MyVar(v().so).toJson().dump());
  EXPECT_EQ(ads().fields.score, 0);
  EXPECT_EQ(ads().fields.timerunss, 0);
  EXPECT_FALSE(ads().fields.once);
  EXPECT_TRUE(ads().fields.bg_mut);      // the player's choice stays
  EXPECT_TRUE(ads().fields.gameStatus);  // cleared when the next game starts
  EXPECT_EQ(v().so->size(), 0u);
  EXPECT_EQ(named("loadbtn")->currentFrame(), 1);
  EXPECT_FALSE(named("loadbtn")->hasTap("loadbtn_fun"));
  // the next game starts clean
  press("play_btn");
  press("next_btn");
  EXPECT_FALSE(ads().fields.gameStatus);
  EXPECT_TRUE(ads().fields.once);
}

TEST_F(ScreenFlow, AllremovedfunsEndsTheGame) {
  toFirstScene();
  // Arms two icons by hand. The handler is empty because only its presence under that name is
  // checked, before and after the game ends.
  for (int id : {1, 2}) {
    parts().bar().icon(id)->buttonMode = true;
    parts().bar().icon(id)->onPress("pannalscontentclicks", [](rt::Clip&) {});
  }
  ads().allremovedfuns();
  EXPECT_TRUE(ads().fields.gameStatus);
  EXPECT_FALSE(rt().timerActive(ads().fields.gid));
  for (int id : {1, 2}) {
    EXPECT_FALSE(parts().bar().icon(id)->buttonMode);
    EXPECT_FALSE(parts().bar().icon(id)->hasPress("pannalscontentclicks"));
  }
  // Checks the effect and not just the handle: a clock still ticking would add 14 points in these
  // two seconds.
  const int score = ads().fields.score;
  rt().advanceMs(2000);
  EXPECT_EQ(ads().fields.score, score);
}

}  // namespace
