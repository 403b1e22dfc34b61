// The root controller Ads: the eleven screens, navigation between the scenes,
// the first-entry set-up of a game, the input lock and the end of the game.
// Every clip of the game reaches the shared operations through it.
#pragma once

#include <memory>
#include <string>

#include "game/shell/ads_fields.h"
#include "game/state/my_var.h"
#include "platform/platform.h"
#include "runtime/runtime.h"

namespace device {
class Sound;
class Lifecycle;
class OptionsMenu;
}  // namespace device
namespace inventory {
class Bar;
}
namespace services {
class AdPlacements;
class RatePrompt;
class Walkthrough;
}  // namespace services

namespace shell {

class PlayClock;

class Ads {
 public:
  Ads(rt::Runtime& runtime, platform::Platform platform, state::MyVar& myVar);
  ~Ads();
  Ads(const Ads&) = delete;
  Ads& operator=(const Ads&) = delete;

  // Frame scripts of the root and of the clips the shell and its subsystems own.
  void registerScripts(rt::ScriptRegistry& scripts);

  // ---- shared state ----
  rt::Runtime& runtime() { return runtime_; }
  const platform::Platform& platform() const { return platform_; }
  state::MyVar& myVar() { return myVar_; }
  AdsFields fields;

  // ---- subsystems reached through the root ----
  device::Sound& sound() { return *sound_; }
  device::Lifecycle& lifecycle() { return *lifecycle_; }
  device::OptionsMenu& menu() { return *menu_; }
  inventory::Bar& bar() { return *bar_; }
  services::AdPlacements& adPlacements() { return *adPlacements_; }
  services::RatePrompt& ratePrompt() { return *ratePrompt_; }
  services::Walkthrough& walkthrough() { return *walkthrough_; }
  PlayClock& clock() { return *clock_; }

  // ---- operations the clips call ----
  void DisabledFunc();  // input lock on
  void EnabledFunc();   // input lock off
  bool inputLocked() const;
  void allremovedfuns();  // ends the game
  void playSound(const std::string& name);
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
  rt::Clip* root() const { return runtime_.root(); }
  rt::Clip* named(const std::string& name) const;
  // Inventory icon md<id> and slot nn<i> in the bar's content.
  rt::Clip* icon(int id) const;
  rt::Clip* slot(int index) const;

  // The first-entry set-up of a game (a no-op once a game is under way).
  void coomonfunscalls();

 private:
  void frame1();
  void titleFrame();
  void instructionsFrame();
  void sceneFrame(int frame);
  void endFrame();
  void armRate(rt::Clip* button);

  bool lifecycleRegistered_ = false;
  rt::Runtime& runtime_;
  platform::Platform platform_;
  state::MyVar& myVar_;
  std::unique_ptr<device::Sound> sound_;
  std::unique_ptr<device::Lifecycle> lifecycle_;
  std::unique_ptr<device::OptionsMenu> menu_;
  std::unique_ptr<inventory::Bar> bar_;
  std::unique_ptr<services::AdPlacements> adPlacements_;
  std::unique_ptr<services::RatePrompt> ratePrompt_;
  std::unique_ptr<services::Walkthrough> walkthrough_;
  std::unique_ptr<PlayClock> clock_;
};

}  // namespace shell
