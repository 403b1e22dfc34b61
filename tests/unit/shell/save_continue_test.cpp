// Saving a game when the player leaves and continuing it after a relaunch:
// the whole road through the title, the rooms and the end screen, on stores
// that outlive the game as they do on a phone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/items/catalogue.h"
#include "game/state/saved_game.h"
#include "render/temp_dir.h"
#include "shell_fixture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kSave = "lumesta82vok";

class SaveContinue : public shelltest::ShellFixture {
 protected:
  void SetUp() override { launch(); }

  // A new game process on the same stores (and device) as the last one.
  void relaunch() {
    game.reset();
    platform->device().clearListeners();
    std::string error;
    game = game::Game::create(platform->facilities(), &error);
    ASSERT_TRUE(game) << error;
    rt().logSink = [this](const std::string& l) { log.push_back(l); };
  }
  // The first launch, with file stores in a fresh folder when `files`.
  void launch(bool files = false, const fs::path& assets = assetDir()) {
    game.reset();
    headless::HeadlessOptions o;
    if (files) o.storeDir = tmp.path();
    o.log = [this](const std::string& l) { log.push_back(l); };
    platform = std::make_unique<headless::HeadlessPlatform>(assets, o);
    relaunch();
  }

  // What the last flush left on the device.
  json deviceCopy() {
    auto copy = platform->memoryStores()->deviceCopy(kSave);
    return copy ? *copy : json(nullptr);
  }
  bool continueOffered() {
    return named("loadbtn")->currentFrame() == 2 && named("loadbtn")->hasTap("loadbtn_fun");
  }
  void tapContinue() {
    rt::Clip* b = named("loadbtn");
    ASSERT_NE(b, nullptr);
    const rt::Vec2 p = b->stageBounds().centre();
    rt().pushPointer({rt::PointerEvent::Kind::Down, p});
    rt().pushPointer({rt::PointerEvent::Kind::Up, p});
    rt().processInput();
  }
  void walkRight(int rooms) {
    for (int i = 0; i < rooms; ++i) press(ads().fields.once ? named("Right_btn") : nullptr);
  }
  bool logged(const std::string& part) const {
    for (const auto& l : log)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  std::string logText() const {
    std::string all;
    for (const auto& l : log) all += l + "\n";
    return all;
  }

  rendertest::TempDir tmp;
  std::vector<std::string> log;
};

TEST_F(SaveContinue, LeavingBeforeTheFirstRoomSavesNothing) {
  // A phone: its back key leaves the app (the desktop's Escape opens the exit dialog instead).
  platform->device().setBackKeyLeavesApp(true);
  toFirstScene();
  platform->device().deactivate();
  const json old = deviceCopy();
  ASSERT_TRUE(old.is_object());
  relaunch();
  toTitle();
  ASSERT_TRUE(continueOffered());
  platform->device().deactivate();
  platform->device().key("BACK");
  EXPECT_EQ(deviceCopy(), old);
  EXPECT_EQ(platform->memoryStores()->flushCount(kSave), 1);
  press("play_btn");  // the old save is gone at once, even if the app is closed now
  EXPECT_EQ(label(), "instrcutionpage");
  EXPECT_EQ(deviceCopy(), json(nullptr));
  platform->device().deactivate();
  platform->device().key("BACK");
  EXPECT_EQ(deviceCopy(), json(nullptr));
  EXPECT_EQ(platform->memoryStores()->flushCount(kSave), 1);
}

TEST_F(SaveContinue, LeavingRightAfterTheFirstRoomSavesAFullGame) {
  toFirstScene();
  platform->device().deactivate();
  const json saved = deviceCopy();
  ASSERT_TRUE(saved.is_object());
  EXPECT_EQ(saved["lastFrame"], 4);
  EXPECT_EQ(saved["gamedeactive"], true);
  EXPECT_EQ(saved.size(), state::savedKeys().size() + 1);  // and the format version
  for (const auto& k : state::savedKeys()) EXPECT_TRUE(saved.contains(k)) << k;
  // A key press saves as well (here: the room entered since).
  platform->device().activate();
  platform->device().stageActivate();
  press(named("Right_btn"));
  platform->device().key("A");
  EXPECT_EQ(deviceCopy()["lastFrame"], 5);
}

TEST_F(SaveContinue, AContinuedGameOpensItsRoomWithTheBarInOrderAndSoundOn) {
  toFirstScene();
  walkRight(3);
  ASSERT_EQ(label(), "f3");
  v().array = {12, 5, 3};
  v().ObjArr[12] = v().ObjArr[5] = v().ObjArr[3] = 0.0;
  v().PuzzleArr[4] = std::string("Done");
  ads().fields.bg_mut = ads().fields.ef_mut = true;  // the player had switched sound off
  parts().bar().icon(5)->gotoAndStop(2);             // and item 5 selected
  rt().advanceMs(3000);
  const int played = ads().fields.timerunss;
  ASSERT_GT(played, 0);
  platform->device().deactivate();

  relaunch();
  toTitle();
  ASSERT_TRUE(continueOffered()) << logText();
  tapContinue();
  EXPECT_EQ(root()->currentFrame(), 7);
  EXPECT_EQ(label(), "f3");
  EXPECT_EQ(v().array, (std::vector<int>{12, 5, 3}));
  EXPECT_EQ(ads().fields.array, v().array);
  inventory::Bar& bar = parts().bar();
  for (int i = 0; i < 3; ++i) {
    const int id = v().array[i];
    EXPECT_EQ(bar.icon(id)->x, bar.slot(i)->x) << id;
    EXPECT_EQ(bar.icon(id)->y, bar.slot(i)->y) << id;
    EXPECT_EQ(bar.icon(id)->currentFrame(), 1) << "no item is selected";
  }
  EXPECT_TRUE(state::isText(v().PuzzleArr[4], "Done"));
  EXPECT_FALSE(ads().fields.bg_mut);
  EXPECT_FALSE(ads().fields.ef_mut);
  EXPECT_TRUE(ads().fields.once);
  EXPECT_EQ(ads().fields.timerunss, played);
}

// Timer numbers start again in every process, so a stored play-clock handle
// would name one of the new process's own timers (here: the countdown the
// continue button starts) and the clock would cancel it.
TEST_F(SaveContinue, AContinuedGamesCountdownAndPlayClockBothTick) {
  toFirstScene();
  rt().advanceMs(2000);
  platform->device().deactivate();
  const int seconds = ads().fields.timerunss;
  const double countdown = ads().fields.timeCnt;

  relaunch();
  toTitle();
  ASSERT_TRUE(continueOffered());
  tapContinue();
  ASSERT_EQ(label(), "main");
  EXPECT_NE(ads().fields.gid, ads().fields.tInt);
  rt().advanceMs(5000);
  EXPECT_EQ(ads().fields.timerunss, seconds + 5);
  EXPECT_EQ(ads().fields.score, 7 * (seconds + 5));
  EXPECT_EQ(ads().fields.timeCnt, countdown - 5);
  EXPECT_EQ(named("tmt")->child("timer_txt")->text(), shell::PlayClock::clockText(seconds + 5));
}

// On the game's own art: the front door's close-up, open when the game ended,
// sends a continued game straight back to the end screen.
TEST_F(SaveContinue, AGameSavedOnTheEndScreenContinuesToIt) {
  launch(false, CLOCKMAKER_ASSET_DIR);
  toFirstScene();
  walkRight(6);
  ASSERT_EQ(label(), "f6");
  press(root()->find("Hot_s7_5"));
  ASSERT_EQ(v().TopCount, 5);
  v().HitArr[20] = 0.0;  // the key was used: the end sequence has played
  ads().fields.score = 1234;
  ads().endOfGame();
  ASSERT_EQ(label(), "finalpages");
  platform->device().deactivate();

  relaunch();
  toTitle();
  ASSERT_TRUE(continueOffered()) << logText();
  tapContinue();
  rt().advanceMs(100);
  EXPECT_EQ(label(), "finalpages");
  EXPECT_EQ(named("total_txt")->text(), "1234");
  EXPECT_TRUE(ads().fields.gameStatus);
  const double countdown = ads().fields.timeCnt;
  rt().advanceMs(3000);
  EXPECT_EQ(ads().fields.timeCnt, countdown) << "the countdown of a game that is over stays still";
}

TEST_F(SaveContinue, AllremovedfunsLeavesNoStaleClockHandle) {
  toFirstScene();
  const rt::TimerId clock = ads().fields.gid;
  ads().allremovedfuns();
  EXPECT_EQ(ads().fields.gid, 0u);
  EXPECT_FALSE(rt().timerActive(clock));
}

TEST_F(SaveContinue, AfterAgainContinueStaysInactiveUntilANewSave) {
  toFirstScene();
  platform->device().deactivate();
  platform->device().activate();
  ads().endOfGame();
  ASSERT_EQ(label(), "finalpages");
  press("again_btn");
  ASSERT_EQ(label(), "playpage");
  EXPECT_FALSE(continueOffered());
  platform->device().deactivate();  // leaving on the title saves nothing
  relaunch();
  toTitle();
  EXPECT_FALSE(continueOffered());
  press("play_btn");
  press("next_btn");
  platform->device().deactivate();
  relaunch();
  toTitle();
  EXPECT_TRUE(continueOffered());
}

// Stores a player may find after a crash, a full disk or an edit by hand: each
// is named in the log, kept aside, and the title offers a new game only.
TEST_F(SaveContinue, ASaveThatCannotBeContinuedIsReportedAndKeptAside) {
  // A good save, as the game writes it.
  launch(true);
  toFirstScene();
  platform->device().deactivate();
  const fs::path file = tmp.path() / "lumesta82vok.json";
  std::string good;
  {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    good = ss.str();
  }
  ASSERT_FALSE(good.empty());
  const json goodJson = json::parse(good);

  struct Case {
    const char* name;
    std::function<void()> make;
    const char* reason;
  };
  auto write = [&](const std::string& text) { std::ofstream(file, std::ios::binary) << text; };
  auto edited = [&](const std::function<void(json&)>& f) {
    json j = goodJson;
    f(j);
    write(j.dump());
  };
  const Case cases[] = {
      {"cut short", [&] { write(good.substr(0, good.size() / 2)); }, "not valid JSON"},
      {"a key missing", [&] { edited([](json& j) { j.erase("timerunss"); }); },
       "key \"timerunss\" is missing"},
      {"a key of the wrong kind", [&] { edited([](json& j) { j["ObjArr"] = "all"; }); },
       "key \"ObjArr\" holds a text"},
      {"only a room entered", [&] { write("{\"lastFrame\": 6}"); }, "no format version"},
      {"not JSON", [&] { write("saved game"); }, "not valid JSON"},
      {"a folder in its place", [&] { fs::create_directory(file); }, "is a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game.reset();
    fs::remove_all(tmp.path());
    fs::create_directories(tmp.path());
    c.make();
    log.clear();
    relaunch();
    toTitle();
    EXPECT_FALSE(continueOffered());
    EXPECT_TRUE(logged(c.reason)) << logText();
    EXPECT_TRUE(logged("lumesta82vok.json.damaged")) << logText();
    EXPECT_TRUE(fs::exists(tmp.path() / "lumesta82vok.json.damaged"));
    EXPECT_FALSE(fs::exists(file));
    // The game plays on, and its next save is a good one.
    press("play_btn");
    press("next_btn");
    EXPECT_EQ(label(), "main");
    platform->device().deactivate();
    EXPECT_EQ(state::saveProblem(*v().so, items::heldItems()), std::nullopt);
  }
}

}  // namespace
