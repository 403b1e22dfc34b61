// The state record MyVar: every default, length and encoding; reset_fun
// bringing every field back; the store handle surviving the reset.
#include "game/state/my_var.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "fixtures.h"

namespace {

using nlohmann::json;
using state::MyVar;

// "" followed by n copies of v.
json flags(int n, json v) {
  // The placeholder sits at index 0, so ids count from 1 and index n is the last: flags(32, 1) has
  // 33 elements, with the flag of id 32 at index 32.
  json a = json::array({""});
  for (int i = 0; i < n; ++i) a.push_back(v);
  return a;
}

// One row of the defaults table. field is the key under which MyVar::toJson dumps the member, and
// value is compared as JSON, so the kind counts too: the text "7" does not equal the number 7.
struct Default {
  const char* field;
  json value;
};

// Every field of the record with its default as the game's design gives it.
std::vector<Default> designDefaults() {
  // A new member in the dump needs a row here, or EveryFieldStartsAtItsDefault reports it as
  // having no default. The rows describe a record made without a store and holding no clip, hence
  // null for so and ZoomClip. PuzzleArr has quoted numbers and openArr bare ones, because the two
  // lists hold different kinds.
  return {
      {"ObjArr", flags(120, 1)},
      {"HitArr", flags(120, 1)},
      {"BlackArr", flags(32, 1)},
      {"TshirtArr", flags(8, 1)},
      {"openArr", json::parse(R"(["",1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19])")},
      {"PuzzleArr", json::parse(R"(["","1","2","3","4","5","6","7","8","9","10","11","12","13"])")},
      {"InwArr", json::parse(R"(["",31,32,13,21,30,34,41,42])")},
      {"MArr1", json::parse(R"(["",1,2,3,4,5,6])")},
      {"MArr2", json::parse(R"(["",1,2,3,4,5,6,7])")},
      {"MArr3", json::parse(R"(["",1,3,4,6])")},
      {"MArr4", json::parse(R"(["",1,2,3,4,5,6,7])")},
      {"MArr5", json::parse(R"(["",1,2,3,4,5,6])")},
      {"MArr6", json::parse(R"(["",1,2,3,4,5,6])")},
      {"MArr7", json::parse(R"(["",1,2,3,4,5])")},
      {"array", json::array()},
      {"total", 43},
      {"INVCount", 100},
      {"BlackCount", 0},
      {"lastFrame", 0},
      {"ZoomCount", ""},
      {"TopCount", 0},
      {"HitClip", false},
      {"down_num", 0},
      {"monopen", false},
      {"monVal", false},
      {"gamedeactive", false},
      {"Hint_clicked", false},
      {"yes_Clicked", false},
      {"no_Clicked", false},
      {"screenDismiss", false},
      {"so", nullptr},
      {"NCount", 0},
      {"cnt", 0},
      {"ClueCount", 0},
      {"ShotCount", 0},
      {"CmCount", 0},
      {"CmCount2", 0},
      {"PuzCount", 0},
      {"WhiteCount", 0},
      {"SilverCount", 0},
      {"ScrewCount", 0},
      {"CutCount", 0},
      {"Ntotal", 20},
      {"menu_clicked", false},
      {"EntClip", false},
      {"ShotClip", false},
      {"ZoomClicked", false},
      {"ZoomClip", nullptr},
      {"hArr1", json::array({""})},
      {"hArr2", json::array({""})},
      {"closeArr", json::array({""})},
      {"clueArr", json::array({"", 1})},
      {"JoinArr", json::array({"", 1})},
      {"WhiteArr", flags(16, 1)},
      {"BlueArr", flags(12, 1)},
      {"ScrewArr", flags(12, 1)},
      {"CutArr", flags(12, 1)},
      {"SilverArr", flags(12, 1)},
      {"KNArr", flags(12, 1)},
  };
}

// Checks the table and the dump against each other in both directions: each row must match the
// dump, and each dumped key must have a row, so a field added on one side only fails.
TEST(MyVar, EveryFieldStartsAtItsDefault) {
  const json j = MyVar().toJson();
  std::set<std::string> listed;
  for (const auto& d : designDefaults()) {
    listed.insert(d.field);
    // This must stop the test before the lookup below: j is const, and operator[] on a const json
    // does not insert a missing key but has undefined behaviour.
    ASSERT_TRUE(j.contains(d.field)) << d.field << " missing from the dump";
    EXPECT_EQ(j[d.field], d.value) << d.field;
  }
  for (const auto& [name, value] : j.items())
    EXPECT_TRUE(listed.count(name)) << "field " << name << " has no default";
}

// The sizes are one more than the highest id because of the placeholder: the 120 flags of ObjArr
// give 121, the 19 numbers of openArr give 20, the 13 texts of PuzzleArr give 14.
TEST(MyVar, ListLengthsAndEncodings) {
  const MyVar v;
  EXPECT_EQ(v.ObjArr.size(), 121u);
  EXPECT_EQ(v.HitArr.size(), 121u);
  EXPECT_EQ(v.BlackArr.size(), 33u);
  EXPECT_EQ(v.TshirtArr.size(), 9u);
  EXPECT_EQ(v.openArr.size(), 20u);
  EXPECT_EQ(v.PuzzleArr.size(), 14u);
  // Element 0 is the empty text, never a flag.
  for (const auto* l : {&v.ObjArr, &v.HitArr, &v.BlackArr, &v.TshirtArr, &v.openArr, &v.PuzzleArr, &v.InwArr,
                        &v.MArr1, &v.MArr7, &v.WhiteArr, &v.KNArr, &v.hArr1, &v.clueArr})
    EXPECT_TRUE(state::isText(l->front(), "")) << "element 0 is not \"\"";
  // An unsolved puzzle holds the text of its number, not the number.
  EXPECT_TRUE(state::isText(v.PuzzleArr[7], "7"));
  EXPECT_FALSE(state::isNumber(v.PuzzleArr[7], 7));
  EXPECT_TRUE(state::isText(v.PuzzleArr[13], "13"));
  // A shut fixture holds its own number, not 1.
  EXPECT_TRUE(state::isNumber(v.openArr[12], 12));
  EXPECT_TRUE(state::isNumber(v.openArr[19], 19));
  // Pending flags are the number 1, also past the item ids in use.
  EXPECT_TRUE(state::isNumber(v.ObjArr[120], 1));
  EXPECT_TRUE(state::isNumber(v.BlackArr[32], 1));
  // The inventory order has no placeholder.
  EXPECT_TRUE(v.array.empty());
}

// One change to each field, so a reset that misses one shows in the dump.
std::vector<std::pair<std::string, std::function<void(MyVar&)>>> mutations(
    const statetest::LiveClips& clips) {
  using L = state::List;
  // Writes the number 0, which differs from a pending 1 and from a fixture's own number. The
  // lambdas that use it capture by value, because they are called after this function has
  // returned. clips is captured by reference instead, so the caller's LiveClips must outlive the
  // returned functions.
  auto done = [](L& l, std::size_t k) { l[k] = 0.0; };
  return {
      {"ObjArr", [=](MyVar& v) { done(v.ObjArr, 5); }},
      {"HitArr", [=](MyVar& v) { done(v.HitArr, 43); }},
      {"BlackArr", [=](MyVar& v) { done(v.BlackArr, 7); }},
      {"TshirtArr", [=](MyVar& v) { done(v.TshirtArr, 8); }},
      {"openArr", [=](MyVar& v) { done(v.openArr, 12); }},
      {"PuzzleArr", [](MyVar& v) { v.PuzzleArr[7] = std::string("Done"); }},
      {"InwArr", [](MyVar& v) { v.InwArr.pop_back(); }},
      {"MArr1", [](MyVar& v) { v.MArr1.erase(v.MArr1.begin() + 2); }},
      {"MArr2", [](MyVar& v) { v.MArr2.erase(v.MArr2.begin() + 1); }},
      {"MArr3", [](MyVar& v) { v.MArr3.push_back(9.0); }},
      {"MArr4", [](MyVar& v) { v.MArr4.pop_back(); }},
      {"MArr5", [](MyVar& v) { v.MArr5.pop_back(); }},
      {"MArr6", [](MyVar& v) { v.MArr6.pop_back(); }},
      {"MArr7", [](MyVar& v) { v.MArr7.pop_back(); }},
      {"array",
       [](MyVar& v) {
         v.array = {20, 3, 16};
       }},
      {"total", [](MyVar& v) { v.total = 1; }},
      {"INVCount", [](MyVar& v) { v.INVCount = 2; }},
      {"BlackCount", [](MyVar& v) { v.BlackCount = 3; }},
      {"lastFrame", [](MyVar& v) { v.lastFrame = 7; }},
      {"ZoomCount", [](MyVar& v) { v.ZoomCount = "f3"; }},
      {"TopCount", [](MyVar& v) { v.TopCount = 4; }},
      {"HitClip", [](MyVar& v) { v.HitClip = true; }},
      {"down_num", [](MyVar& v) { v.down_num = 5; }},
      {"monopen", [](MyVar& v) { v.monopen = true; }},
      {"monVal", [](MyVar& v) { v.monVal = true; }},
      {"gamedeactive", [](MyVar& v) { v.gamedeactive = true; }},
      {"Hint_clicked", [](MyVar& v) { v.Hint_clicked = true; }},
      {"yes_Clicked", [](MyVar& v) { v.yes_Clicked = true; }},
      {"no_Clicked", [](MyVar& v) { v.no_Clicked = true; }},
      {"screenDismiss", [](MyVar& v) { v.screenDismiss = true; }},
      {"NCount", [](MyVar& v) { v.NCount = 1; }},
      {"cnt", [](MyVar& v) { v.cnt = 2; }},
      {"ClueCount", [](MyVar& v) { v.ClueCount = 3; }},
      {"ShotCount", [](MyVar& v) { v.ShotCount = 4; }},
      {"CmCount", [](MyVar& v) { v.CmCount = 5; }},
      {"CmCount2", [](MyVar& v) { v.CmCount2 = 6; }},
      {"PuzCount", [](MyVar& v) { v.PuzCount = 7; }},
      {"WhiteCount", [](MyVar& v) { v.WhiteCount = 8; }},
      {"SilverCount", [](MyVar& v) { v.SilverCount = 9; }},
      {"ScrewCount", [](MyVar& v) { v.ScrewCount = 10; }},
      {"CutCount", [](MyVar& v) { v.CutCount = 11; }},
      {"Ntotal", [](MyVar& v) { v.Ntotal = 0; }},
      {"menu_clicked", [](MyVar& v) { v.menu_clicked = true; }},
      {"EntClip", [](MyVar& v) { v.EntClip = true; }},
      {"ShotClip", [](MyVar& v) { v.ShotClip = true; }},
      {"ZoomClicked", [](MyVar& v) { v.ZoomClicked = true; }},
      {"ZoomClip", [&clips](MyVar& v) { v.ZoomClip = clips.ref("zoom"); }},
      {"hArr1", [](MyVar& v) { v.hArr1.push_back(1.0); }},
      {"hArr2", [](MyVar& v) { v.hArr2.push_back(std::string("x")); }},
      {"closeArr", [](MyVar& v) { v.closeArr.push_back(2.0); }},
      {"clueArr", [=](MyVar& v) { done(v.clueArr, 1); }},
      {"JoinArr", [](MyVar& v) { v.JoinArr.push_back(2.0); }},
      {"WhiteArr", [=](MyVar& v) { done(v.WhiteArr, 16); }},
      {"BlueArr", [=](MyVar& v) { done(v.BlueArr, 1); }},
      {"ScrewArr", [=](MyVar& v) { done(v.ScrewArr, 2); }},
      {"CutArr", [=](MyVar& v) { done(v.CutArr, 3); }},
      {"SilverArr", [=](MyVar& v) { done(v.SilverArr, 4); }},
      {"KNArr", [=](MyVar& v) { done(v.KNArr, 12); }},
  };
}

// Changes the record field by field, then resets once and compares the whole dump with one from a
// fresh record. Each change is first shown to be visible in the dump, for otherwise the final
// comparison would pass for a field that reset_fun forgot.
TEST(MyVar, ResetBringsEveryFieldButTheStoreBackToItsDefault) {
  // Stays in scope for the whole test: a ZoomClip whose clip is gone dumps as null, which is also
  // its default, and the change would not show.
  statetest::LiveClips clips;
  auto store = std::make_shared<statetest::MapStore>();
  // Made with the same store as v, so that the so entry, which dumps the store's size, is equal in
  // both dumps.
  const json fresh = MyVar(store).toJson();
  MyVar v(store);
  std::set<std::string> covered;
  for (const auto& [name, mutate] : mutations(clips)) {
    ASSERT_TRUE(fresh.contains(name)) << name;
    mutate(v);
    EXPECT_NE(v.toJson()[name], fresh[name]) << "the change to " << name << " does not show";
    covered.insert(name);
  }
  // Guards the list of changes itself: a field added to the record without a line in mutations
  // fails here. so is exempt, as reset_fun keeps the store handle.
  for (const auto& [name, value] : fresh.items()) {
    EXPECT_TRUE(name == "so" || covered.count(name)) << "no change tried on " << name;
  }

  v.reset_fun();
  const json after = v.toJson();
  for (const auto& [name, value] : fresh.items()) EXPECT_EQ(after[name], value) << name << " after reset_fun";
}

// The stored game and the record in memory are separate: reset_fun takes v.lastFrame from 5 to 0
// while the store's lastFrame stays 5. The dump gives 1 for so because one key has been set.
TEST(MyVar, StoreHandleSurvivesReset) {
  auto store = std::make_shared<statetest::MapStore>();
  store->set("lastFrame", 5);
  MyVar v(store);
  v.lastFrame = 5;
  v.reset_fun();
  EXPECT_EQ(v.so, store);
  EXPECT_EQ(v.toJson()["so"], 1) << "the dump shows the store's size";
  EXPECT_EQ(v.so->get("lastFrame"), json(5)) << "the reset must not touch the saved game";
  EXPECT_EQ(v.lastFrame, 0);
}

TEST(MyVar, ResetGivesListsTheirDefaultLengthsBack) {
  MyVar v;
  v.array = {1, 2, 3, 4, 5};
  v.MArr3.clear();
  // Cuts the list from 121 to 3 elements, so a reset that only wrote over the elements present
  // would leave it short.
  v.ObjArr.resize(3);
  // Keeps the length at 14 but overwrites the placeholder and the number texts, which a size check
  // alone would miss; hence the look at element 3 after the reset.
  v.PuzzleArr.assign(14, std::string("Done"));
  v.reset_fun();
  EXPECT_TRUE(v.array.empty());
  EXPECT_EQ(v.MArr3.size(), 5u);
  EXPECT_EQ(v.ObjArr.size(), 121u);
  EXPECT_TRUE(state::isText(v.PuzzleArr[3], "3"));
}

TEST(MyVar, ClipReferenceDumpsAsInstanceNameUntilTheClipGoes) {
  statetest::LiveClips clips;
  MyVar v;
  rt::Clip* extra = clips.runtime->root()->addChild("Thing", "extra");
  ASSERT_NE(extra, nullptr);
  v.ZoomClip = extra->ref();
  EXPECT_EQ(v.toJson()["ZoomClip"], "extra");
  // Only the reference is used after this call, not the plain pointer extra. v.ZoomClip needs no
  // clearing: once its clip has gone it dumps as null instead of the name.
  clips.runtime->root()->removeChild(extra);
  EXPECT_TRUE(v.toJson()["ZoomClip"].is_null());
}

}  // namespace
