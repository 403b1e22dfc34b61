// Ad placements: where and when each advertisement is asked for, shown and
// taken away, and what the services' answers lead to.
#include "game/services/ad_placements.h"

#include "game/context/open_address.h"
#include "game/state/rooms.h"

namespace services {

namespace {
// The video ad service's application options.
constexpr bool kConsentRequired = true;
constexpr const char* kConsentString = "0";
}  // namespace

AdPlacements::AdPlacements(context::Context& ctx)
    : ctx_(ctx),
      bta(ctx.settings.bannerUnitId),
      ita(ctx.settings.interstitialUnitId),
      android_app_id(ctx.settings.videoAppId),
      android_video_zone(ctx.settings.videoZoneId) {}

void AdPlacements::log(const std::string& line) const {
  ctx_.runtime.log(context::kServiceLog + line);
}

bool AdPlacements::adsSupported() const {
  return ctx_.platform.ads && ctx_.platform.ads->supported();
}

bool AdPlacements::videoSupported() const {
  return ctx_.platform.videoAds && ctx_.platform.videoAds->supported();
}

// Without a store provider nothing is read and adFree_ keeps its value.
void AdPlacements::openAdFreeStore() {
  platform::StoreProvider* stores = ctx_.platform.stores;
  if (!stores) return;
  sharedObj = stores->open(kAdFreeStore);
  // Not a flag the game wrote: the store is kept aside for a look, and ads stay on.
  if (platform::setAsideUnlessKeysFit(*sharedObj, {{"adFree", platform::StoredKey::Kind::Flag}}))
    log(std::string("store ") + kAdFreeStore + ": adFree is not true or false; ads stay on");
  // The key check above has to come first, because get<bool> needs a real boolean. An absent key
  // leaves adFree_ as it was.
  if (const auto flag = sharedObj->get("adFree")) adFree_ = flag->get<bool>();
  // Writes the flag out as false so that the key exists from now on; a stored true is left
  // untouched. A failed write is only logged.
  if (!adFree_) {
    sharedObj->set("adFree", false);
    if (!sharedObj->flush()) log(std::string("store ") + kAdFreeStore + " could not be written");
  }
}

// Sets the service up and routes its events by type to the handlers below; an unknown type is only
// logged. The listener captures this, so the object must outlive the service's use of it.
void AdPlacements::BannerAdExample() {
  if (!adsSupported()) {
    log("the banner and interstitial service is not supported here");
    return;
  }
  platform::AdService& ads = *ctx_.platform.ads;
  ads.init(bta);
  ads.onEvent([this](const platform::ServiceEvent& e) {
    if (e.type == "failed") {
      onFailedReceiveAd(e);
    } else if (e.type == "received") {
      onReceiveAd();
    } else if (e.type == "presented") {
      onScreenPresented();
    } else if (e.type == "dismissed") {
      onScreenDismissed();
    } else if (e.type == "left") {
      onLeaveApplication();
    } else {
      log("ad event " + e.type);
    }
  });
  log("banner and interstitial service set up with " + bta);
}

void AdPlacements::VideoAdExample(platform::ServiceListener listener) {
  if (!videoSupported()) {
    log("the video ad service is not supported here");
    return;
  }
  platform::VideoAdService& video = *ctx_.platform.videoAds;
  // The listener is in place before configure, so an answer that configure brings about can reach
  // it. On an unsupported platform the function has already returned and the listener is dropped.
  video.onEvent(std::move(listener));
  // The cur_ pair records what the service was configured with and is reported by addToDump;
  // requests use android_video_zone.
  cur_app_id = android_app_id;
  cur_video_zone = android_video_zone;
  video.configure(cur_app_id, cur_video_zone, kConsentRequired, kConsentString);
  log("video ad service set up with " + cur_app_id + ", zone " + cur_video_zone);
}

void AdPlacements::showSmartBanner() {
  if (!adsSupported()) return log("showSmartBanner: not supported");
  ctx_.platform.ads->showBanner(platform::BannerKind::Adaptive);
  log("showSmartBanner");
}

// Asks for a banner only once gametimeStart is set; before that the call does nothing.
void AdPlacements::banner_new() {
  if (ctx_.fields.gametimeStart) showSmartBanner();
}

void AdPlacements::showAdBottomCenter() {
  if (!adsSupported()) return log("showAdBottomCenter: not supported");
  ctx_.platform.ads->showBanner(platform::BannerKind::Standard);
  log("showAdBottomCenter");
}

void AdPlacements::destroyAd() {
  if (!adsSupported()) return log("destroyAd: not supported");
  ctx_.platform.ads->destroyBanner();
  log("destroyAd");
}

// This only asks for a load. Whether an advertisement can be shown is decided later by
// interstitialReady in showPendingInterstitial.
void AdPlacements::preloadInterstitialAd() {
  if (!adsSupported()) return log("preloadInterstitialAd: not supported");
  if (!ctx_.platform.ads->loadInterstitial(ita))
    return log("preloadInterstitialAd: the service refused the load");
  log("preloadInterstitialAd " + ita);
}

// Shows an interstitial only if the service is supported, one is loaded and the app is in the
// foreground. If any test fails the reason is logged and the chance passes; nothing is queued for
// later. The adFree_ flag is not tested here, so that is left to the caller.
void AdPlacements::showPendingInterstitial() {
  if (!adsSupported()) return log("showPendingInterstitial: not supported");
  if (!ctx_.platform.ads->interstitialReady()) return log("The interstitial is not yet preloaded!");
  if (ctx_.myVar.gamedeactive) return log("showPendingInterstitial: the app is in the background");
  ctx_.platform.ads->showInterstitial();
  log("showPendingInterstitial");
}

void AdPlacements::VideoAdRequestFun() {
  if (!videoSupported()) return log("VideoAdRequestFun: not supported");
  ctx_.platform.videoAds->request(android_video_zone);
  log("VideoAdRequestFun " + android_video_zone);
}

// A failed interstitial is asked for again; a failed banner is replaced by the standard kind, but
// only while gametimeStart is set. Other sources are just logged.
void AdPlacements::onFailedReceiveAd(const platform::ServiceEvent& e) {
  log("onFailedReceiveAd " + e.about);
  if (e.about == "interstitial") {
    preloadInterstitialAd();
  } else if (e.about == "banner" && ctx_.fields.gametimeStart) {
    showAdBottomCenter();
  }
}

void AdPlacements::onReceiveAd() {
  if (rt::Clip* t = ctx_.named("ftxt")) t->setText("success");
  log("onReceiveAd");
}

void AdPlacements::onScreenPresented() {
  log("onScreenPresented");
}

void AdPlacements::onScreenDismissed() {
  log("onScreenDismissed");
  // Loads the next interstitial as soon as one is dismissed, so that it can be ready by the next
  // showing; skipped when the game is ad-free.
  if (!adFree_) preloadInterstitialAd();
}

void AdPlacements::onLeaveApplication() {
  log("onLeaveApplication");
}

void AdPlacements::addToDump(nlohmann::json& ads) const {
  ads["adFree"] = adFree_;
  ads["bta"] = bta;
  ads["ita"] = ita;
  ads["android_app_id"] = android_app_id;
  ads["android_video_zone"] = android_video_zone;
  ads["cur_app_id"] = cur_app_id;
  ads["cur_video_zone"] = cur_video_zone;
}

// The boot clip asks for both kinds of advertisement on frame 1, waits kBootWaitMs, then plays on
// from frame 2. Frame 240 tries to show the interstitial, and frame 244 sends the root to the
// title whether or not one appeared.
void AdPlacements::registerScripts(rt::ScriptRegistry& scripts) {
  // The boot loader.
  scripts.on("Symbol1copy2_27", 1, [this](rt::Clip& c) {
    c.stop();
    preloadInterstitialAd();
    VideoAdRequestFun();
    // The timer holds a weak reference, so if the boot clip is gone when it fires, the lock fails
    // and nothing is played.
    rt::ClipRef self = c.ref();
    ctx_.runtime.setTimeout(
        kBootWaitMs,
        [self] {
          if (auto clip = self.lock()) clip->gotoAndPlay(2);
        },
        self);
  });
  scripts.on("Symbol1copy2_27", 240, [this](rt::Clip&) {
    if (!adFree_ && !ctx_.myVar.gamedeactive) showPendingInterstitial();
  });
  scripts.on("Symbol1copy2_27", 244, [this](rt::Clip& c) {
    c.stop();
    ctx_.runtime.root()->gotoAndStop(state::kTitleLabel);
  });

  // The intermission: nMc takes no input; its section "adv" holds ins, which
  // locks the game, shows an interstitial at its frame 100 and leads to "ends".
  scripts.on("Symbol70copy_29", 1, [](rt::Clip& c) {
    c.stop();
    c.mouseEnabled = false;
    c.mouseChildren = false;
  });
  scripts.on("Symbol70copy_29", 3, [](rt::Clip& c) { c.stop(); });
  scripts.on("Symbol70copy_29", 5, [](rt::Clip& c) { c.stop(); });
  scripts.on("Symbol2copy41_33", 1, [](rt::Clip& c) {
    c.stop();
    c.gotoAndPlay(2);
  });
  // Input is locked here and released at frame 110, so the clip has to play through to that frame
  // for the player to regain control.
  scripts.on("Symbol2copy41_33", 2, [this](rt::Clip&) { ctx_.input.DisabledFunc(); });
  scripts.on("Symbol2copy41_33", 100, [this](rt::Clip&) {
    // With monVal set no advertisement is asked for, but the clip still plays on to frame 110 and
    // unlocks input.
    if (!ctx_.myVar.monVal) showPendingInterstitial();
  });
  scripts.on("Symbol2copy41_33", 110, [this](rt::Clip& c) {
    c.stop();
    ctx_.input.EnabledFunc();
    // The parent is moved on only after input is enabled again, so "ends" starts with the lock
    // released.
    if (rt::Clip* n = c.parent()) n->gotoAndStop("ends");
  });
  scripts.on("Symbol69copy3_30", 122, [](rt::Clip& c) {
    if (rt::Clip* p = c.parent()) p->gotoAndStop("ends");
  });

  // Hidden when the flag is already set as frame 1 runs; a later change of adFree_ shows only when
  // that frame's script runs again.
  scripts.on("kjlkjlcopy2_70", 1, [this](rt::Clip& c) {
    if (adFree_) c.visible = false;
  });
}

}  // namespace services
