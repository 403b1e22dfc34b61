// One running game: the art library, the runtime, the state record and the
// game's parts, built on the facilities of one backend. This is the one place
// that makes the parts and hands each the few others it calls.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/context/context.h"
#include "game/device/lifecycle.h"
#include "game/device/options_menu.h"
#include "game/device/sound.h"
#include "game/inventory/bar.h"
#include "game/items/catalogue.h"
#include "game/items/env.h"
#include "game/puzzles/catalogue.h"
#include "game/puzzles/env.h"
#include "game/scenes/env.h"
#include "game/services/ad_placements.h"
#include "game/services/rate_prompt.h"
#include "game/services/walkthrough.h"
#include "game/shell/ads.h"
#include "game/shell/cues.h"
#include "game/shell/focus.h"
#include "game/shell/play_clock.h"
#include "game/shell/reveal.h"
#include "game/state/ads_fields.h"
#include "game/state/my_var.h"
#include "game/steps/nudge.h"
#include "platform/platform.h"
#include "runtime/art/library.h"
#include "runtime/art/validator.h"
#include "runtime/runtime.h"

namespace game {

// Name of the store that keeps the saved game.
inline constexpr const char* kSaveStore = "lumesta82vok";

// The game's parts over one runtime and state record, made bottom layer first:
// the shared context, sound and device, services, the bar, the rooms, the items,
// the puzzles, the play clock and the root controller on top.
class Parts {
 public:
  Parts(rt::Runtime& runtime, platform::Platform platform, state::MyVar& myVar,
        context::Settings settings = {});
  Parts(const Parts&) = delete;
  Parts& operator=(const Parts&) = delete;

  // Registers every frame script and clip behaviour of the game, then runs the
  // steps of the root's creation (the ad-free flag, the services' set-up). The
  // art library must already be loaded.
  void registerScripts(rt::ScriptRegistry& scripts);

  shell::Ads& ads() { return ads_; }
  context::Context& context() { return ctx_; }
  device::Sound& sound() { return sound_; }
  device::OptionsMenu& menu() { return menu_; }
  device::Lifecycle& lifecycle() { return lifecycle_; }
  inventory::Bar& bar() { return bar_; }
  shell::PlayClock& clock() { return clock_; }
  shell::Reveal& reveal() { return reveal_; }
  shell::Cues& cues() { return cues_; }
  context::Motion& motion() { return motion_; }
  shell::Focus& focus() { return focus_; }
  services::AdPlacements& adPlacements() { return adPlacements_; }
  services::Walkthrough& walkthrough() { return walkthrough_; }
  steps::Nudge& nudge() { return nudge_; }
  services::RatePrompt& ratePrompt() { return ratePrompt_; }
  state::AdsFields& fields() { return fields_; }
  const scenes::Env& scenes() const { return scenes_; }
  const items::Env& items() const { return items_; }
  const puzzles::Env& puzzles() const { return puzzles_; }

 private:
  state::AdsFields fields_;
  context::InputLock input_;
  context::Hud hud_;
  context::Motion motion_;
  context::Context ctx_;
  device::Sound sound_;
  device::OptionsMenu menu_;
  device::Lifecycle lifecycle_;
  services::AdPlacements adPlacements_;
  services::RatePrompt ratePrompt_;
  services::Walkthrough walkthrough_;
  steps::Nudge nudge_;
  inventory::Bar bar_;
  shell::PlayClock clock_;
  shell::Ads ads_;
  shell::Reveal reveal_;
  shell::Cues cues_;
  shell::Focus focus_;
  scenes::Env scenes_;
  items::Env items_;
  puzzles::Env puzzles_;
};

class Game {
 public:
  // Loads and checks the settings, the art library and the sounds, opens the
  // saved game's store and shows the root's first frame. On a missing or
  // broken asset or setting returns nullptr and sets *error to a message naming
  // the file and the fault.
  static std::unique_ptr<Game> create(platform::Platform platform, std::string* error);
  // The same with the art library already loaded (rt::loadArtLibrary or its
  // steps); the sounds are still read from the platform's assets.
  static std::unique_ptr<Game> create(platform::Platform platform, rt::ArtLibrary art, std::string* error);
  ~Game();

  rt::Runtime& runtime() { return *runtime_; }
  shell::Ads& ads() { return parts_->ads(); }
  Parts& parts() { return *parts_; }
  inventory::Bar& bar() { return parts_->bar(); }
  state::MyVar& myVar() { return myVar_; }
  const rt::ArtLibrary& art() const { return art_; }
  const context::Settings& settings() const { return parts_->context().settings; }

  // {"MyVar": {...}, "Ads": {...root fields..., "frame": n, "label": "..."}}
  nlohmann::json dump() const;

 private:
  Game() = default;
  rt::ArtLibrary art_;
  rt::ScriptRegistry scripts_;
  std::unique_ptr<rt::Runtime> runtime_;
  state::MyVar myVar_;
  std::unique_ptr<Parts> parts_;
};

// Reads and checks the settings file of the asset folder, with the shipped
// pages it names; nullopt and *error (one line) on the first fault.
std::optional<context::Settings> loadSettings(platform::AssetSource& assets, std::string* error);

// Everything the game's code addresses in the art library by name.
rt::ArtRequirements artRequirements(const rt::ArtLibrary& lib);

// The clips of the art whose instance names mark them as game logic (a room's
// close-ups m<k> and hotspots d<k>, hold…, tgt…, fix…, puz…, clue…) that no row
// of the game's tables covers, and puzzles standing outside their close-up: one
// line each.
std::vector<std::string> unclaimedLogicClips(const rt::ArtLibrary& lib);

// The item catalogue against the game: each item's places where it is found
// and used, as the holders, targets, inspection panel and puzzles give and take
// it over the clips placed in `lib`, must be the catalogue's, as often; a row's
// kind must fit its places. The puzzles' rewards, sockets and the items their
// solving takes come from the puzzle rows. One line per difference, naming the
// item and the place. The first form checks the given rows only against the
// given puzzle rows (items left out are not compared, but a placed puzzle's
// reward picture its row gives nothing from is still named); the second the
// whole catalogue, which must hold ids 1..43 in order, against the game's puzzles.
std::vector<std::string> itemCatalogueMismatches(const rt::ArtLibrary& lib,
                                                 const std::vector<items::CatalogueRow>& rows,
                                                 const std::vector<puzzles::PuzzleRow>& puzzleRows);
std::vector<std::string> itemCatalogueMismatches(const rt::ArtLibrary& lib);

}  // namespace game
