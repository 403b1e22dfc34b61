// What the scenes' code addresses in the art. Frames that carry a script are
// checked with the scripts themselves; these are the rest.
#include <algorithm>
#include <string>

#include "game/scenes/closeup_table.h"
#include "game/scenes/clue_panel.h"
#include "game/scenes/fixtures.h"
#include "game/scenes/scenes.h"
#include "game/state/rooms.h"

namespace scenes {

namespace {

// Class of the direct child `name` of class `cls`, or "".
std::string childClass(const rt::ArtLibrary& lib, const std::string& cls, const std::string& name) {
  if (const rt::ClipClass* c = lib.find(cls))
    for (const auto& d : c->children)
      if (d.name == name) return d.cls;
  return "";
}

void controllers(rt::ArtRequirements& req, const rt::ArtLibrary& lib) {
  req.child("Ads", std::string(state::kControllerInstance));
  for (const state::Room& s : state::rooms()) {
    const std::string cls(s.controller);
    req.cls(cls);
    for (int k = 1; k <= s.hotspots; ++k) req.child(cls, "m" + std::to_string(k));
    for (int k = 1; k <= s.hotspots; ++k) {
      const std::string d = "d" + std::to_string(k);
      req.child(cls, d);
      // Frame 2 is the inactive look; d4 of two scenes has a changed look on 3.
      if (const std::string h = childClass(lib, cls, d); !h.empty()) req.frame(h, k == 4 && s.d4Item ? 3 : 2);
    }
  }
}

void closeups(rt::ArtRequirements& req) {
  for (const CloseupRow& row : closeupTable()) {
    const std::string cls(row.cls);
    const std::vector<int> scripted = scriptedFrames(row);
    req.cls(cls);
    req.child(cls, "Down_btn");
    for (const Stage& s : row.stages)
      if (s.target != kLast && std::find(scripted.begin(), scripted.end(), s.target) == scripted.end())
        req.frame(cls, s.target);
    for (const Picture& p : row.pictures) req.child(cls, p.child);
  }
  // The music box's fitted crank. The other room looks are held to the art by
  // the room-picture check, which sees each of them change its room.
  req.child("Symbol187_679", "d1");
}

void fixtures(rt::ArtRequirements& req) {
  for (const FixtureRow& row : fixtureTable()) {
    const std::string cls(row.cls);
    req.cls(cls);
    if (row.shape == FixtureShape::TapOpen || row.shape == FixtureShape::TapAnimated) req.child(cls, "mc1");
    if (row.shape == FixtureShape::TapOpen) req.frame(cls, 2);
  }
}

void cluePanel(rt::ArtRequirements& req, const rt::ArtLibrary& lib) {
  for (const OpenerRow& row : openerTable()) {
    req.cls(std::string(row.cls));
    req.child(std::string(row.cls), "mc");
  }
  req.cls(std::string(kCloserClass));
  if (const std::string panel = childClass(lib, "Ads", "panel1"); !panel.empty())
    req.frame(panel, kCluePanelFrames);
}

}  // namespace

void addRequirements(rt::ArtRequirements& req, const rt::ArtLibrary& lib) {
  controllers(req, lib);
  closeups(req);
  fixtures(req);
  cluePanel(req, lib);
}

}  // namespace scenes
