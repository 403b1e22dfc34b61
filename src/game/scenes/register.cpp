// Registering the scenes' scripts: the seven controllers with their hotspots,
// then the close-ups, fixtures and clue panel.
#include <memory>
#include <string>

#include "game/scenes/clip_state.h"
#include "game/scenes/closeups.h"
#include "game/scenes/clue_panel.h"
#include "game/scenes/fixtures.h"
#include "game/scenes/scene_controller.h"
#include "game/scenes/scenes.h"

namespace scenes {

namespace {

// Gives every hotspot class of the controller (the classes of its children
// d1..dN in the art) the per-instance number `num`.
void registerHotspots(rt::ScriptRegistry& scripts, const rt::ArtLibrary& art, const state::Room& row) {
  const rt::ClipClass* cls = art.find(std::string(row.controller));
  if (!cls) return;
  for (const rt::ChildDecl& child : cls->children) {
    bool hotspot = false;
    for (int k = 1; k <= row.hotspots; ++k) hotspot = hotspot || child.name == "d" + std::to_string(k);
    if (!hotspot || child.cls.empty() || scripts.findBehavior(child.cls)) continue;
    scripts.behavior(child.cls, [](rt::Clip&) { return std::make_unique<HotspotState>(); });
  }
}

}  // namespace

void registerScripts(rt::ScriptRegistry& scripts, const Env& env) {
  for (const state::Room& row : state::rooms()) {
    const std::string cls(row.controller);
    scripts.behavior(cls,
                     [&env, &row](rt::Clip& c) { return std::make_unique<SceneController>(c, env, row); });
    scripts.on(cls, 1, [](rt::Clip& c) {
      if (auto* controller = c.as<SceneController>()) controller->frame1();
    });
    registerHotspots(scripts, env.ctx.runtime.art(), row);
  }
  registerCloseups(scripts, env);
  registerFixtures(scripts, env);
  registerCluePanel(scripts, env);
}

}  // namespace scenes
