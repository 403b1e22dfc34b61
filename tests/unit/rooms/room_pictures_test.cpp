// Rooms show what was done: for every step of the walkthrough, the room's
// picture of the place where it happened differs before and after, unless the
// step is one of the exceptions below, each with its reason.
#include "room_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace roomstest {
namespace {

using state::opened;
using state::taken;
using state::used;

struct Exception {
  state::Flag flag;
  const char* reason;
};

// The steps whose room picture stays as it was.
const std::vector<Exception>& exceptions() {
  static const std::vector<Exception> table = {
      // Set by looking: nothing in the house moved.
      {opened(2), "the coat closet is looked into; its door closes again"},
      {opened(3), "the workbench drawer is looked into; it slides shut again"},
      {opened(4), "the wall clock's pendulum is seen swinging; nothing was moved"},
      {opened(5), "the gem plate is seen behind the clock's top door, which the room shows open"},
      {opened(11), "the cards in the spice cabinet's lower compartment are seen; its door, open, shows"},
      {opened(13), "the song-card holder is seen in the music box, which the room shows open"},
      {opened(17), "the star chart is seen inside the wardrobe's door, which the room shows open"},
      // Work on the inspection panel: no room holds it.
      {opened(19), "the tin's lid is opened on the inspection panel"},
      {taken(39), "the pin cylinder is taken from the tin on the inspection panel"},
      {used(37), "the corkscrew draws the bottle's cork on the inspection panel"},
      {taken(40), "the comb is taken from the bottle on the inspection panel"},
      {used(33), "the star halves are joined on the inspection panel"},
      {taken(19), "the joined star key is taken from the inspection panel"},
      // Small things taken from inside a close-up, out of sight from the room.
      {taken(12), "the pocket knife lies on the hall table's top, too small to see from the room"},
      {taken(42), "the tin box lay inside the armchair's cushion"},
      {taken(13), "the bottle falls from the net bag as it is cut; the cut bag shows"},
      {taken(15), "the small key lay inside the desk drawer, which the room shows open"},
      {taken(37), "the corkscrew lay inside the toolbox, which the room shows open"},
      {taken(27), "the ticket lay in the fortune-teller's tray, out of sight from the room"},
      {taken(23), "the comet disc lay inside the basket, which the room shows let down"},
      {taken(9), "the pendulum hung behind the dumbwaiter's inner door"},
      {taken(11), "the flashlight leaves the shelf when its battery goes in; that shows"},
      {taken(14), "the light bulb lay in the dark gap behind the bookshelf"},
      {taken(33), "the star half lay inside the tea trolley's tray, which the room shows open"},
      {taken(38), "the crank lay in the mechanical bird's compartment, deep in the bookcase"},
      {taken(41), "the song card lay in the music box's lid, out of sight from the room"},
      {taken(20), "the front door key lay behind the fuse box's back panel"},
      {state::piece(2), "the gear lay at the bottom of the wall clock's case, behind the pendulum"},
      // The end.
      {used(20), "the front door opens onto the end of the game"},
  };
  return table;
}

const Exception* exceptionFor(state::Flag f) {
  for (const Exception& e : exceptions())
    if (e.flag.list == f.list && e.flag.index == f.index) return &e;
  return nullptr;
}

// The steps the room does not show and no exception names.
std::vector<std::string> unseenSteps(const std::vector<Step>& steps) {
  std::vector<std::string> out;
  for (const Step& s : steps)
    if (s.changed < kSeenPixels && !exceptionFor(s.flag)) out.push_back(s.describe());
  return out;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += "\n  " + l;
  return s;
}

TEST(RoomPictures, EveryStepOfTheWalkthroughShowsInItsRoomButTheListedOnes) {
  RoomViewer viewer;
  const std::string name = std::string(CLOCKMAKER_TEST_DATA) + "/../scripts/playthrough.drv";
  std::ifstream in(name);
  std::string error;
  const std::vector<Step> steps = progressSteps(in, name, viewer, &error);
  ASSERT_TRUE(error.empty()) << error;
  const std::vector<std::string> unseen = unseenSteps(steps);
  std::vector<std::string> stale;
  std::vector<const Exception*> met;
  for (const Step& s : steps) {
    const Exception* e = exceptionFor(s.flag);
    if (e) met.push_back(e);
    const bool seen = s.changed >= kSeenPixels;
    // A listed step whose picture does change alone in its command needs no exception.
    const bool alone =
        std::count_if(steps.begin(), steps.end(), [&](const Step& o) { return o.line == s.line; }) == 1;
    if (seen && e && alone) stale.push_back(s.describe() + ": " + e->reason);
  }
  EXPECT_TRUE(unseen.empty()) << "steps the room does not show:" << joined(unseen);
  EXPECT_TRUE(stale.empty()) << "exceptions whose step shows after all:" << joined(stale);
  for (const Exception& e : exceptions())
    EXPECT_NE(std::find(met.begin(), met.end(), &e), met.end())
        << flagName(e.flag) << " is never set: " << e.reason;
  EXPECT_GT(steps.size(), 100u);
}

// The start of the walkthrough up to the knife cutting the twine round the hall box.
constexpr const char* kTwineCut = R"(goto playpage
tap play_btn
tap next_btn
tap Hot_s1_2
press hold12/pt1
release
wait 600
select 12
tap tgt12c/mc1
waitfor tgt12c.frame == 40 3000
tap Symbol7_82/Down_btn
)";

TEST(RoomPictures, APlantedBoxWhoseTwineStaysTiedIsNamed) {
  RoomViewer viewer;
  std::istringstream script(kTwineCut);
  std::string error;
  const std::vector<Step> shown = progressSteps(script, "twine", viewer, &error);
  ASSERT_TRUE(error.empty()) << error;
  auto cut = [](const std::vector<Step>& steps) {
    return std::find_if(steps.begin(), steps.end(), [](const Step& s) {
      return s.flag.list == state::FlagList::Tshirt && s.flag.index == 3;
    });
  };
  ASSERT_NE(cut(shown), shown.end());
  EXPECT_TRUE(unseenSteps(shown).empty()) << joined(unseenSteps(shown));
  // The planted fault: the room keeps drawing the twine after the cut.
  viewer.afterEnter = [](rt::Clip& room) {
    if (rt::Clip* twine = room.find("lookTwine")) twine->visible = true;
  };
  std::istringstream again(kTwineCut);
  const std::vector<Step> planted = progressSteps(again, "twine", viewer, &error);
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_NE(cut(planted), planted.end());
  const std::vector<std::string> named = unseenSteps(planted);
  ASSERT_EQ(named.size(), 1u) << joined(named);
  EXPECT_EQ(named[0].rfind("TshirtArr[3] (line 9, main m2, 0 px changed)", 0), 0u) << named[0];
}

}  // namespace
}  // namespace roomstest
