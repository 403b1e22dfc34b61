// The walkthrough offer: yes shows a video advertisement first when one is
// ready and opens the walkthrough when it closes; no closes the dialog.
#include "game/services/walkthrough.h"

#include "game/context/open_address.h"

namespace services {

Walkthrough::Walkthrough(context::Context& ctx, device::Sound& sound, AdPlacements& ads)
    : ctx_(ctx), sound_(sound), ads_(ads), my_VIDEO_ID(ctx.settings.walkthroughAddress) {}

void Walkthrough::log(const std::string& line) const {
  ctx_.runtime.log(context::kServiceLog + line);
}

void Walkthrough::registerScripts(rt::ScriptRegistry& scripts) {
  // The handlers are attached when the clip's frame 1 runs, since its buttons are children of that
  // clip. A button that is absent is passed over.
  scripts.on("Symbol2copy40_485", 1, [this](rt::Clip& c) {
    if (rt::Clip* yes = c.child("vid_Btn")) {
      yes->buttonMode = true;
      yes->onTap("videocall_Fun", [this](rt::Clip&) { videocall_Fun(); });
    }
    if (rt::Clip* no = c.child("vidNo_Btn")) {
      no->buttonMode = true;
      no->onTap("videoNo_Fun", [this](rt::Clip&) { videoNo_Fun(); });
    }
  });
}

void Walkthrough::walk_fun() {
  if (rt::Clip* w = ctx_.named("watch_vid")) w->visible = true;
  // Hint_clicked marks the dialog as open. PlayClock::paused reads it, so both the play clock and
  // the countdown stand still until hideDialog clears it.
  ctx_.myVar.Hint_clicked = true;
  sound_.stopAll();
  log("walk_fun");
}

void Walkthrough::videocall_Fun() {
  ctx_.myVar.yes_Clicked = true;
  playVideo();
}

void Walkthrough::videoNo_Fun() {
  ctx_.myVar.no_Clicked = true;
  playVideo();
}

void Walkthrough::hideDialog() {
  if (rt::Clip* w = ctx_.named("watch_vid")) w->visible = false;
  ctx_.myVar.Hint_clicked = false;
}

void Walkthrough::openWalkthrough() {
  context::openAddress(ctx_, my_VIDEO_ID);
}

// Works from the flags set by the two answer handlers. After a yes, a filled advertisement is
// shown first, unless screenDismiss says one was already seen; with none filled, or one already
// seen, the page opens at once.
void Walkthrough::playVideo() {
  state::MyVar& v = ctx_.myVar;
  if (v.yes_Clicked) {
    // The answer is used up before the branches, so a later call does not act on the same yes
    // again.
    v.yes_Clicked = false;
    const bool supported = ctx_.platform.videoAds && ctx_.platform.videoAds->supported();
    if (supported && !v.screenDismiss && RequestFilled) {
      // The dialog stays open under the advertisement until it closes.
      log("playVideo: showing the video advertisement");
      ctx_.platform.videoAds->show(interstitialVideoAd);
    } else if (!v.screenDismiss && v.Hint_clicked && !RequestFilled) {
      v.yes_Clicked = v.no_Clicked = false;
      hideDialog();
      v.screenDismiss = false;
      log("playVideo: no advertisement ready");
      openWalkthrough();
    } else if (v.screenDismiss) {
      v.yes_Clicked = v.no_Clicked = false;
      hideDialog();
      log("playVideo: an advertisement was already seen");
      openWalkthrough();
    }
    return;
  }
  if (v.no_Clicked) {
    v.no_Clicked = v.yes_Clicked = false;
    hideDialog();
    log("playVideo: no");
    sound_.soundFun_new();
  }
}

void Walkthrough::handleInterstitialEvent(const platform::ServiceEvent& e) {
  // An ad number of 0 means the event carries no advertisement. The number is kept only when its
  // zone is the configured one; another zone changes just zoneStr.
  if (e.ad != 0) {
    zoneStr = e.about;
    if (zoneStr == ads_.videoZone()) interstitialVideoAd = e.ad;
  } else if (!e.about.empty()) {
    zoneStr = e.about;
  }
  state::MyVar& v = ctx_.myVar;
  if (e.type == "closed") {
    log("handleInterstitialEvent closed");
    // The closed advertisement is spent, so the filled mark goes and the next one is requested
    // before the dialog is dealt with.
    RequestFilled = false;
    ads_.VideoAdRequestFun();
    // Example: yes shows the advertisement, it closes, screenDismiss becomes true and the page
    // opens. While that flag stays set, the next yes opens the page directly, even if a new
    // advertisement has been filled meanwhile.
    if (v.Hint_clicked && !v.screenDismiss) {
      v.screenDismiss = true;
      v.no_Clicked = false;
      hideDialog();
      openWalkthrough();
    }
  } else if (e.type == "filled") {
    log("handleInterstitialEvent filled " + zoneStr);
    // A fill counts only once an advertisement number is known, because playVideo passes that
    // number to show.
    if (interstitialVideoAd != 0) RequestFilled = true;
  } else if (e.type == "notfilled") {
    log("handleInterstitialEvent not filled " + zoneStr);
    RequestFilled = false;
    ads_.VideoAdRequestFun();
  } else {
    log("handleInterstitialEvent " + e.type);
  }
}

void Walkthrough::addToDump(nlohmann::json& ads) const {
  ads["RequestFilled"] = RequestFilled;
  ads["interstitialVideoAd"] = interstitialVideoAd;
  ads["zoneStr"] = zoneStr;
  ads["my_VIDEO_ID"] = my_VIDEO_ID;
}

}  // namespace services
