// Building one running game on a backend's facilities.
#include "game/game.h"

#include "runtime/art/loader.h"

namespace game {

Game::~Game() {
  // Clips and timers go before the controller whose handlers they hold.
  runtime_.reset();
  ads_.reset();
}

std::unique_ptr<Game> Game::create(platform::Platform platform, std::string* error) {
  if (!platform.assets) {
    *error = "no asset source";
    return nullptr;
  }
  std::unique_ptr<Game> g(new Game());
  auto art = rt::loadArtLibrary(*platform.assets, error);
  if (!art) return nullptr;
  g->art_ = std::move(*art);

  g->runtime_ = std::make_unique<rt::Runtime>(g->art_, g->scripts_);
  if (platform.stores) g->myVar_.so = platform.stores->open(kSaveStore);
  g->ads_ = std::make_unique<shell::Ads>(*g->runtime_, platform, g->myVar_);
  g->ads_->registerScripts(g->scripts_);

  const auto problems = rt::validateArt(g->art_, artRequirements(g->art_), &g->scripts_);
  if (!problems.empty()) {
    std::string msg =
        "the art library does not fit the game (" + platform.assets->describe("manifest.json") + "):";
    for (const auto& p : problems) msg += "\n  " + p;
    *error = msg;
    return nullptr;
  }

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

  if (!g->runtime_->createRoot("Ads")) {
    *error = "the art library has no root class Ads";
    return nullptr;
  }
  return g;
}

nlohmann::json Game::dump() const {
  nlohmann::json ads = ads_->fields.toJson();
  if (rt::Clip* root = runtime_->root()) {
    ads["frame"] = root->currentFrame();
    ads["label"] = root->currentLabel();
  }
  return {{"MyVar", myVar_.toJson()}, {"Ads", ads}};
}

}  // namespace game
