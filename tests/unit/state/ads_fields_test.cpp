// The root controller's shared fields: their values before boot, what root
// frame 1 sets, and what survives the again button into the next game.
#include "game/state/ads_fields.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "fixtures.h"
#include "game/state/my_var.h"

namespace {

using nlohmann::json;
using state::AdsFields;

// Checks the controller's shared fields through their JSON form, so one comparison covers them
// all. A table holds, for each field, a change that shows and two flags saying whether boot and
// the again button set it back. checkOperation applies the changes, runs one of the two operations
// and compares each field with its flag. The last test repeats the again button's two calls on
// hand-picked values, together with the separate record that is reset with them.
TEST(AdsFields, ValuesBeforeBoot) {
  const json expected = json::parse(R"({
    "once": false, "gametimeStart": false, "gameStatus": false, "timedeactive": false,
    "gametimePause": false, "timerunss": 0, "min": null, "sec": null, "score": 0, "timeCnt": 0,
    "tInt": null, "gid": null, "Rstr": "", "Tstr": "", "bg_mut": false, "ef_mut": false,
    "bgSndObj": null, "bgChannel": null, "subSoundObj": null, "anothermov": null, "ans": 0,
    "array": [], "hasWifi": false, "LoderComplete": false, "adStatus": false,
    "backArray": [], "puzzlearry": [], "arr": [], "dummyarry": [], "clueArr": [""],
    "objectTaken": 0, "gesec": 0, "sub": 0, "mm": 0, "ksk": 0, "pFrame": null,
    "cleartimer": null, "sizingMc": null, "dummymovieclip": null
  })");
  // Comparing whole objects also fails when a field is added to the JSON but not to this list.
  EXPECT_EQ(AdsFields().toJson(), expected);
}

// One row drives both tests: the change is shared, and each test reads its own flag.
struct Row {
  // Also the key in toJson, by which the values are looked up.
  const char* field;
  std::function<void(AdsFields&)> mutate;
  bool setAtBoot;     // set by the script of root frame 1
  bool resetByAgain;  // set by resetvaribl
};

// The clip rows capture clips by reference, so the caller must keep it alive for as long as it
// uses the rows. Every change has to differ from the value before boot, and each row marked as
// reset by the again button is also marked as set at boot, never the other way alone.
std::vector<Row> rows(const statetest::LiveClips& clips) {
  return {
      {"once", [](AdsFields& a) { a.once = true; }, true, true},
      {"gametimeStart", [](AdsFields& a) { a.gametimeStart = true; }, true, false},
      {"gameStatus", [](AdsFields& a) { a.gameStatus = true; }, true, false},
      {"timedeactive", [](AdsFields& a) { a.timedeactive = true; }, true, false},
      {"gametimePause", [](AdsFields& a) { a.gametimePause = true; }, true, false},
      {"timerunss", [](AdsFields& a) { a.timerunss = 61; }, true, true},
      {"min", [](AdsFields& a) { a.min = "01"; }, false, false},
      {"sec", [](AdsFields& a) { a.sec = "01"; }, false, false},
      {"score", [](AdsFields& a) { a.score = 427; }, true, true},
      {"timeCnt", [](AdsFields& a) { a.timeCnt = 12.5; }, true, false},
      {"tInt", [](AdsFields& a) { a.tInt = 3; }, false, false},
      {"gid", [](AdsFields& a) { a.gid = 4; }, false, false},
      {"Rstr", [](AdsFields& a) { a.Rstr = "f2"; }, true, false},
      {"Tstr", [](AdsFields& a) { a.Tstr = "f7"; }, true, false},
      {"bg_mut", [](AdsFields& a) { a.bg_mut = true; }, true, false},
      {"ef_mut", [](AdsFields& a) { a.ef_mut = true; }, true, false},
      {"bgSndObj", [](AdsFields& a) { a.bgSndObj = "bgmusic"; }, false, false},
      {"bgChannel", [](AdsFields& a) { a.bgChannel = 9; }, false, false},
      {"subSoundObj", [](AdsFields& a) { a.subSoundObj = "click"; }, false, false},
      {"anothermov", [&clips](AdsFields& a) { a.anothermov = clips.ref("md7"); }, false, false},
      {"ans", [](AdsFields& a) { a.ans = 7; }, true, true},
      {"array",
       [](AdsFields& a) {
         // Braces with a comma inside a one-line row would be hard to read, and the value only
         // needs to differ from the empty list.
         a.array = {7, 3};
       },
       true, true},
      {"hasWifi", [](AdsFields& a) { a.hasWifi = true; }, true, false},
      {"LoderComplete", [](AdsFields& a) { a.LoderComplete = true; }, true, false},
      {"adStatus", [](AdsFields& a) { a.adStatus = true; }, false, false},
      {"backArray", [](AdsFields& a) { a.backArray.push_back(1.0); }, true, true},
      {"puzzlearry", [](AdsFields& a) { a.puzzlearry.push_back(2.0); }, true, true},
      {"arr", [](AdsFields& a) { a.arr.push_back(std::string("a")); }, true, true},
      {"dummyarry", [](AdsFields& a) { a.dummyarry.push_back(3.0); }, true, true},
      {"clueArr", [](AdsFields& a) { a.clueArr.push_back(1.0); }, true, true},
      {"objectTaken", [](AdsFields& a) { a.objectTaken = 1; }, true, true},
      {"gesec", [](AdsFields& a) { a.gesec = 2; }, true, true},
      {"sub", [](AdsFields& a) { a.sub = 3; }, true, true},
      {"mm", [](AdsFields& a) { a.mm = 4; }, true, true},
      {"ksk", [](AdsFields& a) { a.ksk = 5; }, true, false},
      {"pFrame", [](AdsFields& a) { a.pFrame = "f1"; }, false, false},
      {"cleartimer", [](AdsFields& a) { a.cleartimer = 6; }, false, false},
      {"sizingMc", [&clips](AdsFields& a) { a.sizingMc = clips.ref("zoom"); }, false, false},
      {"dummymovieclip", [&clips](AdsFields& a) { a.dummymovieclip = clips.ref("other"); }, false, false},
  };
}

