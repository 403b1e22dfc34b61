// Building one running game on a backend's facilities.
#include "game/game.h"

#include "game/items/items.h"
#include "game/items/targets.h"
#include "game/puzzles/puzzles.h"
#include "game/scenes/scenes.h"
#include "runtime/art/loader.h"

namespace game {

// Wires the game's parts together and brings one game up in stages, each relying on the one
// before: settings, runtime, save store, parts, scripts, checks, sounds and finally the root clip.
// The parts share one context, ctx_, over the same runtime, fields and saved state, so a Parts
// object must stay where it was built. Members are constructed in the order the class declares
// them, whatever this list says, so fields_ exists before ctx_ takes it. A stage that fails writes
// through error without testing it, so callers must pass a valid pointer.
Parts::Parts(rt::Runtime& runtime, platform::Platform platform, state::MyVar& myVar,
             context::Settings settings)
    : input_(runtime),
      hud_(runtime),
      motion_(runtime),
      ctx_{runtime, platform, myVar, fields_, input_, hud_, std::move(settings), motion_},
      sound_(ctx_),
      menu_(ctx_, sound_),
      lifecycle_(ctx_, sound_),
      adPlacements_(ctx_),
      ratePrompt_(ctx_),
      walkthrough_(ctx_, sound_, adPlacements_),
      nudge_(ctx_, walkthrough_),
      bar_(ctx_, sound_),
      clock_(ctx_),
      ads_({ctx_, sound_, lifecycle_, menu_, bar_, adPlacements_, ratePrompt_, walkthrough_, nudge_, clock_}),
      reveal_(ctx_, sound_, menu_),
      cues_(ctx_, sound_, menu_),
      focus_(ctx_, menu_),
      scenes_{ctx_, sound_, [this] { ads_.endOfGame(); }},
      items_{ctx_, bar_, scenes_},
      puzzles_{ctx_, sound_, bar_, items_} {
  lifecycle_.setNetworkHooks({[this] { return adPlacements_.adFree(); },
                              [this] {
                                adPlacements_.destroyAd();
                                adPlacements_.banner_new();
                              }});
}

void Parts::registerScripts(rt::ScriptRegistry& scripts) {
  ads_.registerScripts(scripts);
  adPlacements_.registerScripts(scripts);
  walkthrough_.registerScripts(scripts);
  nudge_.registerScripts(scripts);
  menu_.registerScripts(scripts);
  lifecycle_.registerScripts(scripts);
  bar_.registerScripts(scripts);
  scenes::registerScripts(scripts, scenes_);
  items::registerPickups(scripts, items_);
  // After the close-ups, since one close-up (the bookcase) is its own target.
  items::registerTargets(scripts, items_);
  puzzles::registerPuzzles(scripts, puzzles_);
  reveal_.install();
  cues_.install();
  focus_.install();
  // Progress is saved as it is made: each tick is looked at once it has run.
  ctx_.runtime.afterTick = [this] { lifecycle_.tickDone(); };

  // Creation of the root: the ad-free flag is read, the services are set up
  // (the video ad service whether ad-free or not).
  adPlacements_.openAdFreeStore();
  // Has to follow openAdFreeStore above, since adFree decides here whether this set-up is skipped.
  if (!adPlacements_.adFree()) adPlacements_.BannerAdExample();
  ratePrompt_.RatePromptExample();
  adPlacements_.VideoAdExample(
      [this](const platform::ServiceEvent& e) { walkthrough_.handleInterstitialEvent(e); });
}

// Left to themselves, members are destroyed in reverse order of declaration, which would take
// parts_ before runtime_; the explicit resets turn that round.
Game::~Game() {
  // Clips and timers go before the parts whose handlers they hold.
  runtime_.reset();
  parts_.reset();
}

std::unique_ptr<Game> Game::create(platform::Platform platform, std::string* error) {
  // Tested here as well as in the other overload, because the art loader dereferences assets
  // before that one is reached.
  if (!platform.assets) {
    *error = "no asset source";
    return nullptr;
  }
  auto art = rt::loadArtLibrary(*platform.assets, error);
  if (!art) return nullptr;
  return create(platform, std::move(*art), error);
}

std::unique_ptr<Game> Game::create(platform::Platform platform, rt::ArtLibrary art, std::string* error) {
  if (!platform.assets) {
    *error = "no asset source";
    return nullptr;
  }
  auto settings = loadSettings(*platform.assets, error);
  if (!settings) return nullptr;
  // The constructor is private, so std::make_unique cannot call it. The object stays on the heap
  // at one address, which matters because the parts keep references into it.
  std::unique_ptr<Game> g(new Game());
  g->art_ = std::move(art);

  g->runtime_ = std::make_unique<rt::Runtime>(g->art_, g->scripts_);
  // Without a store facility myVar_.so keeps its default and creation goes on.
  if (platform.stores) g->myVar_.so = platform.stores->open(kSaveStore);
  g->parts_ = std::make_unique<Parts>(*g->runtime_, platform, g->myVar_, std::move(*settings));
  g->parts_->registerScripts(g->scripts_);

  // Runs after registerScripts because the check is handed the filled registry. The three checks
  // add to one list, so a single failed start reports all their findings, one to a line.
  auto problems = rt::validateArt(g->art_, artRequirements(g->art_), &g->scripts_);
  for (std::string& p : unclaimedLogicClips(g->art_)) problems.push_back(std::move(p));
  for (std::string& p : itemCatalogueMismatches(g->art_)) problems.push_back(std::move(p));
  if (!problems.empty()) {
    std::string msg =
        "the art library does not fit the game (" + platform.assets->describe("manifest.json") + "):";
    for (const auto& p : problems) msg += "\n  " + p;
    *error = msg;
    return nullptr;
  }

  // With no audio facility the sound files are not read at all, so a missing one goes unnoticed on
  // such a backend.
  if (platform.audio) {
    for (const auto& [name, sound] : g->art_.sounds) {
      auto bytes = platform.assets->read(sound.file);
      if (!bytes) {
        *error = platform.assets->describe(sound.file) + ": sound \"" + name + "\" is missing";
        return nullptr;
      }
      if (!platform.audio->load(name, *bytes)) {
        *error = platform.assets->describe(sound.file) + ": sound \"" + name + "\" cannot be decoded";
        return nullptr;
      }
    }
  }

  // Comes last, once scripts are registered and sounds loaded, because showing the root's first
  // frame may need both.
  if (!g->runtime_->createRoot("Ads")) {
    *error = "the art library has no root class Ads";
    return nullptr;
  }
  return g;
}

std::optional<context::Settings> loadSettings(platform::AssetSource& assets, std::string* error) {
  std::string why;
  const auto text = assets.read(context::kSettingsFile, &why);
  if (!text) {
    *error = assets.describe(context::kSettingsFile) + ": " + why;
    return std::nullopt;
  }
  std::string fault;
  auto settings = context::parseSettings(*text, &fault);
  if (!settings) {
    *error = fault + " (" + assets.describe(context::kSettingsFile) + ")";
    return std::nullopt;
  }
  // A page the settings name must be shipped with the game.
  for (const std::string* a :
       {&settings->walkthroughAddress, &settings->privacyAddress, &settings->ratingPageAddress}) {
    // Other kinds of address are not looked up among the assets.
    if (context::addressKind(*a) != context::AddressKind::ShippedPage) continue;
    // The page's content is dropped; the read just proves that it is there. If the first and third
    // pages are both missing, the first alone is reported.
    if (!assets.read(*a, &why)) {
      *error = std::string(context::kSettingsFile) + ": names the page " + *a + ", but " +
               assets.describe(*a) + ": " + why;
      return std::nullopt;
    }
  }
  return settings;
}

nlohmann::json Game::dump() const {
  nlohmann::json ads = parts_->fields().toJson();
  // With no root on stage, "frame" and "label" are left out of the dump.
  if (rt::Clip* root = runtime_->root()) {
    ads["frame"] = root->currentFrame();
    ads["label"] = root->currentLabel();
  }
  // Saves written in this run (each leave, key and step of progress that wrote one).
  ads["savesWritten"] = parts_->lifecycle().savesWritten();
  parts_->adPlacements().addToDump(ads);
  parts_->walkthrough().addToDump(ads);
  return {{"MyVar", myVar_.toJson()}, {"Ads", ads}};
}

}  // namespace game
