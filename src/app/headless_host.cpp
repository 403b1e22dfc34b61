// The headless game behind the scripted driver.
#include "app/headless_host.h"

namespace app {

namespace {
bool notYet(const std::string& what, std::string* error) {
  *error = what + ": the game does not handle this yet";
  return false;
}
}  // namespace

std::unique_ptr<HeadlessHost> HeadlessHost::create(const std::filesystem::path& assetDir,
                                                   std::optional<std::filesystem::path> storeDir,
                                                   std::string* error) {
  auto host = std::unique_ptr<HeadlessHost>(new HeadlessHost());
  headless::HeadlessOptions options;
  options.storeDir = std::move(storeDir);
  host->platform_ = std::make_unique<headless::HeadlessPlatform>(assetDir, options);
  host->game_ = game::Game::create(host->platform_->facilities(), error);
  if (!host->game_) return nullptr;
  return host;
}

bool HeadlessHost::screenshot(const std::string& path, std::string* error) {
  return headless::screenshot(game_->runtime(), path, error);
}

bool HeadlessHost::key(const std::string& name, std::string* error) {
  return notYet("key " + name, error);
}
bool HeadlessHost::deactivate(std::string* error) {
  return notYet("deactivate", error);
}
bool HeadlessHost::activate(std::string* error) {
  return notYet("activate", error);
}
bool HeadlessHost::network(bool on, std::string* error) {
  return notYet(std::string("network ") + (on ? "on" : "off"), error);
}
bool HeadlessHost::serviceEvent(const std::string& event, std::string* error) {
  return notYet("ad " + event, error);
}

}  // namespace app
