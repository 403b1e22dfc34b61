// The other commands: time, jumps of the root, the dump, and the device and
// service calls that the host may not support yet.
#include <gtest/gtest.h>

#include "fake_host.h"

namespace {

using drivertest::FakeHost;
using Events = std::vector<std::string>;

// One virtual second yields exactly kFps ticks. The equality also covers the second command: wait
// 0 succeeds but adds neither time nor a tick.
TEST(Commands, WaitMovesVirtualTime) {
  FakeHost host;
  ASSERT_EQ(host.run("wait 1000\nwait 0\n"), 0) << host.err.str();
  EXPECT_EQ(host.runtime().nowMs(), 1000);
  EXPECT_EQ(host.runtime().tickCount(), static_cast<std::uint64_t>(rt::Runtime::kFps));
}

// The later runs use the same host, so the root keeps its frame from script to script, while
// FakeHost::run empties err first and each message check sees one run's text.
TEST(Commands, GotoByLabelOrNumber) {
  FakeHost host;
  ASSERT_EQ(host.run("goto end\nexpect Ads.frame == 3\ngoto 2\nexpect Ads.label == \"main\"\n"), 0)
      << host.err.str();
  EXPECT_EQ(host.run("goto nowhere\n"), 1);
  EXPECT_EQ(host.err.str(), "test.drv:1: the root has no frame labelled \"nowhere\"\n");
  EXPECT_EQ(host.run("goto 4\n"), 1);
  EXPECT_EQ(host.err.str(), "test.drv:1: the root has no frame 4 (frames 1..3)\n");
  EXPECT_EQ(host.run("goto 0\n"), 1);
  // Still the frame set by goto 2 in the first script: a refused goto leaves the root where it
  // stood.
  EXPECT_EQ(host.runtime().root()->currentFrame(), 2);
}

TEST(Commands, ShowSendsAnyClipToAFrame) {
  FakeHost host;
  // The spinner has no stops and plays on by itself, so finding frame 7 again after 200 ms shows
  // that show also halts the clip.
  ASSERT_EQ(host.run("show spinner 7\nexpect spinner.frame == 7\nwait 200\nexpect spinner.frame == 7\n"), 0)
      << host.err.str();
  EXPECT_EQ(host.run("show spinner 11\n"), 1);
  EXPECT_EQ(host.err.str(), "test.drv:1: spinner has no frame 11 (frames 1..10)\n");
  EXPECT_EQ(host.run("show nothing 1\n"), 1);
  EXPECT_EQ(host.run("show spinner\n"), 1);  // the frame is missing: goto takes one word
}

TEST(Commands, DumpPrintsTheStateAsJson) {
  FakeHost host;
  host.myVar.lastFrame = 6;
  ASSERT_EQ(host.run("dump\n"), 0) << host.err.str();
  // parse throws on trailing text, so out must hold the JSON and nothing else. The label is
  // "title" because a new root stands on frame 1.
  const auto j = nlohmann::json::parse(host.out.str());
  EXPECT_EQ(j["MyVar"]["lastFrame"], 6);
  EXPECT_EQ(j["Ads"]["label"], "title");
}

TEST(Commands, HostCallsInOrder) {
  FakeHost host;
  ASSERT_EQ(host.run("key Back\ndeactivate\nactivate\nnetwork off\nnetwork on\nad onInterstitialClosed\n"
                     "screenshot shot.png\nrestart\n"),
            0)
      << host.err.str();
  // Key names in any case; the device hears its own name for the key.
  EXPECT_EQ(host.events, (Events{"key BACK", "deactivate", "activate", "network off", "network on",
                                 "ad onInterstitialClosed", "screenshot shot.png", "restart"}));
}

TEST(Commands, UnsupportedHostCallsFail) {
  for (const char* line :
       {"key BACK", "deactivate", "activate", "network on", "ad shown", "screenshot a.png", "restart"}) {
    FakeHost host;
    host.supported = false;
    EXPECT_EQ(host.run(std::string("dump\n") + line + "\nwait 100\n"), 1) << line;
    EXPECT_EQ(host.err.str(), "test.drv:2: " + std::string(line) + ": not yet supported\n");
    EXPECT_EQ(host.runtime().nowMs(), 0) << "nothing after the failure runs";
  }
}

TEST(Commands, ASyntaxErrorStopsTheScriptBeforeAnythingRuns) {
  FakeHost host;
  // Without this handler a tap would leave no trace, and the empty events below would prove
  // nothing.
  host.watch(host.clip("box"), "box");
  EXPECT_EQ(host.run("tap box\nwait 100\nbogus\n"), 1);
  EXPECT_EQ(host.err.str(), "test.drv:3: unknown command 'bogus'\n");
  EXPECT_TRUE(host.events.empty());
  EXPECT_EQ(host.runtime().nowMs(), 0);
}

TEST(Commands, CommentsBlankLinesAndCrlf) {
  FakeHost host;
  // The carriage return before each newline must count as a blank: the second line holds nothing
  // else, and on the last line it would otherwise stick to the value 1.
  EXPECT_EQ(host.run("# a play script\r\n\r\n  wait 100   # settle\r\nexpect Ads.frame == 1\r\n"), 0)
      << host.err.str();
  EXPECT_EQ(host.run(""), 0);
}

}  // namespace

namespace {

TEST(Commands, StoreValuesAreChecked) {
  FakeHost host;
  // gid is present with the value null, while score is absent. storeValue hands back a JSON null
  // for the first and nullopt for the second, so exists must be true for one and false for the
  // other.
  host.store = {{"lastFrame", 7}, {"ObjArr", {"", 1, 0}}, {"gid", nullptr}};
  EXPECT_EQ(host.run("expect store.s.lastFrame == 7\n"
                     "expect store.s.ObjArr[2] == 0\n"
                     "expect store.s.ObjArr.length == 3\n"
                     "expect store.s.gid == null\n"
                     "expect store.s.gid.exists == true\n"
                     "expect store.s.score.exists == false\n"),
            0)
      << host.err.str();
  struct Case {
    const char* line;
    const char* message;
  };
  const Case failures[] = {
      {"expect store.s.lastFrame == 4", "expected store.s.lastFrame == 4, actual 7"},
      {"expect store.s.score == 0", "store s has no key score"},
      {"expect store.s.lastFrame[0] == 0", "store.s.lastFrame is not a list"},
      {"expect store.other.k == 1", "no store named \"other\""},
  };
  for (const Case& c : failures) {
    EXPECT_EQ(host.run(c.line), 1) << c.line;
    // The script name and line number stand before the message, so it is looked for as a part of
    // err.
    EXPECT_NE(host.err.str().find(c.message), std::string::npos) << host.err.str();
  }
}

}  // namespace
