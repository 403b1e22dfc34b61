// The art validator: what the code addresses (classes, child paths, labels, frames, scripts) must be in the
// art.
#include "runtime/art/validator.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "art/memory_assets.h"
#include "runtime/art/loader.h"
#include "runtime/font.h"
#include "runtime/runtime.h"

namespace {

using rt::ArtRequirements;

// The cases below lean on this shape. Two children of Root share the name tmt, one of class Timer
// and one of class Clock; only Timer has a timer_txt and only Clock has a face, so each path works
// through just one of them. title has a text entry in place of a class, so no path can go on below
// it. Hand gives no frame count and is expected to have one frame.
constexpr const char* kArt = R"({"classes": {
  "Root": {"frames": 3, "labels": {"open": 2},
           "children": [{"name": "tmt", "class": "Timer", "frames": 2},
                        {"name": "tmt", "class": "Clock", "frames": 3},
                        {"name": "title", "text": {}}]},
  "Timer": {"children": [{"name": "timer_txt", "text": {}}, {"name": "hand", "class": "Hand"}]},
  "Clock": {"children": [{"name": "face", "class": "Hand"}]},
  "Hand": {}
}})";

// Loads the font first, then the classes, then resolves the library, with one err string for all
// three steps. The checks are EXPECTs because an ASSERT can only return from a void function, so
// after a failed step the test still goes on with whatever was loaded.
rt::ArtLibrary library() {
  rt::ArtLibrary lib;
  std::string err;
  lib.fonts["sans"] = rt::Font::load(arttest::readFileBytes(arttest::kDejaVuSans), &err);
  EXPECT_TRUE(lib.fonts["sans"]) << err;
  EXPECT_TRUE(rt::loadClassFile(lib, "art.json", kArt, &err)) << err;
  EXPECT_TRUE(rt::resolveArtLibrary(lib, &err)) << err;
  return lib;
}

// One row of the table: require records what the code asks of the art, and problems is the full
// list the validator must return for it. An empty list means the art meets every requirement of
// that row.
struct Case {
  const char* name;
  // A function instead of ready-made requirements, so that each test fills its own new
  // ArtRequirements.
  std::function<void(ArtRequirements&)> require;
  std::vector<std::string> problems;
};
// googletest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Without it a failing row would be shown as raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class Validator : public testing::TestWithParam<Case> {};

// The lists are compared whole, so the wording, the order and the number of problems all count.
// The null script registry leaves only the requirements to be checked.
TEST_P(Validator, Table) {
  const rt::ArtLibrary lib = library();
  ArtRequirements req;
  GetParam().require(req);
  EXPECT_EQ(rt::validateArt(lib, req, nullptr), GetParam().problems);
}

// When a path breaks off below tmt, the message names both classes that go by that name, Clock
// before Timer although the art lists Timer first.
INSTANTIATE_TEST_SUITE_P(
    Requirements, Validator,
    testing::Values(
        Case{"class present", [](ArtRequirements& r) { r.cls("Hand"); }, {}},
        Case{"class missing",
             [](ArtRequirements& r) { r.cls("Hnad"); },
             {"class Hnad: not in the art library"}},
        Case{"direct child", [](ArtRequirements& r) { r.child("Root", "tmt"); }, {}},
        Case{"text field child", [](ArtRequirements& r) { r.child("Root", "title"); }, {}},
        Case{"grandchild text field", [](ArtRequirements& r) { r.child("Root", "tmt/timer_txt"); }, {}},
        // Two children named tmt on different frames: the path may go through either.
        Case{"through the second of two same-named children",
             [](ArtRequirements& r) { r.child("Root", "tmt/face"); },
             {}},
        Case{"missing child",
             [](ArtRequirements& r) { r.child("Root", "play_btn"); },
             {"class Root: no child play_btn"}},
        Case{"missing grandchild",
             [](ArtRequirements& r) { r.child("Root", "tmt/dial"); },
             {"class Root: no child tmt/dial (tmt is of class Clock, Timer, which has no child dial)"}},
        Case{"path through a text field",
             [](ArtRequirements& r) { r.child("Root", "title/x"); },
             {"class Root: no child title/x (title is a text field)"}},
        Case{"empty path part",
             [](ArtRequirements& r) { r.child("Root", "tmt//hand"); },
             {"class Root: bad child path \"tmt//hand\""}},
        Case{"child of a missing class",
             [](ArtRequirements& r) { r.child("Ghost", "tmt"); },
             {"class Ghost: not in the art library"}},
        Case{"label present", [](ArtRequirements& r) { r.label("Root", "open"); }, {}},
        Case{"label missing",
             [](ArtRequirements& r) { r.label("Root", "shut"); },
             {"class Root: no label shut"}},
        Case{"last frame", [](ArtRequirements& r) { r.frame("Root", 3); }, {}},
        Case{"frame past the end",
             [](ArtRequirements& r) { r.frame("Root", 4); },
             {"class Root: no frame 4 (it has 3 frames)"}},
        Case{"frame zero",
             [](ArtRequirements& r) { r.frame("Hand", 0); },
             {"class Hand: no frame 0 (it has 1 frame)"}},
        // Every problem is listed once, in the order the requirements were given.
        Case{"several problems",
             [](ArtRequirements& r) {
               // Five requirements end as two problems: the missing label, then the missing class.
               // The tmt child exists and adds nothing.
               r.label("Root", "shut");
               r.cls("Ghost");
               r.child("Root", "tmt");
               // Ghost does not exist, so asking for its frame gives the same message as asking
               // for the class, and the list keeps only one of them.
               r.frame("Ghost", 2);
               r.label("Root", "shut");
             },
             {"class Root: no label shut", "class Ghost: not in the art library"}}));

// Root has frames 1 to 3, so the scripts on 1 and 3 pass and the one on 5 is reported. Ghost is
// registered last but comes first in the result, so the problems do not follow the order of
// registration.
TEST(ValidatorScripts, ScriptedFramesMustExist) {
  const rt::ArtLibrary lib = library();
  rt::ScriptRegistry scripts;
  // The handlers are empty because only the class name and the frame number matter here.
  scripts.on("Root", 1, [](rt::Clip&) {});
  scripts.on("Root", 3, [](rt::Clip&) {});
  scripts.on("Root", 5, [](rt::Clip&) {});
  scripts.on("Ghost", 1, [](rt::Clip&) {});
  const auto problems = rt::validateArt(lib, ArtRequirements{}, &scripts);
  EXPECT_EQ(problems, (std::vector<std::string>{
                          "class Ghost: has frame scripts but is not in the art library",
                          "class Root: script on frame 5, which it does not have (it has 3 frames)"}));
  // Without scripts only the requirements count.
  EXPECT_TRUE(rt::validateArt(lib, ArtRequirements{}, nullptr).empty());
}

}  // namespace
