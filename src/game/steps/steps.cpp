// The steps over the game's tables: each row's class is looked up in the table
// of its kind, and what that row says (the item, the flag, what it retires)
// becomes the step's.
#include "game/steps/steps.h"

#include <algorithm>

#include "game/items/holder_table.h"
#include "game/items/target_table.h"
#include "game/puzzles/catalogue.h"
#include "game/scenes/closeup_hooks.h"
#include "game/scenes/closeup_table.h"
#include "game/scenes/fixtures.h"
#include "game/state/rooms.h"

namespace steps {

namespace {

using state::Flag;

// List and index together identify a flag; buildModel matches a step's awaited flags to the steps
// that set them with this test.
bool sameFlag(Flag a, Flag b) {
  return a.list == b.list && a.index == b.index;
}

std::string flagText(Flag f) {
  static constexpr const char* kNames[] = {"ObjArr",    "HitArr",  "BlackArr",
                                           "TshirtArr", "openArr", "PuzzleArr"};
  // The numeric value of the flag's list picks the name, so kNames has to stay in the order of
  // that enumeration. Value 0 with index 3 reads "ObjArr[3]".
  return std::string(kNames[static_cast<int>(f.list)]) + "[" + std::to_string(f.index) + "]";
}

// The row of a table keyed by class, or nullptr.
template <class Table>
auto rowOf(const Table& table, std::string_view cls) -> decltype(&*std::begin(table)) {
  // The result points into the table itself, so it lives no longer than the table. Of two rows
  // with one class, the first is found.
  for (const auto& r : table)
    if (r.cls == cls) return &r;
  return nullptr;
}

const items::HolderRow* holder(std::string_view cls) {
  return rowOf(items::holderTable(), cls);
}
const items::TargetRow* target(std::string_view cls) {
  return rowOf(items::targetTable(), cls);
}
const puzzles::PuzzleRow* puzzle(std::string_view cls) {
  return rowOf(puzzles::catalogue(), cls);
}
const scenes::FixtureRow* fixture(std::string_view cls) {
  return rowOf(scenes::fixtureTable(), cls);
}

// The flags a step waits for, by flag; resolved to step indices once all are known.
struct Pending {
  // Starts as the row's hand-written condition, then gains what the tables ask for. Duplicates are
  // harmless here, as they are dropped when flags become step indices.
  std::vector<Flag> after;
  // Retirements whose `when` is this step together with the steps of these flags.
  struct Retire {
    Place place;
    // Empty when this step alone retires the place.
    std::vector<Flag> with;
  };
  std::vector<Retire> retires;
};

// The target's actions in order: the slots first (the fuse box), then its steps.
struct Action {
  Flag flag;
  // Zero when the action needs no item from the bar.
  int item;
};
// A row's `part` is an index into this list, so the order matters: with three slots, parts 0 to 2
// are the slots and part 3 is the first plain step.
std::vector<Action> actions(const items::TargetRow& t) {
  std::vector<Action> out;
  if (t.slots)
    for (int j = 0; j < t.slots->count; ++j) out.push_back({state::part(t.slots->first + j), t.slots->item});
  for (const items::Step& s : t.steps) out.push_back({s.flag, s.item});
  return out;
}

// The target's pick-up, once its last action is done.
void fromTargetPickup(const items::TargetRow& t, const StepRow& row, Step& s, Pending& p) {
  // The caller has already checked that the target has a pick-up, which is dereferenced below
  // without a test.
  const auto acts = actions(t);
  s.done = state::taken(t.pickup->item);
  s.gives = t.pickup->item;
  // Waiting for the last plain step is enough, because it waits for the action before it, and so
  // on back. A target without actions can be picked up at once.
  if (!acts.empty()) p.after.push_back(acts.back().flag);
  if (t.pickup->panelItem > 0) s.usesUp.push_back(t.pickup->panelItem);
  // The hotspot number goes into the close-up field of the Place: hotspots and close-ups are
  // compared as one numbering within a room.
  if (t.pickup->follow == items::FollowUp::RetireHotspot)
    p.retires.push_back({{row.place.scene, t.pickup->hotspot}, {}});
}

// A target ends the game when a frame hook of its close-up is the one that finishes the end
// sequence. A target without a close-up row does not.
bool ends(const items::TargetRow& t) {
  const scenes::CloseupRow* c = scenes::closeupRow(t.closeup);
  if (!c) return false;
  return std::any_of(c->hooks.begin(), c->hooks.end(),
                     [](const scenes::FrameHook& h) { return h.run == scenes::hooks::endSequenceEnds; });
}

}  // namespace

std::string_view kindName(Kind k) {
  switch (k) {
    case Kind::Take:
      return "take";
    case Kind::Use:
      return "use";
    case Kind::Open:
      return "open";
    case Kind::Clue:
      return "see";
    case Kind::Solve:
      return "solve";
  }
  return "";
}

// A scene without a room row still gives a usable text, such as "room 9, close-up 2".
std::string describe(Place p) {
  const state::Room* r = state::roomByScene(p.scene);
  std::string room = r ? std::string(r->what) : "room " + std::to_string(p.scene);
  if (p.closeup == kPanel) return room + ", on the inspection panel";
  if (p.closeup == 0) return room;
  return room + ", close-up " + std::to_string(p.closeup);
}

// Indices count from 0 and messages from 1, so index 4 reads "step 5". The index must be valid, as
// it is not checked.
std::string describe(const Model& m, int step) {
  const Step& s = m.steps[static_cast<std::size_t>(step)];
  return "step " + std::to_string(step + 1) + " (" + std::string(kindName(s.row.kind)) + " " +
         std::string(s.row.source) + (s.gives ? " item " + std::to_string(s.gives) : "") + ", " +
         describe(s.place) + ")";
}

// Works in two passes. The first turns each row into a step and notes the flags it waits for; the
// second replaces flags by step indices, which needs the whole list because a step may wait for
// one further down. `problems` must not be null. If the first pass fails, the model comes back
// early, without resolved waits, retirements, items or live hotspots.
Model buildModel(std::vector<StepRow> rows, std::vector<std::string>* problems) {
  Model m;
  m.rows = std::move(rows);
  std::vector<Pending> pending(m.rows.size());
  // Reads the row's class from m.rows, so it works for a row that has not become a step.
  auto fault = [&](std::size_t i, const std::string& why) {
    problems->push_back("step " + std::to_string(i + 1) + " (" + std::string(m.rows[i].source) + "): " + why);
  };

  for (std::size_t i = 0; i < m.rows.size(); ++i) {
    const StepRow& row = m.rows[i];
    Step s{.row = row, .done = {}, .place = row.place, .after = {}, .needs = {}, .usesUp = {}};
    Pending& p = pending[i];
    // The hand-written condition comes first; the cases below append to it.
    p.after = row.after;
    bool known = true;
    switch (row.kind) {
      case Kind::Take:
        if (const auto* h = holder(row.source)) {
          // Copies of the counted item have a flag apiece but give the same item number. With more
          // than one such step, the item gets several givers and ItemLife::counted() turns true.
          if (h->copy > 0) {
            s.done = state::piece(h->copy);
            s.gives = items::kCountedItem;
            if (h->copy == items::kFirstCopy)
              p.retires.push_back({{row.place.scene, items::kFirstCopyHotspot}, {}});
          } else {
            s.done = state::taken(h->pickup.item);
            s.gives = h->pickup.item;
            if (h->pickup.panelItem > 0) s.usesUp.push_back(h->pickup.panelItem);
            if (h->pickup.follow == items::FollowUp::RetireHotspot)
              p.retires.push_back({{row.place.scene, h->pickup.hotspot}, {}});
          }
          // Applies to counted copies and plain items alike: a covered holder waits for the flag
          // that its Open step sets.
          if (h->cover) p.after.push_back(state::opened(h->cover->flag));
        } else if (const auto* t = target(row.source); t && t->pickup) {
          fromTargetPickup(*t, row, s, p);
        } else if (const auto* z = puzzle(row.source)) {
          // Puzzle rows carry no place of their own, so it is filled in from the catalogue, as in
          // the Use and Solve cases.
          s.place = {z->scene, z->closeup};
          const auto reward = std::find_if(z->rewards.begin(), z->rewards.end(),
                                           [&](const puzzles::Reward& r) { return r.item == row.item; });
          if (reward == z->rewards.end()) {
            fault(i, "puzzle " + std::to_string(z->number) + " gives no item " + std::to_string(row.item));
            // Skipping the push leaves m.steps short, which the checks after the switch and after
            // the loop detect.
            continue;
          }
          s.done = state::taken(row.item);
          s.gives = row.item;
          p.after.push_back(state::solved(z->number));
          // One reward retires the close-up when taken; of two, the second taken does.
          Pending::Retire r{s.place, {}};
          for (const auto& other : z->rewards)
            if (other.item != row.item) r.with.push_back(state::taken(other.item));
          // With rewards 4 and 5, the step taking 4 records "with 5 taken" and the step taking 5
          // records "with 4 taken". The second pass finds these equal and keeps one.
          p.retires.push_back(r);
        } else {
          known = false;
        }
        break;
      case Kind::Use:
        if (const auto* t = target(row.source)) {
          const auto acts = actions(*t);
          if (row.part < 0 || row.part >= static_cast<int>(acts.size())) {
            fault(i, "the target has no action " + std::to_string(row.part));
            continue;
          }
          const Action& a = acts[static_cast<std::size_t>(row.part)];
          s.done = a.flag;
          // An action without an item is a plain step: it asks nothing of the bar and takes
          // nothing from it.
          if (a.item > 0) {
            s.needs.push_back(a.item);
            s.usesUp.push_back(a.item);
          }
          // The fuse slots may be filled in any order; every later action follows the one before.
          const int slots = t->slots ? t->slots->count : 0;
          // With three slots, parts 0 to 2 wait for nothing here, part 3 waits for all three slots
          // and part 4 for part 3. Without slots, part 1 waits for part 0.
          if (row.part >= slots && row.part > 0) {
            if (row.part == slots)
              for (int j = 0; j < slots; ++j) p.after.push_back(acts[static_cast<std::size_t>(j)].flag);
            else
              p.after.push_back(acts[static_cast<std::size_t>(row.part - 1)].flag);
          }
          // The new hotspot comes with the target's first action, so later parts leave addsHotspot
          // at 0.
          if (row.part == 0) s.addsHotspot = t->addsHotspot;
          // Just the last action of such a target reaches the end screen.
          s.ends = ends(*t) && row.part == static_cast<int>(acts.size()) - 1;
        } else if (const auto* z = puzzle(row.source)) {
          s.place = {z->scene, z->closeup};
          if (row.part < 0 || row.part >= static_cast<int>(z->sockets.size())) {
            fault(i, "puzzle " + std::to_string(z->number) + " has no socket " + std::to_string(row.part));
            continue;
          }
          const auto& socket = z->sockets[static_cast<std::size_t>(row.part)];
          s.done = socket.flag;
          s.needs.push_back(socket.item);
          s.usesUp.push_back(socket.item);
          // The stage fills its sockets in order.
          if (row.part > 0) p.after.push_back(z->sockets[static_cast<std::size_t>(row.part - 1)].flag);
        } else {
          known = false;
        }
        break;
      case Kind::Open:
        if (const auto* h = holder(row.source); h && h->cover) {
          s.done = state::opened(h->cover->flag);
          if (h->cover->gateItem > 0) p.after.push_back(state::used(h->cover->gateItem));
          // The cover names its own scene for the hotspot it retires, which need not be the row's
          // room.
          if (h->cover->retireHotspot > 0)
            p.retires.push_back({{h->cover->retireScene, h->cover->retireHotspot}, {}});
        } else if (const auto* f = fixture(row.source)) {
          s.done = state::opened(f->flag);
          // A fixture of this shape opens as a result of using an item, so it waits for that
          // item's used flag.
          if (f->shape == scenes::FixtureShape::FollowsUse) p.after.push_back(state::used(f->item));
        } else {
          known = false;
        }
        break;
      case Kind::Clue:
        if (const auto* c = scenes::closeupRow(row.source); c && !c->sets.empty()) {
          // The first flag the close-up sets stands for the whole clue.
          const scenes::SetsFlag& set = c->sets.front();
          s.done = state::opened(set.flag);
          // The frame that sets it is shown once the stages that lead there hold.
          for (const scenes::Stage& st : c->stages)
            if (st.target == set.frame)
              for (Flag f : st.when) p.after.push_back(f);
        } else if (const auto* f = fixture(row.source)) {
          s.done = state::opened(f->flag);
          if (f->shape == scenes::FixtureShape::FollowsUse) p.after.push_back(state::used(f->item));
        } else {
          known = false;
        }
        break;
      case Kind::Solve:
        if (const auto* z = puzzle(row.source)) {
          s.place = {z->scene, z->closeup};
          s.done = state::solved(z->number);
          for (Flag f : z->prerequisite) p.after.push_back(f);
          // Every socket must be filled before the puzzle counts as solvable, besides its
          // prerequisites.
          for (const auto& socket : z->sockets) p.after.push_back(socket.flag);
          for (const puzzles::Effect& e : z->effects) {
            if (e.scene > 0) p.retires.push_back({{e.scene, e.hotspot}, {}});
            // The item is used up without being added to `needs`, so solving does not require it
            // to be in the bar.
            if (e.item > 0) s.usesUp.push_back(e.item);
          }
        } else {
          known = false;
        }
        break;
    }
    if (!known) {
      fault(i, "no table has a " + std::string(kindName(row.kind)) + " row of this class");
      continue;
    }
    // Step i must come from row i: pending[i], the fault messages and the indices stored in the
    // model rely on it.
    m.steps.push_back(s);
    if (m.steps.size() != i + 1) break;  // a skipped row leaves the indices wrong: stop here
  }
  if (m.steps.size() != m.rows.size()) {
    if (problems->empty()) problems->push_back("not every row became a step");
    return m;
  }

  // Flags to steps.
  auto stepOf = [&](Flag f) {
    // Finds the first step that sets the flag, or -1.
    for (std::size_t j = 0; j < m.steps.size(); ++j)
      if (sameFlag(m.steps[j].done, f)) return static_cast<int>(j);
    return -1;
  };
  for (std::size_t i = 0; i < m.steps.size(); ++i) {
    Step& s = m.steps[i];
    // When two steps share a flag, the later one reports it: indices 2 and 5 make step 6 say the
    // flag is also step 3's. Steps waiting for that flag are tied to the earlier one.
    const int first = stepOf(s.done);
    if (first != static_cast<int>(i))
      fault(i, "its flag " + flagText(s.done) + " is also step " + std::to_string(first + 1) + "'s");
    for (Flag f : pending[i].after) {
      const int j = stepOf(f);
      // An unresolved flag is reported but leaves no entry in `after`, so a model with problems
      // may allow a step too early.
      if (j < 0)
        fault(i, "waits for " + flagText(f) + ", which no step sets");
      else if (std::find(s.after.begin(), s.after.end(), j) == s.after.end())
        s.after.push_back(j);
    }
    for (const auto& r : pending[i].retires) {
      // The step itself is the first condition; the flags in `with` add the others.
      Retirement ret{r.place, {static_cast<int>(i)}};
      for (Flag f : r.with) {
        const int j = stepOf(f);
        if (j < 0)
          fault(i, "its retirement waits for " + flagText(f) + ", which no step sets");
        else
          ret.when.push_back(j);
      }
      // Sorting makes the same set of steps compare equal whichever step recorded it: {8, 3}
      // becomes {3, 8}.
      std::sort(ret.when.begin(), ret.when.end());
      const bool dup = std::any_of(m.retirements.begin(), m.retirements.end(), [&](const Retirement& o) {
        return o.place == ret.place && o.when == ret.when;
      });
      if (!dup) m.retirements.push_back(ret);
    }
    // Items are recorded for both sides of their life, and the check below needs both lists
    // complete, so it runs after this loop.
    if (s.gives > 0) m.items[s.gives].givers.push_back(static_cast<int>(i));
    for (int item : s.usesUp) m.items[item].users.push_back(static_cast<int>(i));
  }
  // An item that is given but not used up is no problem; the reverse is.
  for (const auto& [item, life] : m.items)
    if (life.givers.empty() && !life.users.empty())
      problems->push_back("item " + std::to_string(item) + " is used, but no step gives it");
  for (const state::Room& r : state::rooms()) m.live[r.scene] = r.live;
  return m;
}

// Built on the first call and shared afterwards. The problem list is local to the initializer, so
// a caller who wants to see it has to call buildModel.
const Model& model() {
  static const Model m = [] {
    std::vector<std::string> problems;
    return buildModel(stepRows(), &problems);
  }();
  return m;
}

// Makes the same four checks as blockedBy, in the same order. Change both together, or a step
// could be refused without a reason.
bool possible(const Model& m, int step, const View& v) {
  const Step& s = m.steps[static_cast<std::size_t>(step)];
  if (v.done(step)) return false;
  for (int j : s.after)
    if (!v.done(j)) return false;
  for (int item : s.needs)
    if (!v.holds(item)) return false;
  return v.live(s.place);
}

// Reports the first obstacle, so a step that lacks both an earlier step and an item names the
// earlier step.
std::string blockedBy(const Model& m, int step, const View& v) {
  const Step& s = m.steps[static_cast<std::size_t>(step)];
  if (v.done(step)) return "done already";
  for (int j : s.after)
    if (!v.done(j)) return "waits for " + describe(m, j);
  for (int item : s.needs)
    if (!v.holds(item)) return "needs item " + std::to_string(item) + " in the bar";
  if (!v.live(s.place)) return "its hotspot " + describe(s.place) + " is not live";
  return "";
}

}  // namespace steps
