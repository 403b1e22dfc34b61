// Every control a player can tap takes a finger: on a phone in landscape a
// stage pixel is about 1.05 CSS px across but only 0.81 down, so each armed
// control needs a 42 x 54 stage px area where the hit test gives a press to it
// and to nothing else. The check walks every room, every close-up frame, the
// options menu, the bar and both panels of the shipped art; the puzzles' own
// views are held to their larger sizes elsewhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "app/headless_host.h"
#include "game/scenes/clip_state.h"
#include "game/scenes/scene_controller.h"
#include "game/state/rooms.h"
#include "runtime/controls.h"
#include "support/art_builder.h"

namespace touchtest {
namespace {

constexpr double kWide = 42, kTall = 54;

// What lies in the room, its close-ups and the panels (not the bar, the top
// bar's buttons, the arrows and the menu).
bool inPlay(const rt::Clip& c) {
  const rt::Clip* top = &c;
  while (top->parent() && top->parent()->parent()) top = top->parent();
  return top->name() == "scene" || top->name() == "panel" || top->name() == "panel1";
}

bool insidePuzzle(const rt::Clip& c) {
  for (const rt::Clip* p = &c; p; p = p->parent())
    if (p->name().rfind("puz", 0) == 0) return true;
  return false;
}

// The controls on screen now that have no reached finger-sized block, each
// named once with where it was seen.
int survey(const std::vector<rt::LiveControl>& live, const std::string& where, std::set<std::string>& seen,
           std::vector<std::string>& out) {
  int looked = 0;
  for (const rt::LiveControl& c : live) {
    if (insidePuzzle(*c.clip)) continue;
    ++looked;
    if (c.reachesBlock(kWide, kTall)) continue;
    const std::string name = rt::clipPath(*c.clip) + " (" + c.clip->className() + ")";
    if (seen.insert(name).second) {
      out.push_back(where + ": " + name + " " + c.describe());
      if (std::getenv("CM_TOUCH_DEBUG")) {
        const rt::Affine t = c.clip->stageTransform();
        const rt::Rect lb = t.inverse().apply(c.clip->stageBounds());
        std::cerr << "FIX " << c.clip->className() << " "
                  << (c.clip->parent() ? c.clip->parent()->className() : "") << " " << c.clip->name() << " "
                  << t.a << " " << t.b << " " << t.c << " " << t.d << " " << lb.x0 << " " << lb.y0 << " "
                  << lb.width() << " " << lb.height() << "\n";
      }
    }
  }
  return looked;
}

// The pick-ups, targets and fixtures of the rooms, the close-ups and the two
// panels whose outline (what the tap reveal draws round them) has gaps where a
// press acts on nothing: each named once with where it was seen.
void surveyGaps(const rt::Runtime& rt, const std::vector<rt::LiveControl>& live, const std::string& where,
                std::set<std::string>& seen, std::vector<std::string>& out) {
  // The rooms' hotspots leave holes for what lies on them; those are held elsewhere.
  std::vector<rt::LiveControl> looked;
  for (const rt::LiveControl& c : live)
    if (inPlay(*c.clip) && c.clip->parent()->name() != "scene") looked.push_back(c);
  const std::vector<int> counts = rt::outlineGaps(rt, looked);
  for (std::size_t i = 0; i < looked.size(); ++i) {
    const rt::LiveControl& c = looked[i];
    const int gaps = counts[i];
    if (gaps == 0) continue;
    const std::string name = rt::clipPath(*c.clip) + " (" + c.clip->className() + ")";
    if (std::getenv("CM_TOUCH_DEBUG")) {
      const rt::Rect b = c.clip->localBounds();
      std::cerr << "GAPS " << c.clip->className() << " " << b.x0 << " " << b.y0 << " " << b.x1 << " " << b.y1
                << "\n";
    }
    if (seen.insert(name).second)
      out.push_back(where + ": " + name + " " + c.describe() + ", " + std::to_string(gaps) +
                    " points take no tap");
  }
}

// The glints that say "something to take or to do here".
bool isGlint(const rt::Clip& c) {
  return c.className() == "CueGlint" || c.className() == "S7_Sparkle";
}

bool shown(const rt::Clip& c) {
  for (const rt::Clip* p = &c; p; p = p->parent())
    if (!p->visible || p->alpha <= 0) return false;
  return true;
}

// The glints on screen with no point under them where a press acts on a
// control: a sparkle over a dead place. Each named once with where it was seen.
void surveyGlints(const rt::Runtime& rt, const rt::Clip& c, const std::string& where,
                  std::set<std::string>& seen, std::vector<std::string>& out) {
  for (const auto& k : c.children()) {
    if (!k->visible) continue;
    if (isGlint(*k) && shown(*k)) {
      const rt::Rect b = k->stageBounds();
      bool live = false;
      for (double y = b.y0; y <= b.y1 && !live; y += 2)
        for (double x = b.x0; x <= b.x1 && !live; x += 2)
          for (const rt::Clip* h = rt.hitTarget({x, y}); h && !live; h = h->parent())
            live = h->hasAnyHandler();
      const std::string name = rt::clipPath(*k);
      if (!live && seen.insert(name).second) out.push_back(where + ": " + name);
      continue;
    }
    surveyGlints(rt, *k, where, seen, out);
  }
}

class ShippedArt : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    host = app::HeadlessHost::create(CLOCKMAKER_ASSET_DIR, std::nullopt, &error);
    ASSERT_TRUE(host) << error;
  }
  rt::Runtime& rt() { return host->runtime(); }
  rt::Clip* root() { return rt().root(); }
  context::InputLock& input() { return host->game().parts().context().input; }
  // A fresh copy of the room, nothing open (leaving by another room keeps the
  // screen's own clips, as walking does).
  scenes::SceneController* enter(const state::Room& room) {
    root()->gotoAndStop(room.scene == 1 ? "f1" : "main");
    host->game().myVar().TopCount = 0;
    host->game().myVar().HitClip = false;
    root()->gotoAndStop(std::string(room.label));
    return scenes::controllerOf(*root()->child(std::string(state::kControllerInstance)));
  }
  void check(const std::string& where) {
    if (input().locked()) input().EnabledFunc();
    const std::vector<rt::LiveControl> live = rt::liveControls(rt());
    looked += survey(live, where, seen, offenders);
    surveyGaps(rt(), live, where, gapsSeen, gapped);
    // An open close-up's view covers the room: only its own glints show.
    if (rt::Clip* scene = root()->child(std::string(state::kControllerInstance))) {
      const state::MyVar& v = host->game().myVar();
      scenes::SceneController* ctl = scenes::controllerOf(*scene);
      rt::Clip* open = v.HitClip && ctl ? ctl->closeup(v.TopCount) : nullptr;
      surveyGlints(rt(), open ? *open : *scene, where, glintsSeen, deadGlints);
    }
  }
  std::unique_ptr<app::HeadlessHost> host;
  std::set<std::string> seen;
  std::vector<std::string> offenders;
  std::set<std::string> gapsSeen;
  std::vector<std::string> gapped;  // controls whose outline does not all take the tap
  std::set<std::string> glintsSeen;
  std::vector<std::string> deadGlints;  // glints over places that take no tap
  int looked = 0;                       // controls looked at, over all screens
};

