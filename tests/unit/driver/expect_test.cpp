// Expectations against a running game: every kind of left side, every
// operator, type mismatches, sounds and waitfor.
#include <gtest/gtest.h>

#include "fake_host.h"

namespace {

using drivertest::FakeHost;

// line leaves out the word expect, which runTable adds. message is read only for rows that must
// fail, so rows that hold leave it empty.
struct Case {
  const char* line;
  bool holds;           // the script succeeds
  const char* message;  // part of the error when it does not
};

void runTable(FakeHost& host, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const int rc = host.run(std::string("expect ") + c.line + "\n");
    EXPECT_EQ(rc, c.holds ? 0 : 1) << c.line << "\n" << host.err.str();
    if (!c.holds) {
      const std::string err = host.err.str();
      // Searching backwards from position 0 can only match at the very start, which makes this a
      // prefix test.
      EXPECT_EQ(err.rfind("test.drv:1: ", 0), 0u) << err;
      EXPECT_NE(err.find(c.message), std::string::npos) << c.line << " gave: " << err;
    } else {
      // A row that holds must print nothing, even right after a failing row, so no old error text
      // may be left over.
      EXPECT_EQ(host.err.str(), "") << c.line;
    }
  }
}

// The ordering operators are tried at their edge: with a total of 43, < 43 fails and <= 43 holds,
// and 42.5 shows that fractions are not cut off. Text is ordered too, so "f3" is below "f4" and
// not at or above "g". Null may be compared with a value of another type, so total != null holds
// and is no mismatch.
TEST(Expect, StateFieldsWithEachOperator) {
  FakeHost host;
  host.myVar.ZoomCount = "f3";
  host.myVar.array = {20, 3};
  runTable(host, {
                     {"MyVar.total == 43", true, ""},
                     {"MyVar.total == 42", false, "expected MyVar.total == 42, actual 43 (number)"},
                     {"MyVar.total != 42", true, ""},
                     {"MyVar.total != 43", false, "actual 43"},
                     {"MyVar.total < 44", true, ""},
                     {"MyVar.total < 43", false, "actual 43"},
                     {"MyVar.total <= 43", true, ""},
                     {"MyVar.total <= 42.5", false, "actual 43"},
                     {"MyVar.total > 42.5", true, ""},
                     {"MyVar.total > 43", false, "actual 43"},
                     {"MyVar.total >= 43", true, ""},
                     {"MyVar.total >= 44", false, "actual 43"},
                     {"MyVar.ZoomCount == \"f3\"", true, ""},
                     {"MyVar.ZoomCount < \"f4\"", true, ""},
                     {"MyVar.ZoomCount >= \"g\"", false, "actual \"f3\" (text)"},
                     {"MyVar.HitClip == false", true, ""},
                     {"MyVar.HitClip != false", false, "actual false (bool)"},
                     {"MyVar.ZoomClip == null", true, ""},
                     {"MyVar.ZoomClip != null", false, "actual null"},
                     {"MyVar.total != null", true, ""},
                     {"MyVar.total == null", false, "actual 43"},
                     {"MyVar.PuzzleArr[7] == \"7\"", true, ""},
                     {"MyVar.openArr[12] == 12", true, ""},
                     {"MyVar.ObjArr[0] == \"\"", true, ""},
                     {"MyVar.ObjArr.length == 121", true, ""},
                     {"MyVar.array[0] == 20", true, ""},
                     {"MyVar.array.length == 2", true, ""},
                     {"Ads.score == 0", true, ""},
                     {"Ads.min == null", true, ""},
                     {"Ads.clueArr[0] == \"\"", true, ""},
                     {"Ads.frame == 1", true, ""},
                     {"Ads.label == \"title\"", true, ""},
                     {"Ads.label == \"main\"", false, "actual \"title\""},
                 });
}

// Values are not converted to make a comparison work: the text "7" is not the number 7, and false
// is not 0. Bools and null have no order, so < and <= are refused for them. ObjArr has 121
// entries, the last at index 120, so index 121 is the first one past the end.
TEST(Expect, MismatchesAndBadFieldsAreFailuresThatShowBothSides) {
  FakeHost host;
  runTable(host,
           {
               {"MyVar.PuzzleArr[7] == 7", false, "type mismatch: actual \"7\" (text), expected 7 (number)"},
               {"MyVar.total == \"43\"", false, "type mismatch: actual 43 (number), expected \"43\" (text)"},
               {"MyVar.HitClip == 0", false, "type mismatch: actual false (bool), expected 0 (number)"},
               {"MyVar.HitClip < true", false, "bools only take == and !=, not <"},
               {"MyVar.ZoomClip <= null", false, "null only takes == and !=, not <="},
               {"MyVar.ObjArr == 1", false, "a list cannot be compared"},
               {"MyVar.nope == 1", false, "unknown field MyVar.nope"},
               {"Ads.nope == 1", false, "unknown field Ads.nope"},
               {"MyVar.total[1] == 1", false, "MyVar.total is not a list"},
               {"MyVar.total.length == 1", false, "MyVar.total is not a list"},
               {"MyVar.ObjArr[121] == 1", false, "MyVar.ObjArr[121] is past the end (length 121)"},
           });
}

