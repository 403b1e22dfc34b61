// The headless game behind the scripted driver: a game on the headless backend.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "backends/headless/headless_platform.h"
#include "driver/driver.h"
#include "game/game.h"

namespace app {

// Owns one headless platform and the game running on it, and carries out the script driver's
// requests on either. The platform stays for the host's whole life, while restart swaps the game.
class HeadlessHost : public driver::Host {
 public:
  // Builds the game; nullptr and *error when the assets are missing or broken.
  static std::unique_ptr<HeadlessHost> create(const std::filesystem::path& assetDir,
                                              std::optional<std::filesystem::path> storeDir,
                                              std::string* error);

  // The reference is good only until restart, which destroys this game; fetch it again afterwards.
  game::Game& game() { return *game_; }
  headless::HeadlessPlatform& platform() { return *platform_; }

  rt::Runtime& runtime() override { return game_->runtime(); }
  nlohmann::json dump() override { return game_->dump(); }
  std::vector<std::string> takeSoundsPlayed() override { return platform_->audio().takePlayed(); }
  bool screenshot(const std::string& path, std::string* error) override;
  bool key(const std::string& name, std::string* error) override;
  bool deactivate(std::string* error) override;
  bool activate(std::string* error) override;
  bool network(bool on, std::string* error) override;
  bool serviceEvent(const std::string& event, std::string* error) override;
  bool restart(std::string* error) override;
  bool reveal(std::string* error) override;
  std::vector<const rt::Clip*> revealed() override;
  std::optional<nlohmann::json> cue(const std::string& what) override;
  std::optional<std::string> nudgeText() override { return game_->parts().nudge().line(); }
  std::string focusName() override;
  bool storeValue(const std::string& name, const std::string& key, std::optional<nlohmann::json>* out,
                  std::string* error) override;

 private:
  // Declared before game_ so that it is destroyed after it: the game is built on this platform's
  // facilities.
  std::unique_ptr<headless::HeadlessPlatform> platform_;
  // Set in every host create returns; null only after a restart that failed.
  std::unique_ptr<game::Game> game_;
  // 0 until the first "video.filled". restart does not reset it, so numbers are not reused by the
  // next game.
  std::uint64_t lastVideoAd_ = 0;  // the scripted video service's last advertisement
};

}  // namespace app
