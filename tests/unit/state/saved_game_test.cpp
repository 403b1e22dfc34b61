// The saved game: what a save writes (against a golden file of format 1),
// what a continue reads back, and the stores that are refused.
#include "game/state/saved_game.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "fixtures.h"
#include "game/items/catalogue.h"

namespace {

using nlohmann::json;
using state::AdsFields;
using state::MyVar;

std::string goldenPath() {
  return std::string(CLOCKMAKER_TEST_DATA) + "/saves/format1_f3.json";
}

// Reads the whole file into a string before parsing. A file that cannot be opened gives an empty
// text, on which json::parse throws, so the test that called this fails instead of going on with
// an empty save.
json readGolden() {
  std::ifstream in(goldenPath());
  std::stringstream ss;
  ss << in.rdbuf();
  return json::parse(ss.str());
}

// Turns the store into one JSON object, one member per key, so a whole save can be compared with
// the golden file at once. Starting from json::object() makes an empty store compare as {} and not
// as null.
json contents(const statetest::MapStore& s) {
  json j = json::object();
  for (const auto& [k, v] : s.data) j[k] = v;
  return j;
}

// The inverse of contents(): each top-level member becomes one key of the store, with lists kept
// whole as its value. It writes straight into the map, so a damaged save gets in without passing
// through saveFun, and clearing first leaves no key of an earlier fill behind.
void fill(statetest::MapStore& s, const json& j) {
  s.data.clear();
  for (const auto& [k, v] : j.items()) s.data[k] = v;
}

// A game under way in "f3" (frame 7): three items taken into the bar and a
// copy of the counted item, one puzzle solved, a hotspot retired, a close-up
// open, 10 s played.
struct GameInF3 {
  // Declared before the two records so that it is built first and destroyed last: the clip
  // references put into them below point at clips this member owns.
  statetest::LiveClips clips;
  MyVar v;
  AdsFields a;
  GameInF3() {
    // Comes before the assignments below, so that they have the last word over the boot values.
    a.bootValues();
    // saveFun writes nothing while this is false, so a fixture without it would leave every store
    // empty.
    a.once = true;
    v.lastFrame = 7;
    v.ZoomCount = "f3";
    v.TopCount = 2;
    v.HitClip = true;
    // These four ids have to agree with the flags around them. 16 is the copy that BlackCount 1
    // stands for: with {12, 5, 3} and the same count the save is refused.
    v.array = {16, 12, 5, 3};
    v.BlackCount = 1;
    v.BlackArr[1] = 0.0;
    // An item held must have its ObjArr flag at 0, because 1 says it still lies in its place and
    // the rules refuse that. 16 is left out here, as BlackCount and BlackArr account for it.
    for (int id : {12, 5, 3}) v.ObjArr[static_cast<std::size_t>(id)] = 0.0;
    // A solved puzzle holds "Done", while an unsolved one holds its own index as text, such as "3"
    // at index 3.
    v.PuzzleArr[2] = std::string("Done");
    v.openArr[4] = 0.0;
    // Builds a list whose element 0 is the empty text and whose real entries follow, here "", 1,
    // 4, 6. The load refuses a list of this kind that lacks its leading "".
    v.MArr3 = state::placeholderThen({1, 4, 6});
    v.gamedeactive = true;
    v.clueArr = state::placeholderThen({1, 3});
    a.clueArr = state::placeholderThen({9});  // never stored: MyVar's wins
    a.arr = {std::string("root arr")};        // never stored: dummyarry wins
    a.dummyarry = {std::string("dummy")};
    a.timerunss = 10;
    a.min = "00";
    a.sec = "10";
    a.score = 70;
    a.timeCnt = 42;
    a.ans = 12;
    // Run-time objects of this process.
    a.gid = 17;
    // This and the other run-time fields get real values on purpose: a null found in the store
    // then shows that saving dropped the value, not that the field was empty anyway.
    a.cleartimer = 18;
    a.bgSndObj = "Bg";
    a.subSoundObj = "Button";
    a.anothermov = clips.ref("md7");
    a.sizingMc = clips.ref("zoom");
    v.ZoomClip = clips.ref("other");
  }
};

TEST(SavedGame, WritesFormatOneExactlyAsTheGoldenFile) {
  GameInF3 g;
  statetest::MapStore store;
  ASSERT_TRUE(state::saveFun(store, g.v, g.a));
  const json golden = readGolden();
  // Compares the full contents, so an extra key fails as much as a missing or changed one. The
  // dump printed on failure can be held against the golden file.
  EXPECT_EQ(contents(store), golden) << contents(store).dump(1);
  // The 75 keys of the game and the format version.
  EXPECT_EQ(golden.size(), 76u);
  EXPECT_EQ(state::savedKeys().size(), 75u);
  EXPECT_EQ(golden[state::kFormatKey], 1);
}

TEST(SavedGame, TheStoredArrIsDummyarryAndClueArrIsTheRecords) {
  GameInF3 g;
  statetest::MapStore store;
  ASSERT_TRUE(state::saveFun(store, g.v, g.a));
  EXPECT_EQ(store.data.at("arr"), json({"dummy"}));
  EXPECT_EQ(store.data.at("clueArr"), json({"", 1, 3}));
  EXPECT_EQ(store.data.at("lastFrame"), 7);
}

TEST(SavedGame, RunTimeObjectsAreStoredAsNull) {
  GameInF3 g;
  statetest::MapStore store;
  ASSERT_TRUE(state::saveFun(store, g.v, g.a));
  // The keys must be present and hold null. A key left out altogether would make at() throw, and a
  // load refuses a save with a key missing.
  for (const char* k : {"gid", "cleartimer", "bgSndObj", "subSoundObj", "anothermov", "sizingMc",
                        "dummymovieclip", "ZoomClip"})
    EXPECT_TRUE(store.data.at(k).is_null()) << k;
}

TEST(SavedGame, NothingIsWrittenBeforeAGameIsUnderWay) {
  GameInF3 g;
  // The rest of the fixture stays a valid game, so this switch alone accounts for the refusal.
  g.a.once = false;
  statetest::MapStore store;
  EXPECT_FALSE(state::saveFun(store, g.v, g.a));
  EXPECT_TRUE(store.data.empty());
}

// A save of format 1 as an earlier game wrote it reads back into every field.
TEST(SavedGame, AFormatOneSaveContinues) {
  statetest::MapStore store;
  fill(store, readGolden());
  EXPECT_EQ(state::saveProblem(store, items::heldItems()), std::nullopt);

  statetest::LiveClips clips;
  MyVar v;
  AdsFields a;
  a.bootValues();
  a.tInt = 1;  // the countdown the continue button has just started
  // The save holds null for this key, so a load that read it back would drop the reference. The
  // check that it has not expired relies on this live clip.
  a.anothermov = clips.ref("md7");
  ASSERT_EQ(state::loadFun(store, v, a, items::heldItems()), std::nullopt);
  EXPECT_EQ(v.lastFrame, 7);
  EXPECT_EQ(v.TopCount, 2);
  EXPECT_TRUE(v.HitClip);
  EXPECT_EQ(v.array, (std::vector<int>{16, 12, 5, 3}));
  // One stored key fills the field in both records, and the same goes for clueArr below.
  EXPECT_EQ(a.array, v.array);
  EXPECT_EQ(v.BlackCount, 1);
  EXPECT_TRUE(state::isNumber(v.ObjArr[5], 0));
  EXPECT_TRUE(state::isText(v.PuzzleArr[2], "Done"));
  EXPECT_TRUE(state::isText(v.PuzzleArr[3], "3"));
  EXPECT_EQ(v.MArr3, state::placeholderThen({1, 4, 6}));
  EXPECT_TRUE(v.gamedeactive);
  EXPECT_EQ(v.clueArr, state::placeholderThen({1, 3}));
  EXPECT_EQ(a.clueArr, v.clueArr);
  // The fixture's own "root arr" does not come back: the key "arr" was written from dummyarry, and
  // loading puts that one list into both fields.
  EXPECT_EQ(a.arr, (state::List{std::string("dummy")}));
  EXPECT_EQ(a.dummyarry, a.arr);
  EXPECT_EQ(a.timerunss, 10);
  EXPECT_EQ(a.score, 70);
  EXPECT_EQ(a.timeCnt, 42);
  EXPECT_EQ(a.sec, "10");
  // Run-time objects are never read back: the game's own stay as they are.
  EXPECT_EQ(a.gid, 0u);
  EXPECT_EQ(a.tInt, 1u);
  EXPECT_FALSE(a.bgSndObj);
  EXPECT_FALSE(a.anothermov.expired());
  // Not stored: the switches keep their boot values.
  EXPECT_FALSE(a.once);
  // As once is false after a load although the save was made with it true, saveFun would write
  // nothing until the game sets it again.
  EXPECT_FALSE(a.bg_mut);
}

TEST(SavedGame, AStoreThatIsNotACompleteSaveIsRefusedWithItsReason) {
  struct Case {
    // The name labels a failure, damage edits a fresh copy of the golden save, and reason is a
    // part of the message that saveProblem must give, not the whole of it.
    const char* name;
    std::function<void(json&)> damage;
    const char* reason;
  };
  const Case cases[] = {
      {"only lastFrame, never saved",
       [](json& j) {
         // Replaces the whole object, so the format key goes too, and its absence is the reason
         // reported.
         j = {{"lastFrame", 7}};
       },
       "no format version"},
      {"a key missing", [](json& j) { j.erase("score"); }, "key \"score\" is missing"},
      {"the last key missing", [](json& j) { j.erase("CutCount"); }, "key \"CutCount\" is missing"},
      {"a number as text", [](json& j) { j["score"] = "70"; }, "key \"score\" holds a text"},
      {"a real for a whole number", [](json& j) { j["timerunss"] = 10.5; },
       "key \"timerunss\" holds a number"},
      {"a whole number too large", [](json& j) { j["score"] = 1e12; }, "key \"score\""},
      {"a list as an object", [](json& j) { j["ObjArr"] = json::object(); },
       "key \"ObjArr\" holds an object"},
      {"a flag list cut short", [](json& j) { j["ObjArr"].erase(100); },
       "key \"ObjArr\" holds a list of 120"},
      {"a hotspot list grown", [](json& j) { j["MArr7"].push_back(9); }, "key \"MArr7\""},
      {"a list without its \"\"", [](json& j) { j["PuzzleArr"][0] = 0; }, "does not start with \"\""},
      {"a list element that is a list", [](json& j) { j["hArr1"].push_back(json::array()); },
       "key \"hArr1\""},
      {"an unknown item held", [](json& j) { j["array"].push_back(99); }, "key \"array\" holds 99"},
      {"no room's frame", [](json& j) { j["lastFrame"] = 3; }, "which is no room's frame"},
      {"a bool as a number", [](json& j) { j["gameStatus"] = 0; }, "key \"gameStatus\""},
      {"a handle that is no placeholder", [](json& j) { j["gid"] = 17; }, "key \"gid\" holds a whole number"},
      {"a newer format", [](json& j) { j[state::kFormatKey] = 2; }, "written by a newer game"},
      {"a format as text", [](json& j) { j[state::kFormatKey] = "1"; }, "format version holds a text"},
      {"a format past every signed number", [](json& j) { j[state::kFormatKey] = 18446744073709551615u; },
       "format 18446744073709551615"},
      // The rules play keeps.
      {"an item four times in the bar",
       [](json& j) {
         // Item 12 is one the golden save rightly holds, with its ObjArr flag at 0, so it is the
         // repetition that is wrong about it.
         j["array"] = {12, 12, 12, 12};
       },
       "holds item 12 twice"},
      {"an item twice in the bar",
       [](json& j) {
         j["array"] = {30, 30};
         // Marks item 30 as taken, so that the rule against holding an item that still lies in its
         // place does not apply and the repeat is what gets reported.
         j["ObjArr"][30] = 0;
       },
       "holds item 30 twice"},
      {"an item held that still lies in its place", [](json& j) { j["ObjArr"][12] = 1; },
       "item 12, which \"ObjArr\" says still lies in its place"},
      {"an item held that has been used", [](json& j) { j["HitArr"][5] = 0; },
       "item 5, which \"HitArr\" says has been used"},
      {"an id that never enters the bar", [](json& j) { j["array"].push_back(35); }, "never enters the bar"},
      {"copies counted but not held",
       [](json& j) {
         // Drops 16 and leaves BlackCount at 1; the next case does the reverse, keeping 16 and
         // setting the count to 0. Together they check the agreement from both sides.
         j["array"] = {12, 5, 3};
       },
       "\"BlackCount\" holds 1, but the bar does not hold"},
      {"copies held but none counted", [](json& j) { j["BlackCount"] = 0; }, "but the bar holds"},
      {"more copies than there are", [](json& j) { j["BlackCount"] = 5; }, "\"BlackCount\" holds 5"},
      {"copies below none", [](json& j) { j["BlackCount"] = -5; }, "\"BlackCount\" holds -5"},
      {"the bar's capacity below none", [](json& j) { j["INVCount"] = -1; }, "\"INVCount\" holds -1"},
      {"a bar that would lay out for ever", [](json& j) { j["total"] = 2147483647; },
       "\"total\" holds 2147483647"},
      {"a close-up the room does not have", [](json& j) { j["TopCount"] = 99; }, "\"TopCount\" holds 99"},
      {"a close-up below none", [](json& j) { j["TopCount"] = -1; }, "\"TopCount\" holds -1"},
      {"a hotspot the room does not have",
       [](json& j) {
         // Keeps the leading "" and the valid hotspot 1, so the list has the right shape and the 7
         // is what the rule objects to.
         j["MArr3"] = {"", 1, 7};
       },
       "\"MArr3\" holds 7, which is no hotspot of the parlour"},
      {"a hotspot that is no whole number",
       [](json& j) {
         j["MArr3"] = {"", 1.5};
       },
       "\"MArr3\" holds 1.5"},
      {"a hotspot twice",
       [](json& j) {
         // Hotspot 4 is valid by itself, being in the golden list 1, 4, 6, so the refusal comes
         // from its appearing twice.
         j["MArr3"] = {"", 4, 4};
       },
       "hotspot 4 twice"},
      {"a flag neither pending nor done", [](json& j) { j["ObjArr"][7] = 5; }, "\"ObjArr\" holds 5 at 7"},
      {"a fixture flag of another fixture", [](json& j) { j["openArr"][3] = 4; }, "\"openArr\" holds 4 at 3"},
      {"a puzzle neither unsolved nor solved", [](json& j) { j["PuzzleArr"][3] = "4"; },
       "\"PuzzleArr\" holds \"4\" at 3"},
      {"a play clock about to overflow", [](json& j) { j["timerunss"] = 2147483647; },
       "\"timerunss\" holds 2147483647"},
      {"a play clock below none", [](json& j) { j["timerunss"] = -1; }, "\"timerunss\" holds -1"},
      {"a score about to overflow", [](json& j) { j["score"] = 2147483647; }, "\"score\" holds 2147483647"},
      {"a countdown past any bound", [](json& j) { j["timeCnt"] = 1e300; }, "\"timeCnt\" holds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Read anew for each case, so that one case's damage does not carry over into the next.
    json j = readGolden();
    c.damage(j);
    statetest::MapStore store;
    fill(store, j);
    const auto problem = state::saveProblem(store, items::heldItems());
    ASSERT_TRUE(problem);
    // A search for a part of the text lets the message carry more detail around the reason.
    EXPECT_NE(problem->find(c.reason), std::string::npos) << *problem;

    // A refused save changes nothing.
    MyVar v;
    AdsFields a;
    const json before = v.toJson();
    // Loading must refuse with the very message saveProblem gave, so the two cannot drift apart in
    // what they accept.
    EXPECT_EQ(state::loadFun(store, v, a, items::heldItems()), problem);
    EXPECT_EQ(v.toJson(), before);
    // The golden save holds a score of 70, so a load that filled fields before finding the problem
    // could show up here, as it could in the comparison of the whole record above.
    EXPECT_EQ(a.score, 0);
  }
}

}  // namespace
