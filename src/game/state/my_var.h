// The state record MyVar: every progress flag and field that outlives a scene,
// with its default, plus the handle of the store that holds the saved game.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/state/rooms.h"
#include "game/state/value.h"
#include "platform/store.h"
#include "runtime/clip.h"

namespace state {

struct MyVar {
  // The defaults below are the values at process start and after reset_fun.

  // ---- progress lists: element 0 is "" and never a flag ----
  // 1 = item still in its place, 0 = taken (item ids 1..43 in use).
  List ObjArr = flagList(120, 1);
  // 1 = item not yet applied to its target, 0 = applied.
  List HitArr = flagList(120, 1);
  // Counted item 16: 1..4 its pick-up places, 7..10 the places of puzzle 7.
  List BlackArr = flagList(32, 1);
  // 1..4 the four uses of item 12, 5..8 the four uses of item 4.
  List TshirtArr = flagList(8, 1);
  // Element k is k while fixture k is shut, 0 once it is open.
  List openArr = ownNumberList(19);
  // Element k is the text of k while puzzle k is unsolved, "Done" once solved.
  List PuzzleArr = ownTextList(13);
  // Item ids that open the inspection panel; position p shows panel frame p + 1.
  List InwArr = placeholderThen({31, 32, 13, 21, 30, 34, 41, 42});
  // Live hotspot numbers of scenes 1..7.
  List MArr1 = defaultHotspots(1);
  List MArr2 = defaultHotspots(2);
  List MArr3 = defaultHotspots(3);
  List MArr4 = defaultHotspots(4);
  List MArr5 = defaultHotspots(5);
  List MArr6 = defaultHotspots(6);
  List MArr7 = defaultHotspots(7);

  // ---- other fields ----
  // Inventory order, newest first; no placeholder at index 0.
  std::vector<int> array;
  int total = 43;         // number of inventory icons md1..md43
  int INVCount = 100;     // a pick-up takes its item only while array.size() <= INVCount
  int BlackCount = 0;     // copies of item 16 held
  int lastFrame = 0;      // root frame (4..10) of the scene entered last; 0 before the first
  std::string ZoomCount;  // label of the scene entered last
  int TopCount = 0;       // open close-up of the current scene; 0 = none
  bool HitClip = false;   // a close-up is open
  int down_num = 0;
  bool monopen = false;       // a game was started or continued in this run
  bool monVal = false;        // network lost while a game is under way
  bool gamedeactive = false;  // the app is in the background
  bool Hint_clicked = false;  // the walkthrough dialog is open
  bool yes_Clicked = false;
  bool no_Clicked = false;
  bool screenDismiss = false;
  // The store "lumesta82vok" holding the saved game; kept by reset_fun.
  std::shared_ptr<platform::Store> so;

  // ---- carried fields: only travel to and from the saved game ----
  int NCount = 0, cnt = 0, ClueCount = 0, ShotCount = 0, CmCount = 0, CmCount2 = 0, PuzCount = 0;
  int WhiteCount = 0, SilverCount = 0, ScrewCount = 0, CutCount = 0;
  int Ntotal = 20;
  bool menu_clicked = false, EntClip = false, ShotClip = false, ZoomClicked = false;
  rt::ClipRef ZoomClip;
  List hArr1 = placeholderThen({});
  List hArr2 = placeholderThen({});
  List closeArr = placeholderThen({});
  List clueArr = placeholderThen({1});
  List JoinArr = placeholderThen({1});
  List WhiteArr = flagList(16, 1);
  List BlueArr = flagList(12, 1);
  List ScrewArr = flagList(12, 1);
  List CutArr = flagList(12, 1);
  List SilverArr = flagList(12, 1);
  List KNArr = flagList(12, 1);

  MyVar() = default;
  explicit MyVar(std::shared_ptr<platform::Store> store) : so(std::move(store)) {}

  // The hotspot list of scene 1..7 (MArr1..MArr7); nullptr for any other number.
  List* hotspots(int scene);
  const List* hotspots(int scene) const;

  // Every field but `so` back to its default; each list becomes a new default list.
  void reset_fun();

  // Every field by its name.
  nlohmann::json toJson() const;

  // Calls f(name, field) for every field, in the order of the tables above.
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
void MyVar::visit(Self& s, F& f) {
  f("ObjArr", s.ObjArr);
  f("HitArr", s.HitArr);
  f("BlackArr", s.BlackArr);
  f("TshirtArr", s.TshirtArr);
  f("openArr", s.openArr);
  f("PuzzleArr", s.PuzzleArr);
  f("InwArr", s.InwArr);
  f("MArr1", s.MArr1);
  f("MArr2", s.MArr2);
  f("MArr3", s.MArr3);
  f("MArr4", s.MArr4);
  f("MArr5", s.MArr5);
  f("MArr6", s.MArr6);
  f("MArr7", s.MArr7);
  f("array", s.array);
  f("total", s.total);
  f("INVCount", s.INVCount);
  f("BlackCount", s.BlackCount);
  f("lastFrame", s.lastFrame);
  f("ZoomCount", s.ZoomCount);
  f("TopCount", s.TopCount);
  f("HitClip", s.HitClip);
  f("down_num", s.down_num);
  f("monopen", s.monopen);
  f("monVal", s.monVal);
  f("gamedeactive", s.gamedeactive);
  f("Hint_clicked", s.Hint_clicked);
  f("yes_Clicked", s.yes_Clicked);
  f("no_Clicked", s.no_Clicked);
  f("screenDismiss", s.screenDismiss);
  f("so", s.so);
  f("NCount", s.NCount);
  f("cnt", s.cnt);
  f("ClueCount", s.ClueCount);
  f("ShotCount", s.ShotCount);
  f("CmCount", s.CmCount);
  f("CmCount2", s.CmCount2);
  f("PuzCount", s.PuzCount);
  f("WhiteCount", s.WhiteCount);
  f("SilverCount", s.SilverCount);
  f("ScrewCount", s.ScrewCount);
  f("CutCount", s.CutCount);
  f("Ntotal", s.Ntotal);
  f("menu_clicked", s.menu_clicked);
  f("EntClip", s.EntClip);
  f("ShotClip", s.ShotClip);
  f("ZoomClicked", s.ZoomClicked);
  f("ZoomClip", s.ZoomClip);
  f("hArr1", s.hArr1);
  f("hArr2", s.hArr2);
  f("closeArr", s.closeArr);
  f("clueArr", s.clueArr);
  f("JoinArr", s.JoinArr);
  f("WhiteArr", s.WhiteArr);
  f("BlueArr", s.BlueArr);
  f("ScrewArr", s.ScrewArr);
  f("CutArr", s.CutArr);
  f("SilverArr", s.SilverArr);
  f("KNArr", s.KNArr);
}

}  // namespace state
