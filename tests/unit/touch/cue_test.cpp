// Every tap answered: a tap on a live control that changes nothing makes the
// thing tapped wiggle (and the selected item's icon shake), changing nothing
// itself; a tap that does something gives no cue; a puzzle whose controls show
// its solution too early shudders and stays shut; a tap dropped by a short
// input lock leaves a ring.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/headless_host.h"
#include "driver/path.h"

namespace touchtest {
namespace {

constexpr const char* kNewGame = "goto playpage\ntap play_btn\ntap next_btn\n";

class Cues : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    host = app::HeadlessHost::create(CLOCKMAKER_ASSET_DIR, std::nullopt, &error);
    ASSERT_TRUE(host) << error;
  }
  // Runs play-script lines on the game; the test fails with the script's message.
  void play(const std::string& lines) {
    std::istringstream in(lines);
    std::ostringstream out, err;
    ASSERT_EQ(driver::runScript(in, "cue", *host, out, err), 0) << err.str();
  }
  rt::Clip* at(const std::string& path) {
    std::string why;
    rt::Clip* c = driver::resolvePath(host->runtime().root(), path, &why);
    EXPECT_NE(c, nullptr) << why;
    return c;
  }
  // Whether the clip or a clip above it moves its picture now.
  bool wiggling(const rt::Clip* c) {
    for (; c; c = c->parent())
      if (host->runtime().nudging(*c)) return true;
    return false;
  }
  const shell::Cues& cues() { return host->game().parts().cues(); }
  // Lets the progress that the set-up made reach the saved game first.
  void settle() { host->runtime().advanceMs(1500); }
  std::unique_ptr<app::HeadlessHost> host;
};

struct Refused {
  const char* what;
  const char* setUp;  // play-script lines after a new game
  const char* tap;    // the control tapped
  int shaken;         // the selected item whose icon shakes with it (0: none)
  bool again;         // a second tap is refused too (the trolley's saucer, let go, is selected by it)
};

TEST_F(Cues, ARefusedTapWigglesTheThingTappedAndChangesNothing) {
  const std::vector<Refused> cases = {
      {"no item on a target", "tap Symbol176_81/Hot_s1_6\n", "tgt29/mc1", 0, true},
      {"a wrong item on a target",
       "press hold43/pt1\nrelease\nwait 500\nselect 43\ntap Symbol176_81/Hot_s1_6\n", "tgt29/mc1", 43, true},
      {"the eyepiece before the lens",
       "tap Right_btn\ntap Right_btn\ntap Right_btn\ntap Hot_s4_3\ntap tgt18/rc\nwait 1000\n", "tgt18/mc1", 0,
       true},
      {"a cup move the trolley refuses",
       "tap Right_btn\ntap Right_btn\ntap Hot_s3_3\ntap puz8/mc1\ntap puz8/m2\n", "puz8/rot/m2", 0, false},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    play(std::string(kNewGame) + c.setUp);
    settle();
    const int before = cues().count();
    const nlohmann::json dump = host->dump();
    play(std::string("tap ") + c.tap + "\n");
    EXPECT_EQ(host->dump(), dump);
    EXPECT_EQ(cues().count(), before + 1);
    EXPECT_TRUE(cues().shown());
    EXPECT_TRUE(wiggling(at(c.tap)));
    if (c.shaken > 0) {
      EXPECT_TRUE(wiggling(at("md" + std::to_string(c.shaken))));
    }
    // Tapped again while it wiggles: the wiggle is no change, so it answers again.
    if (c.again) {
      play(std::string("tap ") + c.tap + "\n");
      EXPECT_EQ(cues().count(), before + 2);
      EXPECT_EQ(host->dump(), dump);
    }
    // It plays out and leaves every picture where it was.
    host->runtime().advanceMs(300);
    EXPECT_FALSE(cues().shown());
    EXPECT_FALSE(host->runtime().anyNudging());
    EXPECT_EQ(host->dump()["MyVar"], dump["MyVar"]);
  }
}

