// The nudge through a whole game: the playthrough script is played as written,
// and at four places (the start, after the first item, in the middle of the tea
// trolley, with everything done but the front door) the player asks for three
// nudges. Each names the step the game allows next in the right room, where,
// then what, then how; nothing of the game changes (the state record, the
// root's fields, every clip's frame), so the rest of the script, with its
// exact score, still plays out; the end screen counts the nudges.
#include "game/steps/nudge.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_host.h"
#include "driver/driver.h"
#include "game/state/rooms.h"

namespace {

using steps::Kind;

const char* const kPlaythrough = CLOCKMAKER_TEST_DATA "/../scripts/playthrough.drv";

void frames(const rt::Clip& c, const std::string& path, std::map<std::string, int>& out) {
  out[path] = c.currentFrame();
  for (int i = 0; i < c.numChildren(); ++i) {
    const rt::Clip& k = *c.children()[static_cast<std::size_t>(i)];
    frames(k, path + "/" + std::to_string(i) + k.name(), out);
  }
}

struct Pause {
  const char* what;
  const char* after;  // the script plays up to and including the first line after the one before that is this
  Kind kind;          // the step the nudges must name
  const char* source;
  int room;  // the room it is in
};

std::string run(app::HeadlessHost& host, const std::string& script, const char* name) {
  std::istringstream in(script);
  std::ostringstream out, err;
  const int rc = driver::runScript(in, name, host, out, err);
  return rc == 0 ? "" : err.str();
}

const steps::StepRow& rowOf(Kind kind, std::string_view source) {
  for (const steps::Step& s : steps::model().steps)
    if (s.row.kind == kind && s.row.source == source) return s.row;
  ADD_FAILURE() << "no step " << source;
  return steps::model().steps.front().row;
}

TEST(Nudge, NamesTheNextStepInTiersAndChangesNothingThroughAWholeGame) {
  std::ifstream file(kPlaythrough);
  ASSERT_TRUE(file) << kPlaythrough;
  std::vector<std::string> lines;
  for (std::string l; std::getline(file, l);) lines.push_back(l);

  const Pause pauses[] = {
      {"at the start", "expect MyVar.array.length == 0", Kind::Take, "Symbol242_107", 1},
      {"after the first item", "expect MyVar.array[0] == 12", Kind::Use, "Symbol15_174", 1},
      // Three of the trolley's eight moves made.
      {"in the middle of the tea trolley", "tap puz8/m1", Kind::Solve, "Symbol156copy_806", 3},
      {"everything done but the front door", "tap Symbol6_131/Down_btn", Kind::Use, "Symbol165_111", 7},
  };
  // The trolley pause comes at the second "tap puz8/m1", after two turns.
  const int skips[] = {0, 0, 1, 0};

  std::string error;
  auto host = app::HeadlessHost::create(CLOCKMAKER_ASSET_DIR, std::nullopt, &error);
  ASSERT_TRUE(host) << error;
  steps::Nudge& nudge = host->game().parts().nudge();
  std::size_t at = 0;
  int asked = 0;
  for (std::size_t p = 0; p < std::size(pauses); ++p) {
    const Pause& pause = pauses[p];
    SCOPED_TRACE(pause.what);
    std::string upTo;
    int skip = skips[p];
    for (; at < lines.size(); ++at) {
      upTo += lines[at] + "\n";
      if (lines[at] == pause.after && skip-- == 0) {
        ++at;
        break;
      }
    }
    ASSERT_LT(at, lines.size());
    ASSERT_EQ(run(*host, upTo, "playthrough"), "");

    // The music's channel changes: the dialog stops the music, and it starts again.
    auto state = [&] {
      nlohmann::json d = host->dump();
      d["Ads"].erase("bgChannel");
      return d;
    };
    const nlohmann::json before = state();
    std::map<std::string, int> framesBefore;
    frames(*host->runtime().root(), "", framesBefore);
    const steps::StepRow& row = rowOf(pause.kind, pause.source);
    const state::Room* room = state::roomByScene(pause.room);
    ASSERT_NE(room, nullptr);
    EXPECT_NE(row.where.find(room->what.substr(4)), std::string::npos) << row.where;
    for (std::string_view line : {row.where, row.what, row.how}) {
      // The driver's nudge fails on its own when the state record or the root's fields change.
      ASSERT_EQ(run(*host, "nudge\n", "nudge"), "");
      ++asked;
      EXPECT_EQ(nudge.line(), line);
      ASSERT_EQ(
          run(*host, "expect nudgeCard.visible == true\ntapat 120 420\nexpect nudgeCard.visible == false\n",
              "close"),
          "");
      EXPECT_EQ(nudge.line(), "");
    }
    EXPECT_EQ(state(), before);
    std::map<std::string, int> framesAfter;
    frames(*host->runtime().root(), "", framesAfter);
    EXPECT_EQ(framesAfter, framesBefore);
  }
  std::string rest;
  for (; at < lines.size(); ++at) rest += lines[at] + "\n";
  ASSERT_EQ(run(*host, rest, "playthrough"), "");
  EXPECT_EQ(nudge.used(), asked);
  EXPECT_EQ(run(*host, "expect nudges_txt.text == \"finished with 12 nudges\"\n", "end"), "");
}

TEST(Nudge, NearestRoomFirstAndNeverAStepNotYetPossible) {
  // A view of the start with the hall's table retired: of the hall's steps only
  // the umbrella stand and the floor remain, and from the kitchen the nearest
  // possible steps are the study's and the kitchen's own.
  struct Start : steps::View {
    bool done(int) const override { return false; }
    bool holds(int) const override { return false; }
    bool live(steps::Place p) const override { return !(p.scene == 1 && p.closeup == 2); }
  } start;
  const steps::Model& m = steps::model();
  const int inHall = steps::nextStep(m, start, 1);
  ASSERT_GE(inHall, 0);
  EXPECT_EQ(m.steps[static_cast<std::size_t>(inHall)].row.source,
            "Symbol141_858");  // the umbrella stand's lid
  const int inKitchen = steps::nextStep(m, start, 5);
  ASSERT_GE(inKitchen, 0);
  EXPECT_EQ(m.steps[static_cast<std::size_t>(inKitchen)].place.scene, 5);
  EXPECT_EQ(m.steps[static_cast<std::size_t>(inKitchen)].row.source, "Symbol93_188");  // the blind
  const int inStudy = steps::nextStep(m, start, 4);
  ASSERT_GE(inStudy, 0);
  EXPECT_EQ(m.steps[static_cast<std::size_t>(inStudy)].row.source, "Symbol422_751");  // the gear on the floor
  // Nothing possible: none.
  struct Done : steps::View {
    bool done(int) const override { return true; }
    bool holds(int) const override { return true; }
    bool live(steps::Place) const override { return true; }
  } all;
  EXPECT_EQ(steps::nextStep(m, all, 1), -1);
}

}  // namespace
