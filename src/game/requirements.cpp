// What the game's code addresses in the art: classes, instance names, labels.
#include <string>

#include "game/device/lifecycle.h"
#include "game/game.h"
#include "game/inventory/bar.h"
#include "game/items/items.h"
#include "game/items/targets.h"
#include "game/puzzles/puzzles.h"
#include "game/scenes/scenes.h"
#include "game/state/rooms.h"

namespace game {

namespace {

// Class of the child reached by following instance names from `cls`, or "".
std::string childClass(const rt::ArtLibrary& lib, std::string cls, const std::string& path) {
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = path.find('/', start);
    const std::string name = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const rt::ClipClass* c = lib.find(cls);
    if (!c) return "";
    std::string next;
    for (const auto& d : c->children)
      if (d.name == name) next = d.cls;
    if (next.empty()) return "";
    cls = next;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return cls;
}

}  // namespace

rt::ArtRequirements artRequirements(const rt::ArtLibrary& lib) {
  rt::ArtRequirements req;
  req.cls("Ads");
  req.frame("Ads", state::kEndFrame);
  req.label("Ads", std::string(state::kTitleLabel));
  req.label("Ads", std::string(state::kInstructionsLabel));
  req.label("Ads", std::string(state::kEndLabel));
  for (const auto& s : state::rooms()) req.label("Ads", std::string(s.label));

  for (const char* name :
       {"LoadMC",    "popUp",         "play_btn",   "loadbtn",    "rateBtn",         "next_btn",
        "Right_btn", "Left_btn",      "Down_btn",   "pannals",    "pannals/content", "called",
        "panel",     "panel1",        "menubtn",    "menubg",     "menubg/rateBtn",  "ntxt",
        "tmt",       "tmt/timer_txt", "txt1",       "total_txt",  "again_btn",       "walk_btn",
        "watch_vid", "nMc",           "BlackTween", "BlackTween1"})
    req.child("Ads", name);

  // The boot loader and loader animation are one clip.
  req.cls("Symbol1copy2_27");
  req.label("Symbol1copy2_27", "a2");
  req.label("Symbol1copy2_27", "a3");
  req.cls("Symbol70copy_29");
  req.label("Symbol70copy_29", "adv");
  req.label("Symbol70copy_29", "ends");
  req.child("Symbol70copy_29", "ins");
  // The exit dialog over the title and the instructions, and the offline
  // pop-up's "Check again" (played from frame 2 back to its checking frame 1).
  req.child("Ads", device::Lifecycle::kExitDialog);
  req.cls("Symbol1copy96_34");
  req.child("Symbol1copy96_34", "okBtn");
  req.child("Symbol1copy96_34", "veil");
  req.child("Ads", "popUp/checkBtn");
  req.frame("Symbol6copy7_500", 2);
  if (const std::string c = childClass(lib, "Ads", "loadbtn"); !c.empty()) req.frame(c, 2);
  if (const std::string c = childClass(lib, "Ads", "ntxt"); !c.empty()) req.label(c, "end");

  // The options menu: its close control, the sound switch clip (found by its
  // class) with the music and effects switches of two frames, the privacy link.
  req.child("Ads", "menubg/sytrhujcopy_497");
  req.cls("sytrhujcopy_497");
  req.cls("Symbol214copy_491");
  req.cls("Symbol1copy99_79");
  for (const char* sw : {"bg_snd", "e_snd"}) {
    req.child("Symbol214copy_491", sw);
    if (const std::string c = childClass(lib, "Symbol214copy_491", sw); !c.empty()) req.frame(c, 2);
  }

  // The inspection panel: one frame per inspectable item after the closed one,
  // and its close button.
  if (const std::string c = childClass(lib, "Ads", "panel"); !c.empty())
    req.frame(c, inventory::kPanelFrames);
  req.cls(inventory::kPanelCloserClass);

  scenes::addRequirements(req, lib);
  items::addRequirements(req);
  items::addTargetRequirements(req);
  puzzles::addRequirements(req, lib);
  return req;
}

}  // namespace game
