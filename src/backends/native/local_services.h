// The local provider of the outside services, for the desktop and the browser:
// it behaves as an ad network's SDK and a rating prompt would, with its own
// art drawn over the game and nothing sent anywhere. Requests are answered
// after a short delay (filled while the device has a network, not filled or
// failed without one); the banner shows as a strip at the bottom edge; an
// interstitial covers the screen until its close control is tapped; a video
// plays a countdown, then may be closed; the rating prompt asks with its three
// choices when its conditions hold.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/canvas.h"
#include "platform/device.h"
#include "platform/services.h"
#include "platform/store.h"
#include "runtime/art/library.h"
#include "runtime/runtime.h"

namespace native {

// How long the local provider takes (milliseconds), and how long its video plays.
struct LocalTimings {
  int bannerMs = 800;
  int interstitialMs = 1500;
  int videoFillMs = 2000;
  int videoSeconds = 5;
};

// Which outside services a front end serves from the local provider (the
// rest are unsupported).
struct LocalProviderChoice {
  bool ads = false, videoAds = false, rating = false;
  std::function<void()> openRatingPage;  // the rating page of the settings
  bool any() const { return ads || videoAds || rating; }
};

class LocalServices {
 public:
  // `assets` holds the provider's own art (sdk/manifest.json); `stores` keeps
  // the rating prompt's launch count and answer; `openRatingPage` opens the
  // rating page the settings name; `today` gives the day number (days since
  // 1970) for the prompt's conditions.
  LocalServices(platform::AssetSource& assets, platform::StoreProvider& stores, platform::Device& device,
                std::function<void()> openRatingPage, std::function<void(const std::string&)> log,
                std::function<std::int64_t()> today = {}, LocalTimings timings = {});
  ~LocalServices();
  LocalServices(const LocalServices&) = delete;
  LocalServices& operator=(const LocalServices&) = delete;

  // Loads the provider's art; false and *error when it is missing or broken.
  bool load(std::string* error);

  platform::AdService& ads();
  platform::VideoAdService& video();
  platform::RatingService& rating();

  // ---- for the front end's loop ----
  // Runs the provider's delays and countdowns up to this time (the game's clock).
  void advanceTo(std::int64_t timeUs);
  // Whether a pointer event belongs to the provider: everything while a
  // full-screen advertisement or the prompt shows, a press on the banner, and
  // the rest of a press that began there. Such events go to it, not the game.
  bool takesPointer(const rt::PointerEvent& e);
  void pointer(const rt::PointerEvent& e);
  // The provider's clips (nullptr before load), to draw over the stage.
  rt::Runtime* overlay() { return runtime_.get(); }

  // ---- what shows, for tests ----
  bool bannerShown() const;
  bool interstitialShown() const;
  bool videoShown() const;
  bool promptShown() const;
  // Whether anything of the provider shows over the game.
  bool showing() const { return bannerShown() || interstitialShown() || videoShown() || promptShown(); }
  // Taps one of the provider's controls by its path ("interstitial/close",
  // "rate/later", ...) as a finger would.
  bool tap(const std::string& path);

 private:
  class Ads;
  class Video;
  class Rating;
  rt::Clip* clip(const std::string& path) const;
  void log(const std::string& line) const { log_("[local provider] " + line); }
  void emit(std::vector<platform::ServiceListener>& to, const platform::ServiceEvent& e);
  void showModal(const std::string& name, bool on);

  platform::AssetSource& assets_;
  platform::StoreProvider& stores_;
  platform::Device& device_;
  std::function<void()> openRatingPage_;
  std::function<void(const std::string&)> log_;
  std::function<std::int64_t()> today_;
  LocalTimings timings_;
  rt::ArtLibrary art_;
  rt::ScriptRegistry scripts_;
  std::unique_ptr<rt::Runtime> runtime_;
  std::unique_ptr<Ads> ads_;
  std::unique_ptr<Video> video_;
  std::unique_ptr<Rating> rating_;
  std::optional<bool> pointerOwner_;  // during a press: true when it began on the provider
};

// The local provider of the chosen services, its art loaded; nullptr when no
// service is chosen, or (with *error set) when its art cannot be loaded.
std::unique_ptr<LocalServices> loadLocalServices(platform::AssetSource& assets,
                                                 platform::StoreProvider& stores, platform::Device& device,
                                                 const LocalProviderChoice& choice,
                                                 std::function<void(const std::string&)> log,
                                                 std::string* error);

}  // namespace native