// The clips under c, by their child index paths, that rest on more than one
// frame: holders with covers, targets with their finished frames, fixtures.
void restingClips(const rt::Clip& c, std::vector<int>& at, std::vector<std::vector<int>>& out) {
  for (int i = 0; i < c.numChildren(); ++i) {
    const rt::Clip& k = *c.children()[static_cast<std::size_t>(i)];
    if (k.name().rfind("puz", 0) == 0) continue;
    at.push_back(i);
    if (k.totalFrames() > 1 && k.cls().stops.size() > 1) out.push_back(at);
    restingClips(k, at, out);
    at.pop_back();
  }
}

rt::Clip* byIndexPath(rt::Clip* c, const std::vector<int>& at) {
  for (int i : at) {
    if (!c || i >= c->numChildren()) return nullptr;
    c = c->children()[static_cast<std::size_t>(i)].get();
  }
  return c;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += "\n  " + l;
  return s;
}

TEST_F(ShippedArt, EveryArmedControlOnEveryScreenTakesAFinger) {
  root()->gotoAndStop(std::string(state::kTitleLabel));
  check("title");
  root()->child("exitDlg")->visible = true;
  check("title, the exit dialog");
  root()->child("exitDlg")->visible = false;
  root()->gotoAndStop(std::string(state::kInstructionsLabel));
  check("instructions");
  for (const state::Room& room : state::rooms()) {
    enter(room);
    check(std::string(room.label));
    // The closed appearances in the room: every resting frame of what they hold.
    for (int k = 1; k <= room.hotspots; ++k) {
      std::vector<int> at;
      std::vector<std::vector<int>> resting;
      restingClips(*enter(room)->closeup(k), at, resting);
      for (const auto& path : resting)
        for (int f = 2;; ++f) {
          rt::Clip* c = byIndexPath(enter(room)->closeup(k), path);
          if (!c || f > c->totalFrames()) break;
          if (!c->cls().stops.count(f)) continue;
          const rt::ClipRef alive = c->ref();
          c->gotoAndStop(f);
          if (alive.expired()) continue;
          check(std::string(room.label) + " closed m" + std::to_string(k) + " frame " + std::to_string(f));
        }
    }
    for (int k = 1; k <= room.hotspots; ++k) {
      for (int f = 2;; ++f) {
        scenes::SceneController* ctl = enter(room);
        rt::Clip* m = ctl->closeup(k);
        ASSERT_NE(m, nullptr);
        if (f > m->totalFrames()) break;
        const rt::ClipRef alive = m->ref();
        ctl->m_fun1(*ctl->hotspot(k));
        if (f > 2) m->gotoAndStop(f);
        if (alive.expired()) continue;  // the frame's script left the room (the end)
        // A frame without the back button is a closed appearance: seen in the room.
        if (f > 2 && !m->child("Down_btn")) {
          ctl->endFun();
          if (alive.expired()) continue;
          m->gotoAndStop(f);
          if (alive.expired()) continue;
        }
        check(std::string(room.label) + " m" + std::to_string(k) + " frame " + std::to_string(f));
      }
      // Inside the open view: every resting frame of its holders, targets and fixtures.
      scenes::SceneController* ctl = enter(room);
      ctl->m_fun1(*ctl->hotspot(k));
      std::vector<int> at;
      std::vector<std::vector<int>> resting;
      restingClips(*ctl->closeup(k), at, resting);
      for (const auto& path : resting) {
        for (int f = 2;; ++f) {
          ctl = enter(room);
          ctl->m_fun1(*ctl->hotspot(k));
          rt::Clip* c = byIndexPath(ctl->closeup(k), path);
          if (!c || f > c->totalFrames()) break;
          if (!c->cls().stops.count(f)) continue;
          const rt::ClipRef alive = c->ref();
          c->gotoAndStop(f);
          if (alive.expired()) continue;  // its script moved what holds it on
          check(std::string(room.label) + " m" + std::to_string(k) + " " + rt::clipPath(*c) + " frame " +
                std::to_string(f));
        }
      }
    }
  }
  // The bar with two pages of items, the options menu, the clue and inspection panels.
  enter(state::rooms().front());
  // The front door's end sequence above left its black covers over the stage;
  // a game under way has none.
  for (const char* cover : {"BlackTween", "BlackTween1"})
    if (rt::Clip* c = root()->child(cover)) c->visible = false;
  host->game().myVar().array = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  host->game().bar().layoutFromArray();
  check("bar");
  root()->child("popUp")->visible = true;
  check("the offline pop-up");
  root()->child("popUp")->visible = false;
  host->game().parts().menu().menubtnFun();
  check("options menu");
  host->game().parts().menu().menuTween();
  for (const char* name : {"panel1", "panel"}) {
    rt::Clip* p = root()->child(name);
    ASSERT_NE(p, nullptr) << name;
    for (int f = 2; f <= p->totalFrames(); ++f) {
      p->gotoAndStop(f);
      check(std::string(name) + " frame " + std::to_string(f));
      // The work on the panel: every resting frame of its targets (the comb
      // out of the bottle, the joined star key, the pin cylinder in the tin).
      std::vector<int> at;
      std::vector<std::vector<int>> resting;
      restingClips(*p, at, resting);
      for (const auto& path : resting)
        for (int g = 2;; ++g) {
          p->gotoAndStop(f);
          rt::Clip* c = byIndexPath(p, path);
          if (!c || g > c->totalFrames()) break;
          if (!c->cls().stops.count(g)) continue;
          const rt::ClipRef alive = c->ref();
          c->gotoAndStop(g);
          if (alive.expired()) continue;
          check(std::string(name) + " frame " + std::to_string(f) + " " + rt::clipPath(*c) + " frame " +
                std::to_string(g));
        }
    }
    p->gotoAndStop(1);
  }
  EXPECT_TRUE(offenders.empty()) << "controls without a " << kWide << "x" << kTall
                                 << " stage px area of their own:" << joined(offenders);
  EXPECT_GT(looked, 500);
  EXPECT_TRUE(gapped.empty()) << "controls whose outline takes no tap in places:" << joined(gapped);
  EXPECT_TRUE(deadGlints.empty()) << "glints over places that take no tap:" << joined(deadGlints);
}