// exists gives false for a missing clip, while other properties of a missing clip are errors. The
// error names the part that was not found and the clip it was looked for under, so box/nowhere is
// reported as missing under box.
TEST(Expect, ClipProperties) {
  FakeHost host;
  host.clip("box").alpha = 0.5;
  // Reads back as -90, the same direction: 270 - 360 = -90.
  host.clip("box").setRotation(270);
  host.clip("box").buttonMode = true;
  host.clip("panel").visible = false;
  runTable(host, {
                     {"box.x == 200", true, ""},
                     {"box.y == 0", true, ""},
                     {"box.alpha == 0.5", true, ""},
                     {"box.rotation == -90", true, ""},
                     {"box.button == true", true, ""},
                     {"box.visible == true", true, ""},
                     {"panel.visible == false", true, ""},
                     {"panel/d3.visible == true", true, ""},  // its own flag, not the parent's
                     {"spinner.frame == 1", true, ""},
                     {"spinner.label == \"\"", true, ""},
                     {"caption.text == \"hello\"", true, ""},
                     {"caption.text == \"bye\"", false, "actual \"hello\""},
                     {"box/d3.exists == true", true, ""},
                     {"nowhere.exists == false", true, ""},
                     {"box/nowhere.exists == false", true, ""},
                     {"nowhere.frame == 1", false, "no clip 'nowhere' under the root"},
                     {"box/nowhere.x == 1", false, "no clip 'nowhere' under 'box'"},
                 });
}

// Each expect on sounds.played uses up the list. The first line sees both sounds joined by a
// comma, and the second already finds the list empty.
TEST(Expect, SoundsPlayedSinceTheLastCheck) {
  FakeHost host;
  host.sounds = {"click", "door"};
  EXPECT_EQ(host.run("expect sounds.played == \"click,door\"\nexpect sounds.played == \"\"\n"), 0)
      << host.err.str();
  host.sounds = {"click"};
  EXPECT_EQ(host.run("expect sounds.played == \"door\"\n"), 1);
  EXPECT_NE(host.err.str().find("actual \"click\""), std::string::npos) << host.err.str();
  EXPECT_EQ(host.run("expect sounds.played == \"\"\n"), 0) << "a failed check also starts a new list";
}

// The sounds come 100 ms apart, so waitfor checks many times before both are there. Those early
// checks must not empty the list as a failed expect does, or creak would be gone when bell
// arrives. Once the condition holds the list starts anew, so the last line finds it empty.
TEST(Expect, SoundsCollectWhileWaiting) {
  FakeHost host;
  host.runtime().setTimeout(100, [&] { host.sounds.push_back("creak"); });
  host.runtime().setTimeout(200, [&] { host.sounds.push_back("bell"); });
  EXPECT_EQ(host.run("waitfor sounds.played == \"creak,bell\" 1000\nexpect sounds.played == \"\"\n"), 0)
      << host.err.str();
}

// The value changes at 500 ms and the limit is 1000, so the end time tells whether waitfor stopped
// early or used up its limit.
TEST(WaitFor, StepsFrameByFrameUntilItHolds) {
  FakeHost host;
  host.runtime().setTimeout(500, [&] { host.myVar.lastFrame = 4; });
  EXPECT_EQ(host.run("waitfor MyVar.lastFrame == 4 1000\n"), 0) << host.err.str();
  EXPECT_GE(host.runtime().nowMs(), 500);
  // Allows one frame after the timer, plus 1 ms for rounding.
  EXPECT_LT(host.runtime().nowMs(), 500 + 1000 / rt::Runtime::kFps + 1)
      << "stopped on the first frame it held";
}

// With a limit of 0 there is no time to step, so this passes only if the condition is tested
// before the clock moves.
TEST(WaitFor, ChecksBeforeTheFirstStep) {
  FakeHost host;
  EXPECT_EQ(host.run("waitfor MyVar.total == 43 0\n"), 0) << host.err.str();
  EXPECT_EQ(host.runtime().tickCount(), 0u);
}

TEST(WaitFor, FailsAfterItsLongestWait) {
  FakeHost host;
  EXPECT_EQ(host.run("wait 10\nwaitfor MyVar.lastFrame == 4 200\nexpect MyVar.total == 0\n"), 1);
  const std::string err = host.err.str();
  EXPECT_EQ(err.rfind("test.drv:2: ", 0), 0u) << err;
  EXPECT_NE(err.find("timed out after 200 ms"), std::string::npos) << err;
  EXPECT_NE(err.find("actual 0"), std::string::npos) << err;
  EXPECT_GE(host.runtime().nowMs(), 210);
  // Time moves in whole frames, so the end may pass the limit by up to one frame, plus 1 ms for
  // rounding.
  EXPECT_LE(host.runtime().nowMs(), 210 + 1000 / rt::Runtime::kFps + 1);
}

// A missing clip fails an expect at once, but waitfor keeps trying because the clip may still be
// added. If it never comes, the error at the end still says which clip was missing.
TEST(WaitFor, WaitsForAClipToAppearAndForItsFrame) {
  FakeHost host;
  EXPECT_EQ(host.run("waitfor spinner.frame == 5 1000\n"), 0) << host.err.str();
  EXPECT_EQ(host.clip("spinner").currentFrame(), 5);
  // Adds the clip in the middle of the next run, so the first checks of that run find nothing
  // called late.
  host.runtime().setTimeout(300, [&] { host.runtime().root()->addChild("Button", "late"); });
  EXPECT_EQ(host.run("waitfor late.x == 0 1000\n"), 0) << host.err.str();
  EXPECT_EQ(host.run("waitfor never.x == 0 100\n"), 1);
  EXPECT_NE(host.err.str().find("no clip 'never'"), std::string::npos) << host.err.str();
}

// Waiting would not turn text into a number, so a type mismatch ends the waitfor before the first
// tick, although 5000 ms are allowed.
TEST(WaitFor, AMismatchFailsAtOnce) {
  FakeHost host;
  EXPECT_EQ(host.run("waitfor MyVar.ZoomCount == 3 5000\n"), 1);
  EXPECT_NE(host.err.str().find("type mismatch"), std::string::npos) << host.err.str();
  EXPECT_EQ(host.runtime().tickCount(), 0u);
}

}  // namespace
