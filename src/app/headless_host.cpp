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

bool HeadlessHost::reveal(std::string*) {
  game_->parts().reveal().reveal();
  return true;
}

std::vector<const rt::Clip*> HeadlessHost::revealed() {
  const auto shown = game_->parts().reveal().revealed();
  return {shown.begin(), shown.end()};
}

bool HeadlessHost::key(const std::string& name, std::string*) {
  platform_->device().key(name);
  return true;
}
bool HeadlessHost::deactivate(std::string*) {
  platform_->device().deactivate();
  return true;
}
bool HeadlessHost::activate(std::string*) {
  // The application and its stage come to the front together, as on a phone.
  platform_->device().activate();
  platform_->device().stageActivate();
  return true;
}
bool HeadlessHost::network(bool on, std::string*) {
  // The game hears of a change only when there is one, as from a phone.
  platform_->device().setNetwork(on);
  return true;
}
bool HeadlessHost::restart(std::string* error) {
  // The old game goes first, with its callbacks on the device and its hold
  // on the stores; the new one opens them again from what was flushed.
  game_.reset();
  platform_->device().clearListeners();
  game_ = game::Game::create(platform_->facilities(), error);
  return game_ != nullptr;
}
bool HeadlessHost::storeValue(const std::string& name, const std::string& key,
                              std::optional<nlohmann::json>* out, std::string* error) {
  if (!platform::isValidStoreName(name)) {
    *error = "no store named \"" + name + "\"";
    return false;
  }
  *out = platform_->stores().open(name)->get(key);
  return true;
}
bool HeadlessHost::serviceEvent(const std::string& event, std::string* error) {
  return notYet("ad " + event, error);
}

}  // namespace app
