// The root controller's shared operations and its handlers.
#include "game/shell/ads.h"

#include "game/device/lifecycle.h"
#include "game/device/options_menu.h"
#include "game/device/sound.h"
#include "game/inventory/bar.h"
#include "game/inventory/list_splice.h"
#include "game/services/ad_placements.h"
#include "game/services/rate_prompt.h"
#include "game/services/walkthrough.h"
#include "game/shell/play_clock.h"
#include "game/shell/scene_table.h"

namespace shell {

Ads::Ads(rt::Runtime& runtime, platform::Platform platform, state::MyVar& myVar)
    : runtime_(runtime),
      platform_(platform),
      myVar_(myVar),
      sound_(std::make_unique<device::Sound>(*this)),
      lifecycle_(std::make_unique<device::Lifecycle>(*this)),
      menu_(std::make_unique<device::OptionsMenu>(*this)),
      bar_(std::make_unique<inventory::Bar>(*this)),
      adPlacements_(std::make_unique<services::AdPlacements>(*this)),
      ratePrompt_(std::make_unique<services::RatePrompt>(*this)),
      walkthrough_(std::make_unique<services::Walkthrough>(*this)),
      clock_(std::make_unique<PlayClock>(*this)) {}

Ads::~Ads() = default;

rt::Clip* Ads::named(const std::string& name) const {
  return root() ? root()->child(name) : nullptr;
}

rt::Clip* Ads::icon(int id) const {
  rt::Clip* bar = named("pannals");
  rt::Clip* content = bar ? bar->child("content") : nullptr;
  return content ? content->child("md" + std::to_string(id)) : nullptr;
}

rt::Clip* Ads::slot(int index) const {
  rt::Clip* bar = named("pannals");
  rt::Clip* content = bar ? bar->child("content") : nullptr;
  return content ? content->child("nn" + std::to_string(index)) : nullptr;
}

// ---- input lock: one on/off switch pair on the root; the last call wins ----

void Ads::DisabledFunc() {
  if (!root()) return;
  root()->mouseEnabled = false;
  root()->mouseChildren = false;
}

void Ads::EnabledFunc() {
  if (!root()) return;
  root()->mouseEnabled = true;
  root()->mouseChildren = true;
}

bool Ads::inputLocked() const {
  return root() && !root()->mouseEnabled && !root()->mouseChildren;
}

void Ads::playSound(const std::string& name) {
  sound_->playSound(name);
}

void Ads::MarrSpliceFun40(int k, state::List& list) {
  inventory::spliceValue(k, list);
}

void Ads::allremovedfuns() {
  runtime_.cancelTimer(fields.gid);
  fields.gameStatus = true;
  for (int id = 1; id <= myVar_.total; ++id) {
    if (rt::Clip* c = icon(id)) {
      c->buttonMode = false;
      c->removePress(inventory::kIconHandler);
    }
  }
}

void Ads::armRate(rt::Clip* button) {
  if (!button) return;
  button->buttonMode = true;
  button->onPress("rateBtnFun", [this](rt::Clip&) { ratePrompt_->rateBtnFun(); });
}

// ---- handlers ----

void Ads::playNow1() {
  if (myVar_.so) myVar_.so->clear();  // the saved game is gone at once
  if (rt::Clip* b = named("play_btn")) {
    b->removePress("playNow1");
    b->buttonMode = false;
  }
  DisabledFunc();
  root()->gotoAndStop(kInstructionsLabel);
}

void Ads::nxtpage() {
  DisabledFunc();
  fields.gametimeStart = true;
  fields.gameStatus = false;
  fields.timeCnt = 0;
  myVar_.monopen = true;
  clock_->initAds();
  root()->gotoAndStop(kScenes[0].label);
}

void Ads::Right_btnFun() {
  // No item stays selected in the next scene.
  for (int id = 1; id <= myVar_.total; ++id)
    if (rt::Clip* c = icon(id)) c->gotoAndStop(1);
  for (int i = 0; i < static_cast<int>(myVar_.array.size()); ++i)
    if (rt::Clip* c = slot(i)) c->gotoAndStop(1);
  playSound("Button");
  root()->gotoAndStop(fields.Rstr);
}

void Ads::Left_btnFun() {
  playSound("Button");
  // Scene 1 has no left neighbour (the arrow can show there after a close-up closes).
  if (root()->currentFrame() == kScenes[0].frame) return;
  root()->gotoAndStop(fields.Tstr);
}

void Ads::Down_btnFun() {
  playSound("Button");
}

void Ads::playNow() {
  fields.resetvaribl();
  runtime_.cancelTimer(fields.tInt);
  fields.tInt = 0;
  myVar_.reset_fun();
  if (myVar_.so) myVar_.so->clear();
  fields.gametimeStart = false;
  adPlacements_->destroyAd();
  root()->gotoAndStop(kTitleLabel);
}

// ---- the first-entry set-up of a game ----

void Ads::coomonfunscalls() {
  if (fields.once) return;
  EnabledFunc();
  if (rt::Clip* c = named("BlackTween")) c->visible = false;
  if (rt::Clip* c = named("BlackTween1")) c->visible = false;
  fields.once = true;

  sound_->startMusic();
  clock_->startPlayClock();

  const std::pair<const char*, void (Ads::*)()> arrows[] = {
      {"Right_btn", &Ads::Right_btnFun}, {"Left_btn", &Ads::Left_btnFun}, {"Down_btn", &Ads::Down_btnFun}};
  for (const char* name : {"Right_btn", "Left_btn", "Down_btn", "pannals", "menubtn"})
    if (rt::Clip* c = named(name)) c->buttonMode = true;
  if (rt::Clip* m = named("menubtn")) m->onPress("menubtnFun", [this](rt::Clip&) { menu_->menubtnFun(); });
  for (const auto& [name, fn] : arrows) {
    if (rt::Clip* c = named(name)) {
      auto handler = fn;
      c->onPress(std::string(name) + "Fun", [this, handler](rt::Clip&) { (this->*handler)(); });
    }
  }
  if (rt::Clip* menu = named("menubg")) armRate(menu->child("rateBtn"));

  if (rt::Clip* n = named("ntxt")) n->gotoAndStop("end");
  bar_->inventrys();
  bar_->layoutFromArray();
  adPlacements_->showSmartBanner();
  bar_->BtextFun();
  bar_->inventrys();
  if (rt::Clip* w = named("watch_vid")) w->visible = false;
  if (rt::Clip* w = named("walk_btn")) {
    w->buttonMode = true;
    w->onTap("walk_fun", [this](rt::Clip&) { walkthrough_->walk_fun(); });
  }
}

}  // namespace shell