// Mutates every field, runs op, and checks each field against `expectReset`:
// back to its value before boot, or still the mutated value.
void checkOperation(void (AdsFields::*op)(), bool Row::*expectReset) {
  // Declared first so that the clips outlive both the rows and the references stored in the
  // fields.
  statetest::LiveClips clips;
  const json before = AdsFields().toJson();
  AdsFields a;
  std::set<std::string> covered;
  for (const Row& r : rows(clips)) {
    // All changes pile up on one object, so the operation meets every field changed at once.
    r.mutate(a);
    covered.insert(r.field);
  }
  // Forces a new field to get a row: without one it would pass through both tests unchecked.
  for (const auto& [name, value] : before.items()) ASSERT_TRUE(covered.count(name)) << "no row for " << name;
  const json mutated = a.toJson();
  (a.*op)();
  const json after = a.toJson();
  for (const Row& r : rows(clips)) {
    // Without this guard, a change that left the value as it was would make the reset check pass
    // for nothing.
    ASSERT_NE(mutated[r.field], before[r.field]) << "the change to " << r.field << " does not show";
    // The member pointer picks the column: setAtBoot for the boot test, resetByAgain for the
    // other.
    if (r.*expectReset)
      EXPECT_EQ(after[r.field], before[r.field]) << r.field << " should be set";
    else
      EXPECT_EQ(after[r.field], mutated[r.field]) << r.field << " should keep its value";
  }
}

// Fields outside the boot list, such as min, tInt, bgChannel and adStatus, must still hold their
// changed values after boot.
TEST(AdsFields, BootSetsExactlyTheBootList) {
  checkOperation(&AdsFields::bootValues, &Row::setAtBoot);
}

// Narrower than boot: timerunss, score and the arrays go back, while the mute switches, timeCnt,
// Rstr, Tstr and ksk carry over into the next game.
TEST(AdsFields, AgainResetsExactlyItsList) {
  checkOperation(&AdsFields::resetvaribl, &Row::resetByAgain);
}

// The again button: resetvaribl, then the record's reset_fun.
TEST(AdsFields, AgainKeepsTheSoundSwitchesAndTheGameOverFlag) {
  auto store = std::make_shared<statetest::MapStore>();
  state::MyVar v(store);
  AdsFields a;
  // Has to come before the assignments, because boot would set these fields back.
  a.bootValues();
  a.bg_mut = true;
  a.ef_mut = true;
  a.gameStatus = true;
  a.timeCnt = 30;
  a.Rstr = "f2";
  a.Tstr = "main";
  a.once = true;
  a.timerunss = 100;
  a.score = 700;
  a.array = {20};
  // The record has an array of its own beside the controller's, and each of the two calls below
  // clears just its own object.
  v.array = {20};
  v.PuzzleArr[1] = std::string("Done");

  a.resetvaribl();
  v.reset_fun();

  EXPECT_TRUE(a.bg_mut);
  EXPECT_TRUE(a.ef_mut);
  EXPECT_TRUE(a.gameStatus);
  EXPECT_EQ(a.timeCnt, 30);
  EXPECT_EQ(a.Rstr, "f2");
  EXPECT_EQ(a.Tstr, "main");
  EXPECT_FALSE(a.once);
  EXPECT_EQ(a.timerunss, 0);
  EXPECT_EQ(a.score, 0);
  EXPECT_TRUE(a.array.empty());
  // The fresh record is built over the same store, so anything either one reads from there is
  // equal and only leftovers of the finished game could differ.
  EXPECT_EQ(v.toJson(), state::MyVar(store).toJson());
}

}  // namespace