TEST_F(ShippedArt, APlantedTwentyPixelControlInTheHallIsNamed) {
  enter(state::rooms().front());
  std::vector<std::string> before;
  survey(rt::liveControls(rt()), "hall", seen, before);
  EXPECT_TRUE(before.empty()) << joined(before);
  // A gear picture shrunk to 20 x 20 stage px on the hall's floor, armed.
  rt::Clip* scene = root()->child(std::string(state::kControllerInstance));
  rt::Clip* planted = scene->addChild("Item16", "planted");
  ASSERT_NE(planted, nullptr);
  const rt::Rect b = planted->stageBounds();
  planted->scaleX = 20 / b.width();
  planted->scaleY = 20 / b.height();
  planted->x = 330;
  planted->y = 440;
  planted->onTap("planted", [](rt::Clip&) {});
  std::vector<std::string> after;
  survey(rt::liveControls(rt()), "hall", seen, after);
  ASSERT_EQ(after.size(), 1u) << joined(after);
  EXPECT_NE(after[0].find("scene/planted (Item16)"), std::string::npos) << after[0];
  EXPECT_NE(after[0].find("20x20"), std::string::npos) << after[0];
}

TEST_F(ShippedArt, APlantedGearThatTakesTapsOnlyOnItsTeethIsNamed) {
  enter(state::rooms().front());
  std::vector<std::string> before;
  surveyGaps(rt(), rt::liveControls(rt()), "hall", gapsSeen, before);
  EXPECT_TRUE(before.empty()) << joined(before);
  // The gear's picture, armed as a control of its own in the hall table's
  // close-up: between its teeth and in its hub a press reaches nothing.
  scenes::SceneController* ctl = enter(state::rooms().front());
  ctl->m_fun1(*ctl->hotspot(2));
  rt::Clip* planted = ctl->closeup(2)->addChild("Item16", "planted");
  ASSERT_NE(planted, nullptr);
  planted->scaleX = planted->scaleY = 3;
  planted->x = 600;
  planted->y = 150;
  planted->onTap("planted", [](rt::Clip&) {});
  std::vector<std::string> after;
  surveyGaps(rt(), rt::liveControls(rt()), "hall table", gapsSeen, after);
  ASSERT_EQ(after.size(), 1u) << joined(after);
  EXPECT_EQ(after[0].rfind("hall table: scene/m2/planted (Item16)", 0), 0u) << after[0];
  EXPECT_NE(after[0].find("points take no tap"), std::string::npos) << after[0];
}

