/*
 * Tours the shipped game on the headless host and prints the controls that rt::controlsBelow
 * reports on the title and instruction pages, in each room and on the frames of its close-ups from
 * 2 on. A control is printed once, at the first place it turns up, because the names already
 * printed are kept for the whole run. The result is the printed list; the assertion only covers
 * creating the host.
 */
#include <gtest/gtest.h>
#include <chrono>
#include <iostream>
#include <set>
#include "app/headless_host.h"
#include "runtime/controls.h"
#include "game/scenes/scene_controller.h"
#include "game/scenes/clip_state.h"
#include "game/state/rooms.h"

static std::set<std::string> seen;
static void report(rt::Runtime& rt, const std::string& where) {
  for (auto& m : rt::controlsBelow(rt, 42, 54)) {
    if (seen.insert(m.substr(0, m.find(':'))).second) std::cout << where << ": " << m << "\n";
  }
}

TEST(Explore, Rooms) {
  std::string error;
  auto host = app::HeadlessHost::create(CLOCKMAKER_ASSET_DIR, std::nullopt, &error);
  ASSERT_TRUE(host) << error;
  rt::Runtime& rt = host->runtime();
  rt.root()->gotoAndStop("playpage");
  report(rt, "title");
  rt.root()->gotoAndStop("instrcutionpage");
  report(rt, "instr");
  for (const auto& room : state::rooms()) {
    rt.root()->gotoAndStop(std::string(room.label));
    report(rt, std::string(room.label));
    for (int k = 1; k <= room.hotspots; ++k) {
      for (int f = 2;; ++f) {
        // Goes to another label first so that the room is entered anew; the close-up opened in the
        // round before must not carry over, hence also the two resets below.
        rt.root()->gotoAndStop(room.scene == 1 ? "f1" : "main");
        host->game().myVar().TopCount = 0;
        host->game().myVar().HitClip = false;
        rt.root()->gotoAndStop(std::string(room.label));
        auto* ctl = scenes::controllerOf(*rt.root()->child("scene"));
        rt::Clip* m = ctl->closeup(k);
        if (f > m->totalFrames()) break;
        // Opening the close-up or moving its frame can remove the clip, so the reference is asked
        // before m is reported on, and a clip that has gone is skipped.
        auto ref = m->ref();
        ctl->m_fun1(*ctl->hotspot(k));
        if (f > 2) m->gotoAndStop(f);
        if (ref.expired()) continue;
        if (host->game().parts().context().input.locked()) { host->game().parts().context().input.EnabledFunc(); }
        if (k == 1 && f == 2) for (auto& c : rt::liveControls(rt)) std::cout << "   " << rt::clipPath(*c.clip) << " " << c.describe() << "\n";
        report(rt, std::string(room.label) + " m" + std::to_string(k) + "@" + std::to_string(f));
      }
    }
  }
}
