// The rooms and close-ups the steps name are where the art places their
// classes: in the close-up m<k> of the room's controller, anywhere in the room
// for a step in the room itself, on the inspection panel for a worked item.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/headless_host.h"
#include "game/state/rooms.h"
#include "game/steps/steps.h"

namespace {

// Whether class `in` is `wanted` or holds it at any depth.
bool holds(const rt::ArtLibrary& lib, const std::string& in, const std::string& wanted,
           std::set<std::string>& seen) {
  if (in == wanted) return true;
  if (!seen.insert(in).second) return false;
  const rt::ClipClass* c = lib.find(in);
  if (!c) return false;
  for (const rt::ChildDecl& d : c->children)
    if (!d.cls.empty() && holds(lib, d.cls, wanted, seen)) return true;
  return false;
}

std::string closeupClass(const rt::ArtLibrary& lib, const std::string& controller, int k) {
  const rt::ClipClass* c = lib.find(controller);
  if (!c) return "";
  for (const rt::ChildDecl& d : c->children)
    if (d.name == "m" + std::to_string(k)) return d.cls;
  return "";
}

// Where a class of the art stands, as a step would say it: "" when the step's place holds it.
std::string misplaced(const rt::ArtLibrary& lib, const steps::Step& s) {
  const state::Room* room = state::roomByScene(s.place.scene);
  if (!room) return "no room " + std::to_string(s.place.scene);
  std::string in = std::string(room->controller);
  if (s.place.closeup == steps::kPanel)
    in = "InspectPanel";
  else if (s.place.closeup > 0)
    in = closeupClass(lib, in, s.place.closeup);
  std::set<std::string> seen;
  return holds(lib, in, std::string(s.row.source), seen) ? ""
                                                         : std::string(s.row.source) + " is not in " + in;
}

TEST(Steps, PlacesAreWhereTheArtPutsThem) {
  std::string error;
  auto host = app::HeadlessHost::create(CLOCKMAKER_ASSET_DIR, std::nullopt, &error);
  ASSERT_TRUE(host) << error;
  const rt::ArtLibrary& lib = host->game().art();
  const steps::Model& m = steps::model();
  for (std::size_t i = 0; i < m.steps.size(); ++i)
    EXPECT_EQ(misplaced(lib, m.steps[i]), "") << steps::describe(m, static_cast<int>(i));
  // A step said to be in the wrong close-up is named.
  steps::Step moved = m.steps.front();  // the knife, on the hall table (m2)
  moved.place.closeup = 1;
  EXPECT_NE(misplaced(lib, moved), "");
  moved.place = {2, 0};
  EXPECT_NE(misplaced(lib, moved), "");
}

}  // namespace
