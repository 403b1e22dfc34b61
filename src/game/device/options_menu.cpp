// The options menu: opening and closing it, the two sound switches, the privacy link.
#include "game/device/options_menu.h"

#include <string>

#include "game/context/open_address.h"

namespace device {

namespace {

constexpr const char* kSwitchClass = "Symbol214copy_491";
constexpr const char* kCloseClass = "sytrhujcopy_497";
constexpr const char* kPrivacyClass = "Symbol1copy99_79";

}  // namespace

void OptionsMenu::registerScripts(rt::ScriptRegistry& scripts) {
  // The options' store is checked before any switch reads it; each switch the
  // store keeps has its row here (other keys are left for a later game).
  if (ctx_.platform.stores)
    platform::setAsideUnlessKeysFit(*ctx_.platform.stores->open(kOptionsStore),
                                    {{kRevealKey, platform::StoredKey::Kind::Flag}});
  scripts.on(kCloseClass, 1, [this](rt::Clip& c) {
    c.buttonMode = true;
    c.onTap("menuTween", [this](rt::Clip&) { menuTween(); });
  });
  // Frame 1 arms whichever switch children the clip has and sets each picture from the setting as
  // it stands now; a missing child is skipped.
  scripts.on(kSwitchClass, 1, [this](rt::Clip& c) {
    c.stop();
    const auto& f = ctx_.fields;
    if (rt::Clip* bg = c.child("bg_snd")) {
      bg->buttonMode = true;
      bg->onTap("bg_fun", [this](rt::Clip&) { bg_fun(); });
      showSwitch(bg, f.bg_mut);
    }
    if (rt::Clip* e = c.child("e_snd")) {
      e->buttonMode = true;
      e->onTap("e_fun", [this](rt::Clip&) { e_fun(); });
      showSwitch(e, f.ef_mut);
    }
    if (rt::Clip* r = c.child("rv_sw")) {
      r->buttonMode = true;
      r->onTap("rv_fun", [this](rt::Clip&) { rv_fun(); });
      // showSwitch takes "off" where revealOn() answers "on", hence the negation here and on the
      // two switches below: an option that is on passes false and shows frame 1.
      showSwitch(r, !revealOn());
    }
    if (rt::Clip* w = c.child("cue_sw")) {
      w->buttonMode = true;
      w->onTap("cue_fun", [this](rt::Clip&) { cue_fun(); });
      showSwitch(w, !cueOn());
    }
    if (rt::Clip* n = c.child("nm_sw")) {
      n->buttonMode = true;
      n->onTap("nm_fun", [this](rt::Clip&) { nm_fun(); });
      showSwitch(n, !namesOn());
    }
  });
  scripts.on(kPrivacyClass, 1, [this](rt::Clip& c) {
    c.buttonMode = true;
    c.onPress("PrivacyFun", [this](rt::Clip&) { PrivacyFun(); });
  });
}

// Looks inside menubg first and falls back to a search from the root; callers must allow for
// nullptr.
rt::Clip* OptionsMenu::switches() const {
  if (rt::Clip* menu = ctx_.named("menubg"))
    if (rt::Clip* s = menu->find(kSwitchClass)) return s;
  return ctx_.runtime.root() ? ctx_.runtime.root()->find(kSwitchClass) : nullptr;
}

// Frame 1 pictures a switch that is on, frame 2 one that is off. A null clip is accepted, so a
// handler can change its setting even when the picture is not on stage.
void OptionsMenu::showSwitch(rt::Clip* sw, bool muted) {
  if (sw) sw->gotoAndStop(muted ? 2 : 1);
}

// Sets gametimePause, which menuTween clears again when the menu moves back to kClosedY.
void OptionsMenu::menubtnFun() {
  sound_.playSound("Button");
  if (rt::Clip* n = ctx_.named("ntxt")) n->gotoAndStop("end");
  ctx_.fields.gametimePause = true;
  // Input stays on: the menu covers the play screen.
  if (rt::Clip* m = ctx_.named("menubg")) m->y = kOpenY;
}

void OptionsMenu::menuTween() {
  sound_.playSound("Button");
  ctx_.fields.gametimePause = false;
  if (rt::Clip* m = ctx_.named("menubg")) m->y = kClosedY;
}

// The flag changes before the sound calls in both directions, and whether or not the switch clip
// is found.
void OptionsMenu::bg_fun() {
  auto& f = ctx_.fields;
  rt::Clip* sw = switches();
  rt::Clip* bg = sw ? sw->child("bg_snd") : nullptr;
  if (!f.bg_mut) {
    f.bg_mut = true;
    sound_.stopAll();  // the effects that are playing stop with the music
    showSwitch(bg, true);
  } else {
    f.bg_mut = false;
    showSwitch(bg, false);
    sound_.BgonFun();
  }
}

void OptionsMenu::e_fun() {
  auto& f = ctx_.fields;
  rt::Clip* sw = switches();
  // An effect already playing plays out.
  f.ef_mut = !f.ef_mut;
  showSwitch(sw ? sw->child("e_snd") : nullptr, f.ef_mut);
}

// Options read here default to on: a missing or non-boolean value counts as on, and only a stored
// false turns one off. Without stores the in-memory fallbackOff decides.
bool OptionsMenu::optionOn(const char* key, bool fallbackOff) const {
  if (!ctx_.platform.stores) return !fallbackOff;
  const auto v = ctx_.platform.stores->open(kOptionsStore)->get(key);
  return !v || !v->is_boolean() || v->get<bool>();
}

// Returns the new state. For example, with nothing stored optionOn gives true, so on becomes
// false, fallbackOff true, and false is stored and flushed. Keeping fallbackOff in step makes the
// switch work for the session when there are no stores.
bool OptionsMenu::flipOption(const char* key, bool& fallbackOff) {
  const bool on = !optionOn(key, fallbackOff);
  fallbackOff = !on;
  if (ctx_.platform.stores) {
    auto store = ctx_.platform.stores->open(kOptionsStore);
    store->set(key, on);
    store->flush();
  }
  return on;
}

bool OptionsMenu::revealOn() const {
  return optionOn(kRevealKey, revealOff_);
}

void OptionsMenu::rv_fun() {
  const bool on = flipOption(kRevealKey, revealOff_);
  rt::Clip* sw = switches();
  showSwitch(sw ? sw->child("rv_sw") : nullptr, !on);
}

bool OptionsMenu::cueOn() const {
  return optionOn(kCueKey, cueOff_);
}

void OptionsMenu::cue_fun() {
  const bool on = flipOption(kCueKey, cueOff_);
  rt::Clip* sw = switches();
  showSwitch(sw ? sw->child("cue_sw") : nullptr, !on);
}

// Unlike optionOn, this defaults to off: a missing or non-boolean value reads as false, and only a
// stored true turns it on.
bool OptionsMenu::namesOn() const {
  if (!ctx_.platform.stores) return namesOn_;
  const auto v = ctx_.platform.stores->open(kOptionsStore)->get(kNamesKey);
  return v && v->is_boolean() && v->get<bool>();
}

void OptionsMenu::nm_fun() {
  // Read before namesOn_ is overwritten, since without stores namesOn() returns that very field.
  const bool on = !namesOn();
  namesOn_ = on;
  if (ctx_.platform.stores) {
    auto store = ctx_.platform.stores->open(kOptionsStore);
    store->set(kNamesKey, on);
    store->flush();
  }
  rt::Clip* sw = switches();
  showSwitch(sw ? sw->child("nm_sw") : nullptr, !on);
}

// openAddress decides whether the address may be opened; a refusal only leaves a log line.
void OptionsMenu::PrivacyFun() {
  context::openAddress(ctx_, ctx_.settings.privacyAddress);
}

}  // namespace device
