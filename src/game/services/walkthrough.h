// The walkthrough offer: its button, its yes/no dialog, the video
// advertisement in front of it and the walkthrough page.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "game/context/context.h"
#include "game/device/sound.h"
#include "game/services/ad_placements.h"
#include "platform/services.h"

namespace services {

class Walkthrough {
 public:
  Walkthrough(context::Context& ctx, device::Sound& sound, AdPlacements& ads);
  // The yes/no clip Symbol2copy40_485 arms its buttons on its frame 1.
  void registerScripts(rt::ScriptRegistry& scripts);

  void walk_fun();       // tap on walk_btn: the dialog opens
  void videocall_Fun();  // yes
  void videoNo_Fun();    // no
  void playVideo();      // the decision after an answer
  // The video ad service's events.
  void handleInterstitialEvent(const platform::ServiceEvent& e);

  void addToDump(nlohmann::json& ads) const;

 private:
  void log(const std::string& line) const;
  void hideDialog();
  void openWalkthrough();

  context::Context& ctx_;
  device::Sound& sound_;
  AdPlacements& ads_;
  bool RequestFilled = false;
  std::uint64_t interstitialVideoAd = 0;  // 0: none
  std::string zoneStr;
  std::string my_VIDEO_ID;
};

}  // namespace services
