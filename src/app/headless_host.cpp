// The headless game behind the scripted driver.
#include "app/headless_host.h"

namespace app {

namespace {

// The scripted services' events by the name a play script gives them.
struct ScriptedEvent {
  // Compared with the play script's event name as a whole and case-sensitively, so "video.fill"
  // does not find "video.filled".
  const char* name;
  enum class Service { Ads, Video, Rating } service;
  const char* type;   // the event's type, or "supported"/"unsupported"/"ready"/"refuse"/"accept"
  const char* about;  // banner and interstitial service: what it concerns
};

// serviceEvent looks names up here and lists them in this order when none fits, so a new row is
// also a new entry in that error text. Apart from the words serviceEvent handles itself
// (supported, unsupported, ready, refuse, accept), a row's type is emitted exactly as spelled
// here.
constexpr ScriptedEvent kEvents[] = {
    {"banner.failed", ScriptedEvent::Service::Ads, "failed", "banner"},
    {"banner.received", ScriptedEvent::Service::Ads, "received", "banner"},
    {"interstitial.loaded", ScriptedEvent::Service::Ads, "ready", "interstitial"},
    {"interstitial.failed", ScriptedEvent::Service::Ads, "failed", "interstitial"},
    {"interstitial.presented", ScriptedEvent::Service::Ads, "presented", "interstitial"},
    {"interstitial.dismissed", ScriptedEvent::Service::Ads, "dismissed", "interstitial"},
    {"interstitial.refuse", ScriptedEvent::Service::Ads, "refuse", ""},
    {"interstitial.accept", ScriptedEvent::Service::Ads, "accept", ""},
    {"ads.left", ScriptedEvent::Service::Ads, "left", ""},
    {"ads.supported", ScriptedEvent::Service::Ads, "supported", ""},
    {"ads.unsupported", ScriptedEvent::Service::Ads, "unsupported", ""},
    {"video.filled", ScriptedEvent::Service::Video, "filled", ""},
    {"video.notfilled", ScriptedEvent::Service::Video, "notfilled", ""},
    {"video.opened", ScriptedEvent::Service::Video, "opened", ""},
    {"video.clicked", ScriptedEvent::Service::Video, "clicked", ""},
    {"video.expiring", ScriptedEvent::Service::Video, "expiring", ""},
    {"video.left", ScriptedEvent::Service::Video, "left", ""},
    {"video.closed", ScriptedEvent::Service::Video, "closed", ""},
    {"video.supported", ScriptedEvent::Service::Video, "supported", ""},
    {"video.unsupported", ScriptedEvent::Service::Video, "unsupported", ""},
    {"rate.rated", ScriptedEvent::Service::Rating, "rated", ""},
    {"rate.later", ScriptedEvent::Service::Rating, "later", ""},
    {"rate.never", ScriptedEvent::Service::Rating, "never", ""},
    {"rate.displayed", ScriptedEvent::Service::Rating, "displayed", ""},
    {"rate.notdisplayed", ScriptedEvent::Service::Rating, "notdisplayed", ""},
    {"rate.supported", ScriptedEvent::Service::Rating, "supported", ""},
    {"rate.unsupported", ScriptedEvent::Service::Rating, "unsupported", ""},
};

}  // namespace

// Builds the platform first, since the game is made from its facilities, and returns a host only
// once both exist. If the game cannot be built, the half-made host is destroyed with its platform
// and the caller gets nullptr.
std::unique_ptr<HeadlessHost> HeadlessHost::create(const std::filesystem::path& assetDir,
                                                   std::optional<std::filesystem::path> storeDir,
                                                   std::string* error) {
  auto host = std::unique_ptr<HeadlessHost>(new HeadlessHost());
  headless::HeadlessOptions options;
  options.storeDir = std::move(storeDir);
  host->platform_ = std::make_unique<headless::HeadlessPlatform>(assetDir, options);
  host->game_ = game::Game::create(host->platform_->facilities(), error);
  if (!host->game_) return nullptr;
  // Comes after the game is built, so that whatever the game hooked to the device while being
  // created can hear the launch. restart keeps the same order.
  host->platform_->device().invoke();  // the app has been launched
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
  // Copied element by element because the result holds pointers to const clips. The pointers own
  // nothing: the clips belong to the game.
  return {shown.begin(), shown.end()};
}

// Answers from the running game's current state; "notyet" is counted by the motion part, the other
// three by the cues. An unknown name gives nullopt rather than an error text.
std::optional<nlohmann::json> HeadlessHost::cue(const std::string& what) {
  const shell::Cues& c = game_->parts().cues();
  if (what == "count") return nlohmann::json(c.count());
  if (what == "shown") return nlohmann::json(c.shown());
  if (what == "notyet") return nlohmann::json(game_->parts().motion().notYetCount());
  if (what == "rings") return nlohmann::json(c.rings());
  return std::nullopt;
}

std::string HeadlessHost::focusName() {
  return game_->parts().focus().name();
}

// The name is passed on unchecked and the result is true whatever it is, so a mistyped key is not
// reported from here.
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
// Replaces the game but keeps the platform, so device and service settings made by earlier script
// lines stay in force. After a failure game_ is null, and the methods that reach through it must
// not be called.
bool HeadlessHost::restart(std::string* error) {
  // The old game goes first, with its callbacks on the device and its hold
  // on the stores; the new one opens them again from what was flushed.
  game_.reset();
  // The device and the services outlive the game, so callbacks left on them would run into a
  // destroyed object at the next event. Clearing must also come before the new game is created, or
  // its own listeners would be lost.
  platform_->device().clearListeners();
  platform_->ads().clearListeners();
  platform_->videoAds().clearListeners();
  platform_->rating().clearListeners();
  game_ = game::Game::create(platform_->facilities(), error);
  if (!game_) return false;
  platform_->device().invoke();
  return true;
}
// Fails only for an invalid store name; otherwise the result of the lookup goes to *out and the
// call succeeds.
bool HeadlessHost::storeValue(const std::string& name, const std::string& key,
                              std::optional<nlohmann::json>* out, std::string* error) {
  // The name is checked before the store is opened, so a mistyped one ends in an error message and
  // never reaches open.
  if (!platform::isValidStoreName(name)) {
    *error = "no store named \"" + name + "\"";
    return false;
  }
  *out = platform_->stores().open(name)->get(key);
  return true;
}
// Finds the event's row by name, then either changes a setting of the scripted service or emits an
// event to its listeners. Only an unknown name fails.
bool HeadlessHost::serviceEvent(const std::string& event, std::string* error) {
  const ScriptedEvent* found = nullptr;
  for (const ScriptedEvent& e : kEvents)
    if (event == e.name) found = &e;
  if (!found) {
    *error = "no service event '" + event + "': expected one of";
    for (const ScriptedEvent& e : kEvents) *error += std::string(" ") + e.name;
    return false;
  }
  // Held as a std::string so that the comparisons below compare text, not the addresses of
  // literals.
  const std::string type = found->type;
  // Generic because it is called with three different services. True means the event was a support
  // switch and is finished; false leaves it to the caller.
  auto setSupport = [&](auto& service) {
    if (type == "supported" || type == "unsupported") {
      service.setSupported(type == "supported");
      return true;
    }
    return false;
  };
  switch (found->service) {
    case ScriptedEvent::Service::Ads: {
      auto& ads = platform_->ads();
      if (setSupport(ads)) return true;
      if (type == "refuse" || type == "accept") {
        // Only flips how later loads are answered; no event is emitted.
        ads.setRefuseLoads(type == "refuse");
        return true;
      }
      if (type == "ready") {
        // A loaded interstitial is ready to show; the service says it received it.
        ads.setInterstitialReady(true);
        ads.emit({"received", found->about, 0});
        return true;
      }
      ads.emit({type, found->about, 0});
      return true;
    }
    case ScriptedEvent::Service::Video: {
      auto& video = platform_->videoAds();
      if (setSupport(video)) return true;
      // A filled request delivers a new advertisement of the configured zone;
      // the other events concern the last one delivered.
      if (type == "filled") ++lastVideoAd_;
      video.emit({type, video.zone(), type == "notfilled" ? 0 : lastVideoAd_});
      return true;
    }
    case ScriptedEvent::Service::Rating: {
      auto& rating = platform_->rating();
      if (setSupport(rating)) return true;
      rating.emit({type, "", 0});
      return true;
    }
  }
  return true;
}

}  // namespace app