TEST_F(Cues, ATapThatDoesSomethingGivesNone) {
  play(std::string(kNewGame));
  // A hotspot opens its close-up, an icon is selected, a dial turns, the
  // puzzle's own back button leads out: each changes something.
  play(
      "press hold43/pt1\nrelease\nwait 500\n"
      "tap Symbol176_81/Hot_s1_6\n"
      "press md43\nrelease\n"
      "tap Symbol144_796/Down_btn\n"
      "tap Right_btn\ntap Right_btn\ntap Right_btn\n"
      "tap Hot_s4_1\ntap puz3/mc1\ntap puz3/d1\ntap puz3/Down_btn\n"
      "expect cue.count == 0\n");
}

TEST_F(Cues, TheSwitchInTheOptionsMenuTurnsItOffAndTheChoiceIsKept) {
  play(std::string(kNewGame) + "tap menubtn\ntap cue_sw\nexpect cue_sw.frame == 2\ntap sytrhujcopy_497\n" +
       "tap Symbol176_81/Hot_s1_6\ntap tgt29/mc1\nexpect cue.count == 0\n");
  EXPECT_FALSE(host->game().parts().menu().cueOn());
  std::optional<nlohmann::json> kept;
  std::string why;
  ASSERT_TRUE(
      host->storeValue(device::OptionsMenu::kOptionsStore, device::OptionsMenu::kCueKey, &kept, &why));
  EXPECT_EQ(kept, nlohmann::json(false));
  play(
      "tap Symbol144_796/Down_btn\ntap menubtn\ntap cue_sw\ntap sytrhujcopy_497\n"
      "tap Symbol176_81/Hot_s1_6\ntap tgt29/mc1\nexpect cue.count == 1\n");
}

TEST_F(Cues, TheWallSafesCodeBeforeTheTorchShuddersAndLeavesTheSafeShut) {
  // The study's wall safe, its four faces 3, 1, 2, 4, tapped up from 1.
  play(std::string(kNewGame) +
       "tap Right_btn\ntap Right_btn\ntap Right_btn\nexpect Ads.label == \"f3\"\n"
       "tap Hot_s4_4\ntap puz9/mc1\nexpect puz9.frame == 2\nexpect sounds.played != \"\"\n"
       "tap puz9/d1\ntap puz9/d1\ntap puz9/d3\ntap puz9/d4\ntap puz9/d4\n"
       "expect cue.notyet == 0\n"
       "tap puz9/d4\n"
       "expect cue.notyet == 1\n"
       "expect cue.count == 0\n"
       "expect sounds.played == \"click,click,click,click,click,click\"\n");
  EXPECT_TRUE(host->runtime().nudging(*at("puz9")));
  settle();
  const nlohmann::json dump = host->dump();
  host->runtime().advanceMs(1000);
  EXPECT_FALSE(host->runtime().nudging(*at("puz9")));
  play("expect MyVar.PuzzleArr[9] == \"9\"\nexpect puz9.frame == 2\n");
  EXPECT_EQ(host->dump()["MyVar"], dump["MyVar"]);
}

TEST_F(Cues, ATapDroppedByAShortLockLeavesARingAndALongerLockNone) {
  // The fly-in of a pick-up locks input for 0.4 s: a tap in it is dropped.
  play(std::string(kNewGame) + "press hold43/pt1\nrelease\ntapat 400 300\nexpect cue.rings == 0\nwait 500\n" +
       "expect cue.rings == 1\nexpect tapRing.exists == true\nwait 600\nexpect tapRing.exists == false\n");
  // Using the umbrella on the hat box holds input for its whole animation:
  // its dropped taps show nothing.
  play(
      "tap Symbol176_81/Hot_s1_1\ntap hold29/mc2\nwaitfor hold29.frame == 26 2000\npress "
      "hold29/pt2\nrelease\n"
      "wait 500\ntap Symbol140_855/Down_btn\ntap Symbol176_81/Hot_s1_6\nselect 29\ntap tgt29/mc1\n"
      "tapat 400 300\nwait 3000\nexpect MyVar.HitArr[29] == 0\nexpect cue.rings == 1\n");
}

}  // namespace
}  // namespace touchtest
