// The root controller Ads: the eleven screens, navigation between the rooms,
// the first-entry set-up of a game, the input lock and the end of the game.
#pragma once

#include <string>

#include "game/context/context.h"
#include "game/device/lifecycle.h"
#include "game/device/options_menu.h"
#include "game/device/sound.h"
#include "game/inventory/bar.h"
#include "game/services/ad_placements.h"
#include "game/services/rate_prompt.h"
#include "game/services/walkthrough.h"
#include "game/shell/play_clock.h"
#include "game/steps/nudge.h"
#include "runtime/runtime.h"

namespace shell {

// The parts the root controller calls from its frame scripts and handlers.
struct AdsParts {
  context::Context& ctx;
  device::Sound& sound;
  device::Lifecycle& lifecycle;
  device::OptionsMenu& menu;
  inventory::Bar& bar;
  services::AdPlacements& adPlacements;
  services::RatePrompt& ratePrompt;
  services::Walkthrough& walkthrough;
  steps::Nudge& nudge;
  PlayClock& clock;
};

class Ads {
 public:
  explicit Ads(const AdsParts& parts);
  Ads(const Ads&) = delete;
  Ads& operator=(const Ads&) = delete;

  // Frame scripts of the root's eleven frames and of the clips that only switch input.
  void registerScripts(rt::ScriptRegistry& scripts);

  // The root's own fields (clocks, score, sound switches, selection, ...).
  state::AdsFields& fields;

  // ---- operations the clips call ----
  void DisabledFunc() { ctx_.input.DisabledFunc(); }  // input lock on
  void EnabledFunc() { ctx_.input.EnabledFunc(); }    // input lock off
  bool inputLocked() const { return ctx_.input.locked(); }
  void allremovedfuns();  // ends the game
  // The front door's sequence has played: the game ends, the end screen shows.
  void endOfGame();
  void playSound(const std::string& name) { sound_.playSound(name); }
  // Removes hotspot number k from a scene's hotspot list (MyVar.MArr1..7); hotspot
  // handlers and MyVar.TopCount stay as they are.
  void MarrSpliceFun40(int k, state::List& list);

  // ---- handlers ----
  void playNow1();  // title: new game
  void nxtpage();   // instructions: start playing
  void Right_btnFun();
  void Left_btnFun();
  void Down_btnFun();
  void playNow();      // end screen: again
  void loadbtn_fun();  // title: continue the saved game

  // The root clip and its named children (nullptr while not on stage).
  rt::Clip* root() const { return ctx_.runtime.root(); }
  rt::Clip* named(const std::string& name) const { return ctx_.named(name); }

  // The first-entry set-up of a game (a no-op once a game is under way).
  void coomonfunscalls();

 private:
  void frame1();
  void titleFrame();
  void instructionsFrame();
  void sceneFrame(int frame);
  void endFrame();
  void armRate(rt::Clip* button);
  void armWalkthrough();

  bool lifecycleRegistered_ = false;
  context::Context& ctx_;
  device::Sound& sound_;
  device::Lifecycle& lifecycle_;
  device::OptionsMenu& menu_;
  inventory::Bar& bar_;
  services::AdPlacements& adPlacements_;
  services::RatePrompt& ratePrompt_;
  services::Walkthrough& walkthrough_;
  steps::Nudge& nudge_;
  PlayClock& clock_;
};

}  // namespace shell
