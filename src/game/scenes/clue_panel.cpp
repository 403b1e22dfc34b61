// The clue openers and the closer of the clue panel.
#include "game/scenes/clue_panel.h"

#include "game/state/progress.h"

namespace scenes {

const std::vector<OpenerRow>& openerTable() {
  static const std::vector<OpenerRow> table = {
      {"Symbol226copy23_831", 2},
      {"Symbol226copy2_91", 3},
      {"Symbol226copy6_138", 4},
      {"Symbol226copy5_115", 5},
      // The kitchen window: frosted until the blind (fixture 14) is up, then the garden.
      {"Symbol226copy6_542", 6, 14, 34},
      {"Symbol226copy7_551", 7},
      {"Symbol226copy9_566", 8},
      {"Symbol226copy11_513", 9},
      {"Symbol226copy12_517", 10},
      {"Symbol226copy13_597", 11},
      {"Symbol226copy14_636", 12},
      {"Symbol226copy15_655", 13},
      {"Symbol226copy16_678", 14},
      {"Symbol226copy17_733", 15},
      {"Symbol226copy18_709", 16},
      {"Symbol226copy19_749", 17},
      {"Symbol226copy20_771", 18},
      {"Symbol226copy21_776", 19},
      {"Symbol226copy22_801", 20},
      {"Symbol226copy5_194", 22},
      {"Symbol226copy28_200", 23},
      {"Symbol226copy29_590", 24},
      {"Symbol226copy30_663", 25},
      {"Symbol226copy31_790", 26},
      {"Symbol226copy33_150", 27},
      {"Symbol226copy34_556", 28},
      {"Symbol226copy36_873", 29},
      {"Symbol226copy38_684", 30},
      {"Symbol226copy39_125", 31},
      {"Symbol226copy40_186", 32},
      {"Symbol226copy41_624", 33},
      {"Symbol226copy42_868", 35},
  };
  return table;
}

namespace {

void showClue(const Env& env, int frame) {
  if (rt::Clip* panel = env.ctx.named("panel1")) panel->gotoAndStop(frame);
}

}  // namespace

void registerCluePanel(rt::ScriptRegistry& scripts, const Env& env) {
  for (const OpenerRow& row : openerTable()) {
    scripts.on(std::string(row.cls), 1, [&row, &env](rt::Clip& opener) {
      opener.stop();
      rt::Clip* mc = opener.child("mc");
      if (!mc) return;
      mc->buttonMode = true;
      // The picture is chosen at each tap.
      mc->onTap(kOpenerHandler, [&row, &env](rt::Clip&) {
        const bool alt = row.altFlag > 0 && state::isDone(env.ctx.myVar, state::opened(row.altFlag));
        showClue(env, alt ? row.altFrame : row.frame);
      });
    });
  }
  scripts.on(std::string(kCloserClass), 1, [&env](rt::Clip& closer) {
    closer.buttonMode = true;
    closer.onTap(kCloserHandler, [&env](rt::Clip&) { showClue(env, 1); });
  });
}

}  // namespace scenes
