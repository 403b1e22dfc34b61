// The room-picture check (see room_pictures.h).
#include "room_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "backends/native/cairo_canvas.h"
#include "driver/parser.h"
#include "driver/session.h"
#include "game/scenes/clip_state.h"
#include "game/scenes/scene_controller.h"
#include "game/state/rooms.h"
#include "runtime/painter.h"

namespace roomstest {

namespace {

using state::FlagList;

struct ListOf {
  FlagList list;
  const char* name;
  const state::List& (*of)(const state::MyVar&);
};

// The order of this table sets the order of doneFlags, and a list left out of it would have its
// flags neither found nor named. The lambdas return a reference into the record passed in, so the
// result lives no longer than that record.
const std::vector<ListOf>& lists() {
  static const std::vector<ListOf> all = {
      {FlagList::Obj, "ObjArr", [](const state::MyVar& v) -> const state::List& { return v.ObjArr; }},
      {FlagList::Hit, "HitArr", [](const state::MyVar& v) -> const state::List& { return v.HitArr; }},
      {FlagList::Black, "BlackArr", [](const state::MyVar& v) -> const state::List& { return v.BlackArr; }},
      {FlagList::Tshirt, "TshirtArr",
       [](const state::MyVar& v) -> const state::List& { return v.TshirtArr; }},
      {FlagList::Open, "openArr", [](const state::MyVar& v) -> const state::List& { return v.openArr; }},
      {FlagList::Puzzle, "PuzzleArr",
       [](const state::MyVar& v) -> const state::List& { return v.PuzzleArr; }},
  };
  return all;
}

// The play area, where the rooms' objects stand (the bar and the top row left out).
constexpr rt::Rect kPlayArea{90, 50, 800, 432};

// Rects that do not meet come out inverted: x 10..60 clipped to 90..800 gives x0 90 and x1 60.
rt::Rect clipTo(const rt::Rect& r, const rt::Rect& to) {
  return {std::max(r.x0, to.x0), std::max(r.y0, to.y0), std::min(r.x1, to.x1), std::min(r.y1, to.y1)};
}

// The list has to match too, since each list counts its indexes from the start: HitArr[3] and
// openArr[3] are different flags.
bool same(state::Flag a, state::Flag b) {
  return a.list == b.list && a.index == b.index;
}

}  // namespace

std::string flagName(state::Flag f) {
  for (const ListOf& l : lists())
    if (l.list == f.list) return std::string(l.name) + "[" + std::to_string(f.index) + "]";
  return "?";
}

// Index 0 is passed over in each list, and an empty list adds nothing. The result runs by list,
// then by rising index, so equal progress gives an equal sequence, which the picture key in
// progressSteps relies on.
std::vector<state::Flag> doneFlags(const state::MyVar& v) {
  std::vector<state::Flag> out;
  for (const ListOf& l : lists()) {
    const int n = static_cast<int>(l.of(v).size());
    for (int i = 1; i < n; ++i)
      if (state::isDone(v, {l.list, i})) out.push_back({l.list, i});
  }
  return out;
}

std::string Place::describe() const {
  if (panel) return "the inspection panel";
  // Must come before the lookup below: scenes count from 1, so scene 1 reads rooms()[0] and scene
  // 0 would index far out of range.
  if (scene == 0) return "off the rooms";
  return std::string(state::rooms()[static_cast<std::size_t>(scene - 1)].label) + " m" +
         std::to_string(closeup);
}

std::string Step::describe() const {
  return flagName(flag) + " (line " + std::to_string(line) + ", " + place.describe() + ", " +
         std::to_string(changed) + " px changed)";
}

RoomViewer::RoomViewer() {
  std::string error;
  host_ = app::HeadlessHost::create(CLOCKMAKER_ASSET_DIR, std::nullopt, &error);
  // A fatal assertion cannot be used in a constructor, so a failed start leaves host_ null; enter
  // then returns null, pictures stay empty and closeupAt gives 0.
  EXPECT_TRUE(host_) << error;
}

rt::Clip* RoomViewer::enter(const state::MyVar& progress, int scene) {
  if (!host_) return nullptr;
  state::MyVar& v = host_->game().myVar();
  // The assignment below overwrites the whole record with one from another game, so this game's
  // own so is kept aside and put back.
  const auto store = v.so;
  v = progress;
  v.so = store;
  v.ZoomClip = {};
  v.TopCount = 0;
  v.HitClip = false;
  rt::Clip* root = host_->runtime().root();
  // Passing through the title frame makes the room be left and entered anew even when the last
  // call showed the same room.
  root->gotoAndStop(std::string(state::kTitleLabel));
  root->gotoAndStop(std::string(state::rooms()[static_cast<std::size_t>(scene - 1)].label));
  // The black covers of a walk between rooms and the hint line are not the room.
  for (const char* cover : {"BlackTween", "BlackTween1", "ntxt"})
    if (rt::Clip* c = root->child(cover)) c->visible = false;
  rt::Clip* room = root->child(std::string(state::kControllerInstance));
  // This also runs for closeupAt, which enters the room the same way, so a planted change can
  // affect which close-up is found.
  if (room && afterEnter) afterEnter(*room);
  return room;
}

RoomViewer::Picture RoomViewer::picture(const state::MyVar& progress, int scene, int closeup) {
  Picture p;
  rt::Clip* room = enter(progress, scene);
  scenes::SceneController* ctl = room ? scenes::controllerOf(*room) : nullptr;
  if (!ctl) return p;
  rt::Rect area;
  if (rt::Clip* m = ctl->closeup(closeup)) area.add(m->stageBounds());
  if (rt::Clip* d = ctl->hotspot(closeup)) area.add(d->stageBounds());
  // The hotspots' badges say where to look, not what was done there.
  for (int k = 1; k <= ctl->room().hotspots; ++k)
    if (rt::Clip* d = ctl->hotspot(k)) d->visible = false;
  p.area = clipTo(area, kPlayArea);
  rt::Runtime& rt = host_->runtime();
  // The canvas has the stage's own size, so one pixel is one stage unit and changedPixels can
  // index it by stage coordinates.
  native::CairoCanvas canvas(rt.art().stageWidth, rt.art().stageHeight);
  rt::paintStage(rt, canvas);
  if (const char* dir = std::getenv("CM_ROOMS_DEBUG")) {
    static int n = 0;
    std::string ignored;
    canvas.writePng(std::string(dir) + "/" + std::to_string(n++) + ".png", &ignored);
  }
  p.pixels.reserve(static_cast<std::size_t>(canvas.pixelWidth() * canvas.pixelHeight()));
  // The whole stage is stored, not just p.area; the area tells changedPixels where to look.
  for (int y = 0; y < canvas.pixelHeight(); ++y)
    for (int x = 0; x < canvas.pixelWidth(); ++x) p.pixels.push_back(canvas.pixel(x, y));
  return p;
}

int RoomViewer::closeupAt(const state::MyVar& progress, int scene, rt::Vec2 at) {
  rt::Clip* room = enter(progress, scene);
  scenes::SceneController* ctl = room ? scenes::controllerOf(*room) : nullptr;
  if (!ctl) return 0;
  int best = 0;
  double bestArea = 0;
  for (int k = 1; k <= ctl->room().hotspots; ++k) {
    const rt::Clip* m = ctl->closeup(k);
    if (!m || !m->stageBounds().contains(at)) continue;
    const double a = m->stageBounds().width() * m->stageBounds().height();
    // Strictly smaller wins, so of two equal areas the lower k stays. With areas 9000, 2500 and
    // 2500 for k 1 to 3, the result is 2.
    if (best == 0 || a < bestArea) best = k, bestArea = a;
  }
  return best;
}

int changedPixels(const RoomViewer::Picture& a, const RoomViewer::Picture& b) {
  // Pictures that are empty or of unequal size count as unchanged, so a place that could not be
  // drawn reads as 0 px.
  if (a.pixels.size() != b.pixels.size() || a.pixels.empty()) return 0;
  rt::Rect area = a.area;
  // Both areas are joined so that a thing which moved or vanished is counted where it was and
  // where it now is.
  area.add(b.area);
  if (area.empty()) return 0;
  // Must equal the width of the canvas drawn in picture(): the point x 100, y 60 is read at 60 *
  // 800 + 100 = 48100.
  constexpr int kWidth = 800;
  int changed = 0;
  for (int y = static_cast<int>(area.y0); y < static_cast<int>(area.y1); ++y)
    for (int x = static_cast<int>(area.x0); x < static_cast<int>(area.x1); ++x) {
      const std::size_t i = static_cast<std::size_t>(y * kWidth + x);
      if (i >= a.pixels.size()) continue;
      const std::uint32_t p = a.pixels[i], q = b.pixels[i];
      int most = 0;
      for (int s = 0; s < 32; s += 8)
        most =
            std::max(most, std::abs(static_cast<int>((p >> s) & 0xff) - static_cast<int>((q >> s) & 0xff)));
      // The channel that differs most decides: 0x40 against 0x58 is 24 and is not counted, 0x40
      // against 0x59 is 25 and is.
      if (most > 24) ++changed;
    }
  return changed;
}

// The script plays in a game of its own while the viewer draws in another, so drawing does not
// disturb the play. When a command fails, the steps found so far are returned with *error set;
// *error is not cleared here, so callers pass it in empty and test it first.
std::vector<Step> progressSteps(std::istream& in, const std::string& scriptName, RoomViewer& viewer,
                                std::string* error) {
  std::vector<Step> steps;
  std::vector<driver::Command> commands;
  driver::ParseError parseError;
  if (!in || !driver::parseScript(in, &commands, &parseError)) {
    *error = scriptName + ":" + std::to_string(parseError.line) + ": " + parseError.message;
    return steps;
  }
  std::unique_ptr<app::HeadlessHost> host =
      app::HeadlessHost::create(CLOCKMAKER_ASSET_DIR, std::nullopt, error);
  if (!host) return steps;
  std::ostringstream out;
  driver::Session session(*host, out);
  rt::Runtime& rt = host->runtime();
  // Local to one run, so a picture drawn before afterEnter was changed is not used again in the
  // next run.
  std::pair<std::string, RoomViewer::Picture> last;
  for (const driver::Command& c : commands) {
    // A copy, because the command changes the live record, which after below refers to. Room,
    // close-up and panel are noted now too, since the command may leave or close them.
    const state::MyVar before = host->game().myVar();
    const std::vector<state::Flag> doneBefore = doneFlags(before);
    const state::Room* roomBefore = state::roomByFrame(rt.root()->currentFrame());
    const int openBefore = before.TopCount;
    const rt::Clip* panel = rt.root()->child("panel");
    const bool panelBefore = panel && panel->currentFrame() > 1;
    std::string failed;
    if (!session.run(c, &failed)) {
      *error = scriptName + ":" + std::to_string(c.line) + ": " + failed;
      return steps;
    }
    const state::MyVar& after = host->game().myVar();
    std::vector<state::Flag> fresh;
    for (const state::Flag& f : doneFlags(after))
      if (std::none_of(doneBefore.begin(), doneBefore.end(), [&](state::Flag g) { return same(f, g); }))
        fresh.push_back(f);
    if (fresh.empty()) continue;
    Place place;
    panel = rt.root()->child("panel");
    place.panel = panelBefore || (panel && panel->currentFrame() > 1);
    if (!place.panel && roomBefore) {
      place.scene = roomBefore->scene;
      // The close-up open before the command comes first, then one it opened; with neither, the
      // pointer's position is looked up among the closed appearances.
      place.closeup = openBefore != 0 ? openBefore : after.TopCount;
      if (place.closeup == 0) place.closeup = viewer.closeupAt(before, place.scene, rt.pointer());
    }
    int changed = 0;
    // Steps on the panel or off the rooms are not drawn and keep 0 px, so the walkthrough test
    // needs an exception for them.
    if (place.scene != 0 && place.closeup != 0) {
      // The picture after one step is often the one before the next: drawn once.
      const auto key = [&](const state::MyVar& v) {
        // Place and done flags make the key, such as "1/2 TshirtArr[3]"; a difference in the
        // record that sets no flag does not cause a new drawing.
        std::string k = std::to_string(place.scene) + "/" + std::to_string(place.closeup);
        for (const state::Flag& f : doneFlags(v)) k += " " + flagName(f);
        return k;
      };
      const auto drawn = [&](const state::MyVar& v) -> const RoomViewer::Picture& {
        const std::string k = key(v);
        if (last.first != k) last = {k, viewer.picture(v, place.scene, place.closeup)};
        return last.second;
      };
      // Taken by value: drawn returns a reference to last, which the second call may replace.
      const RoomViewer::Picture was = drawn(before);
      changed = changedPixels(was, drawn(after));
    }
    // Flags set by one command share its line and pixel count, so the count cannot tell which of
    // them changed the picture.
    for (const state::Flag& f : fresh) steps.push_back({f, c.line, place, changed});
  }
  return steps;
}

}  // namespace roomstest