TEST_F(ShippedArt, APlantedGlintOverADeadPlaceIsNamed) {
  const state::Room& frontDoor = state::rooms().back();
  scenes::SceneController* ctl = enter(frontDoor);
  std::vector<std::string> before;
  surveyGlints(rt(), ctl->clip(), "front door", glintsSeen, before);
  EXPECT_TRUE(before.empty()) << joined(before);
  // The lever's glint on the key-hook board with nothing there to tap, as it
  // was before the door's hotspot took the board in.
  ctl->hotspot(5)->visible = false;
  std::vector<std::string> after;
  surveyGlints(rt(), ctl->clip(), "front door", glintsSeen, after);
  ASSERT_FALSE(after.empty());
  for (const std::string& a : after)
    EXPECT_NE(a.find("scene/m5/glint5/d1/S7_Sparkle"), std::string::npos) << a;
}

// A small library made in code: what the hit test leaves a control decides.
struct Fixture {
  Fixture() {
    rt::ClipClass& root = testart::addClass(lib, "Root");
    testart::addRect(testart::addClass(lib, "Big"), 0, 0, 100, 100);
    testart::addRect(testart::addClass(lib, "Tiny"), 0, 0, 20, 20);
    testart::addRect(testart::addClass(lib, "Strip"), 0, 0, 100, 70);
    rt::ClipClass& holder = testart::addClass(lib, "Holder");
    testart::addChild(holder, "inner", "Big", 1, 1);
    testart::addChild(root, "big", "Big", 1, 1, 10, 10);
    testart::addChild(root, "tiny", "Tiny", 1, 1, 200, 10);
    testart::addChild(root, "half", "Big", 1, 1, 300, 10);
    testart::addChild(root, "cover", "Strip", 1, 1, 300, 10);  // leaves 30 px of half
    testart::addChild(root, "shut", "Holder", 1, 1, 500, 10);
    runtime = std::make_unique<rt::Runtime>(lib, scripts);
    rt::Clip* r = runtime->createRoot("Root");
    for (const char* n : {"big", "tiny", "half"}) r->child(n)->onTap("t", [](rt::Clip&) {});
    r->child("shut")->mouseChildren = false;  // its children's taps are its own
    r->child("shut")->child("inner")->onTap("t", [](rt::Clip&) {});
  }
  rt::ArtLibrary lib;
  rt::ScriptRegistry scripts;
  std::unique_ptr<rt::Runtime> runtime;
};

