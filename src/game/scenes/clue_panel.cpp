// The clue openers and the closer of the clue panel.
#include "game/scenes/clue_panel.h"

#include "game/state/progress.h"

namespace scenes {

// The table is a function-local static, built on the first call and kept until exit, because the
// tap handlers hold references to its rows. Rows with three values leave altFlag and altFrame at 0
// and so have a single picture. Frame 1 must stay out of the table, since the closer uses it as
// the empty panel, and no frame may exceed kCluePanelFrames; the highest here is 35.
const std::vector<OpenerRow>& openerTable() {
  static const std::vector<OpenerRow> table = {
      {"Symbol226copy23_831", "four playing cards pinned in the spice cabinet", 2},
      {"Symbol226copy2_91", "four striped scarves in the coat closet", 3},
      {"Symbol226copy6_138", "string-art sketch in the workbench drawer", 4},
      {"Symbol226copy5_115", "stars seen through the telescope", 5},
      // The kitchen window: frosted until the blind (fixture 14) is up, then the garden.
      {"Symbol226copy6_542", "kitchen window pane (the garden once the blind is up)", 6, 14, 34},
      {"Symbol226copy7_551", "patchwork quilt on the music chest", 7},
      {"Symbol226copy9_566", "tray and cups seen from above by lamplight", 8},
      {"Symbol226copy11_513", "star chart of four animal constellations", 9},
      {"Symbol226copy12_517", "page: cut the twine with a knife", 10},
      {"Symbol226copy13_597", "page: unscrew the grille", 11},
      {"Symbol226copy14_636", "page: a hex key for the hatch bolt", 12},
      {"Symbol226copy15_655", "page: four gears round a clock face", 13},
      {"Symbol226copy16_678", "page: a lens into the telescope", 14},
      {"Symbol226copy17_733", "page: a pendulum into the grandfather clock", 15},
      {"Symbol226copy18_709", "page: crank, winch and rope", 16},
      {"Symbol226copy19_749", "page: a match for the stove", 17},
      {"Symbol226copy20_771", "page: four fuses, then the lever", 18},
      {"Symbol226copy21_776", "page: a token for the bird", 19},
      {"Symbol226copy22_801", "page: crank, cylinder and comb of the music box", 20},
      {"Symbol226copy5_194", "page: a corkscrew for the bottle", 22},
      {"Symbol226copy28_200", "page: the tin's lid lifted", 23},
      {"Symbol226copy29_590", "page: the two star halves joined", 24},
      {"Symbol226copy30_663", "page: the star key in the bookcase", 25},
      {"Symbol226copy31_790", "page: the small key for the wardrobe", 26},
      {"Symbol226copy33_150", "page: the tiny key for the toolbox", 27},
      {"Symbol226copy34_556", "page: a bulb for the wall lamp", 28},
      {"Symbol226copy36_873", "page: the flashlight into the dark gap", 29},
      {"Symbol226copy38_684", "page: a battery for the flashlight", 30},
      {"Symbol226copy39_125", "page: the winding key for the robot", 31},
      {"Symbol226copy40_186", "page: pull the rope over the pulley", 32},
      {"Symbol226copy41_624", "page: the astronomical clock's four mounts", 33},
      {"Symbol226copy42_868", "page: the magnet down the vent", 35},
  };
  return table;
}

namespace {

// The panel is looked up by name at each call rather than kept, so no pointer to it can go stale
// between taps. If no panel1 is found, the tap has no effect.
void showClue(const Env& env, int frame) {
  if (rt::Clip* panel = env.ctx.named("panel1")) panel->gotoAndStop(frame);
}

}  // namespace

// The handlers capture row and env by reference and run long after this function has returned, so
// env has to outlive the registered scripts and the clips they arm.
void registerCluePanel(rt::ScriptRegistry& scripts, const Env& env) {
  for (const OpenerRow& row : openerTable()) {
    scripts.on(std::string(row.cls), 1, [&row, &env](rt::Clip& opener) {
      opener.stop();
      rt::Clip* mc = opener.child("mc");
      // An opener without an mc child is still stopped on frame 1, but nothing on it reacts to a
      // tap.
      if (!mc) return;
      mc->buttonMode = true;
      // The picture is chosen at each tap.
      mc->onTap(kOpenerHandler, [&row, &env](rt::Clip&) {
        // The test for altFlag > 0 comes first, so a row without an alternative never consults the
        // flags. For the kitchen window, altFlag is 14: a tap shows frame 6 while openArr[14] is
        // not done and frame 34 afterwards, without the opener's frame 1 having to run again.
        const bool alt = row.altFlag > 0 && state::isDone(env.ctx.myVar, state::opened(row.altFlag));
        showClue(env, alt ? row.altFrame : row.frame);
      });
    });
  }
  // Here the clip itself takes the tap, unlike the openers, which arm their mc child.
  scripts.on(std::string(kCloserClass), 1, [&env](rt::Clip& closer) {
    closer.buttonMode = true;
    closer.onTap(kCloserHandler, [&env](rt::Clip&) { showClue(env, 1); });
  });
}

}  // namespace scenes
