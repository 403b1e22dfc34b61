// Fields of the root controller Ads that other parts of the game share or that
// go into the saved game, with the values set at boot and by the again button.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/state/value.h"
#include "platform/audio.h"
#include "runtime/clip.h"
#include "runtime/runtime.h"

namespace state {

// The play clock and the score stop growing here (over three years of play),
// so no count can overflow; a save beyond them is not one play made.
inline constexpr int kMaxClockSeconds = 100'000'000;
inline constexpr int kMaxScore = 1'000'000'000;

struct AdsFields {
  // The initialisers are the values before root frame 1 has run.

  bool once = false;                       // first-entry guard; true while a game is under way
  bool gametimeStart = false;              // play is running
  bool gameStatus = false;                 // the game is over
  bool timedeactive = false;               // the app went to the background while play was running
  bool gametimePause = false;              // the options menu is open
  int timerunss = 0;                       // seconds counted by the play clock
  std::optional<std::string> min, sec;     // last minutes and seconds shown, two digits each
  int score = 0;                           // 7 per counted second
  double timeCnt = 0;                      // the countdown value
  rt::TimerId tInt = 0;                    // the countdown's repeating timer
  rt::TimerId gid = 0;                     // the play clock's repeating timer
  std::string Rstr, Tstr;                  // labels the Right and Left buttons lead to
  bool bg_mut = false;                     // music muted
  bool ef_mut = false;                     // sound effects muted
  std::optional<std::string> bgSndObj;     // library name of the background music
  platform::ChannelId bgChannel = 0;       // the playing background music
  std::optional<std::string> subSoundObj;  // library name of the effect played last
  rt::ClipRef anothermov;                  // the inventory icon tapped last
  int ans = 0;                             // item id of the icon tapped last
  std::vector<int> array;                  // inventory order laid out by the first-entry set-up
  bool hasWifi = false;                    // verdict of the last network check
  bool LoderComplete = false;              // the loader animation was held when the app left
  bool adStatus = false;                   // the intermission's nMc.ins was held when the app left

  // ---- carried fields: only travel to and from the saved game ----
  List backArray, puzzlearry, arr, dummyarry;
  List clueArr = placeholderThen({});
  int objectTaken = 0, gesec = 0, sub = 0, mm = 0;
  int ksk = 0;
  std::optional<std::string> pFrame;
  rt::TimerId cleartimer = 0;
  rt::ClipRef sizingMc, dummymovieclip;

  // What the script of root frame 1 sets.
  void bootValues();
  // What the again button resets before the state record's reset_fun.
  void resetvaribl();

  // Every field by its name.
  nlohmann::json toJson() const;

  // Calls f(name, field) for every field.
  template <class F>
  void forEachField(F&& f) {
    visit(*this, f);
  }
  template <class F>
  void forEachField(F&& f) const {
    visit(*this, f);
  }

 private:
  template <class Self, class F>
  static void visit(Self& s, F& f);
};

template <class Self, class F>
void AdsFields::visit(Self& s, F& f) {
  f("once", s.once);
  f("gametimeStart", s.gametimeStart);
  f("gameStatus", s.gameStatus);
  f("timedeactive", s.timedeactive);
  f("gametimePause", s.gametimePause);
  f("timerunss", s.timerunss);
  f("min", s.min);
  f("sec", s.sec);
  f("score", s.score);
  f("timeCnt", s.timeCnt);
  f("tInt", s.tInt);
  f("gid", s.gid);
  f("Rstr", s.Rstr);
  f("Tstr", s.Tstr);
  f("bg_mut", s.bg_mut);
  f("ef_mut", s.ef_mut);
  f("bgSndObj", s.bgSndObj);
  f("bgChannel", s.bgChannel);
  f("subSoundObj", s.subSoundObj);
  f("anothermov", s.anothermov);
  f("ans", s.ans);
  f("array", s.array);
  f("hasWifi", s.hasWifi);
  f("LoderComplete", s.LoderComplete);
  f("adStatus", s.adStatus);
  f("backArray", s.backArray);
  f("puzzlearry", s.puzzlearry);
  f("arr", s.arr);
  f("dummyarry", s.dummyarry);
  f("clueArr", s.clueArr);
  f("objectTaken", s.objectTaken);
  f("gesec", s.gesec);
  f("sub", s.sub);
  f("mm", s.mm);
  f("ksk", s.ksk);
  f("pFrame", s.pFrame);
  f("cleartimer", s.cleartimer);
  f("sizingMc", s.sizingMc);
  f("dummymovieclip", s.dummymovieclip);
}

}  // namespace state