TEST(LiveControls, TheHitTestDecidesWhatEachControlStillTakes) {
  Fixture f;
  const auto live = rt::liveControls(*f.runtime);
  std::vector<std::string> names;
  for (const auto& c : live) names.push_back(c.clip->name());
  EXPECT_EQ(names, (std::vector<std::string>{"big", "tiny", "half"}));  // not inner: shut takes its taps
  const auto below = rt::controlsBelow(*f.runtime, kWide, kTall);
  ASSERT_EQ(below.size(), 2u) << joined(below);
  EXPECT_EQ(below[0].rfind("tiny (Tiny): reached over 20x20", 0), 0u) << below[0];
  EXPECT_EQ(below[1].rfind("half (Big): reached over 100x30", 0), 0u) << below[1];
  // Uncovered, the strip no longer takes anything from it.
  f.runtime->root()->child("cover")->visible = false;
  EXPECT_EQ(rt::controlsBelow(*f.runtime, kWide, kTall).size(), 1u);
  // The pruned hit test agrees with the plain one everywhere.
  std::unordered_map<const rt::Clip*, rt::Rect> none;
  for (double y = 0; y < 130; y += 7)
    for (double x = 0; x < 620; x += 7)
      EXPECT_EQ(f.runtime->hitTarget({x, y}), f.runtime->hitTarget({x, y}, &none));
}

}  // namespace
}  // namespace touchtest
