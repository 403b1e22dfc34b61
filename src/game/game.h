// One running game: the art library, the runtime, the state record and the
// root controller, built on the facilities of one backend.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "game/shell/ads.h"
#include "game/state/my_var.h"
#include "platform/platform.h"
#include "runtime/art/library.h"
#include "runtime/art/validator.h"
#include "runtime/runtime.h"

namespace game {

// Name of the store that keeps the saved game.
inline constexpr const char* kSaveStore = "lumesta82vok";

class Game {
 public:
  // Loads and checks the art library and the sounds, opens the saved game's
  // store and shows the root's first frame. On a missing or broken asset
  // returns nullptr and sets *error to a message naming the file and the fault.
  static std::unique_ptr<Game> create(platform::Platform platform, std::string* error);
  ~Game();

  rt::Runtime& runtime() { return *runtime_; }
  shell::Ads& ads() { return *ads_; }
  state::MyVar& myVar() { return myVar_; }
  const rt::ArtLibrary& art() const { return art_; }

  // {"MyVar": {...}, "Ads": {...root fields..., "frame": n, "label": "..."}}
  nlohmann::json dump() const;

 private:
  Game() = default;
  rt::ArtLibrary art_;
  rt::ScriptRegistry scripts_;
  std::unique_ptr<rt::Runtime> runtime_;
  state::MyVar myVar_;
  std::unique_ptr<shell::Ads> ads_;
};

// Everything the game's code addresses in the art library by name.
rt::ArtRequirements artRequirements(const rt::ArtLibrary& lib);

}  // namespace game
