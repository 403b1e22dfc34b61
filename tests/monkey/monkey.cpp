// The monkey's steps, its rules and the cutting down of a failing run.
#include "monkey.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>

#include "app/headless_host.h"
#include "driver/driver.h"
#include "driver/path.h"
#include "game/items/target_table.h"
#include "game/puzzles/catalogue.h"
#include "game/state/my_var.h"
#include "runtime/runtime.h"

namespace monkey {

namespace {

using Json = nlohmann::json;

constexpr int kFirstScene = 4, kLastScene = 10;  // the root's room frames
constexpr int kTitleFrame = 2, kEndFrame = 11;
// A step that takes longer than this in real time counts as the game not answering.
constexpr double kLongestStepSeconds = 20;

// Flag lists whose elements only go from 1 (not yet) to 0 (done).
const char* const kOneToZero[] = {"ObjArr",   "HitArr", "BlackArr",  "TshirtArr", "WhiteArr", "BlueArr",
                                  "ScrewArr", "CutArr", "SilverArr", "KNArr",     "openArr"};

// The game on the headless backend with one line of play script at a time.
class Table {
 public:
  explicit Table(const std::filesystem::path& assets) {
    host_ = app::HeadlessHost::create(assets, std::nullopt, &error_);
  }
  bool ok() const { return host_ != nullptr; }
  const std::string& error() const { return error_; }
  app::HeadlessHost& host() { return *host_; }
  rt::Runtime& rt() { return host_->runtime(); }

  // Runs one line through the driver; false and *why when it does not run.
  bool run(const std::string& line, std::string* why) {
    std::istringstream in(line + "\n");
    std::ostringstream out, err;
    if (driver::runScript(in, "monkey", *host_, out, err) == 0) return true;
    *why = line + ": " + err.str();
    while (!why->empty() && why->back() == '\n') why->pop_back();
    return false;
  }

 private:
  std::unique_ptr<app::HeadlessHost> host_;
  std::string error_;
};

bool reaches(const rt::Runtime& rt, const rt::Clip& clip, rt::Vec2 p) {
  for (const rt::Clip* c = rt.hitTarget(p); c != nullptr; c = c->parent())
    if (c == &clip) return true;
  return false;
}

// A control a player could tap now: a clip with a handler that a tap reaches.
struct Live {
  rt::Clip* clip;
  rt::Vec2 at;
};

void collectLive(const rt::Runtime& rt, rt::Clip* c, std::vector<Live>& out) {
  if (!c->visible) return;
  if (c->hasAnyHandler()) {
    const double w = rt.art().stageWidth, h = rt.art().stageHeight;
    rt::Rect b = c->stageBounds();
    b = {std::max(b.x0, 0.0), std::max(b.y0, 0.0), std::min(b.x1, w), std::min(b.y1, h)};
    if (!b.empty()) {
      const rt::Vec2 centre = b.centre();
      const double dx = (b.x1 - b.x0) / 4, dy = (b.y1 - b.y0) / 4;
      for (const rt::Vec2 p : {centre, rt::Vec2{centre.x - dx, centre.y}, rt::Vec2{centre.x + dx, centre.y},
                               rt::Vec2{centre.x, centre.y - dy}, rt::Vec2{centre.x, centre.y + dy}}) {
        if (reaches(rt, *c, p)) {
          out.push_back({c, p});
          break;
        }
      }
    }
  }
  for (const auto& k : c->children()) collectLive(rt, k.get(), out);
}

std::vector<Live> liveControls(const rt::Runtime& rt) {
  std::vector<Live> out;
  if (rt.root()) collectLive(rt, rt.root(), out);
  return out;
}

// The items a live control takes, when it is an item-use target's child.
std::vector<int> itemsTaken(const rt::Clip& c) {
  std::vector<int> out;
  const rt::Clip* p = c.parent();
  if (!p) return out;
  for (const auto& row : items::targetTable()) {
    if (row.cls != p->className()) continue;
    if (row.item > 0 && c.name() == row.useChild) out.push_back(row.item);
    for (const auto& step : row.steps)
      if (step.item > 0 && step.mc == c.name()) out.push_back(step.item);
  }
  return out;
}

// The puzzle a live control belongs to: the row of its nearest ancestor that is a puzzle clip.
const puzzles::PuzzleRow* puzzleOf(const rt::Clip& c) {
  for (const rt::Clip* p = c.parent(); p; p = p->parent())
    for (const auto& row : puzzles::catalogue())
      if (row.cls == p->className()) return &row;
  return nullptr;
}

// The controls of a press sequence in their order: "d1d1d2" is d1, d1, d2.
std::vector<std::string> sequenceNames(std::string_view seq) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < seq.size();) {
    std::size_t j = i + 1;
    while (j < seq.size() && std::isdigit(static_cast<unsigned char>(seq[j]))) ++j;
    out.emplace_back(seq.substr(i, j - i));
    i = j;
  }
  return out;
}

// Where the driver finds the clip: its names from the root, when they lead back to it.
std::optional<std::string> pathOf(rt::Runtime& rt, rt::Clip* c) {
  std::vector<std::string> names;
  for (rt::Clip* p = c; p && p != rt.root(); p = p->parent()) {
    if (p->name().empty() || p->name().find_first_of(" \t\"/#") != std::string::npos) return std::nullopt;
    names.push_back(p->name());
  }
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
  std::string ignored;
  if (path.empty() || driver::resolvePath(rt.root(), path, &ignored) != c) return std::nullopt;
  return path;
}

// A control's names from the root: the same control after its clip was made again.
std::string nameOf(const rt::Clip* c) {
  std::string out;
  for (; c; c = c->parent()) out = c->name() + "/" + out;
  return out;
}

std::string coord(double v) {
  std::ostringstream s;
  s.precision(6);
  s << std::round(v * 10) / 10;
  return s.str();
}

const Json& defaults() {
  static const Json d = state::MyVar().toJson();
  return d;
}

// The rules of the game, checked after every step.
class Rules {
 public:
  explicit Rules(std::int64_t lockLimitMs) : lockLimitMs_(lockLimitMs) {}

  // The state after a restart is the saved one: what came before is not compared.
  void forget() {
    prev_ = Json();
    lockedFor_ = lastNow_ = 0;  // a new process starts its clock again
  }

  std::optional<Fault> check(app::HeadlessHost& host, const std::vector<Live>& live) {
    game::Game& g = host.game();
    const Json dump = g.dump();
    const Json& v = dump["MyVar"];
    const int frame = dump["Ads"]["frame"].get<int>();
    if (auto f = flags(v, frame)) return f;
    prev_ = v;
    prevFrame_ = frame;

    // The bar: each id once, none both held and used.
    std::set<int> held;
    for (const auto& id : v["array"]) {
      const int i = id.get<int>();
      if (!held.insert(i).second)
        return Fault{"bar-twice", "item " + std::to_string(i) + " is twice in the bar"};
      if (v["HitArr"][i] == 0)
        return Fault{"bar-used", "item " + std::to_string(i) + " is in the bar and already used"};
    }
    // At most one icon selected.
    if (rt::Clip* content = driver::resolvePath(g.runtime().root(), "pannals/content", &ignored_)) {
      int selected = 0;
      std::string which;
      for (const auto& icon : content->children())
        if (icon->name().rfind("md", 0) == 0 && icon->currentFrame() == 2) {
          ++selected;
          which += " " + icon->name();
        }
      if (selected > 1) return Fault{"two-selected", "icons on frame 2:" + which};
    }
    // The open close-up.
    const int top = v["TopCount"].get<int>();
    const bool hit = v["HitClip"].get<bool>();
    if ((top > 0) != hit)
      return Fault{"closeup-count",
                   "TopCount " + std::to_string(top) + " but HitClip " + (hit ? "true" : "false")};
    if (top > 0 && frame >= kFirstScene && frame <= kLastScene) {
      rt::Clip* scene = g.runtime().root()->child("scene");
      rt::Clip* m = scene ? scene->child("m" + std::to_string(top)) : nullptr;
      if (!m || !m->visible)
        return Fault{"closeup-missing", "TopCount " + std::to_string(top) + " but m" + std::to_string(top) +
                                            (m ? " is hidden" : " is not in the scene")};
    }
    if (hit)
      for (const char* arrow : {"Right_btn", "Left_btn"})
        if (rt::Clip* a = g.ads().named(arrow); a && a->visible)
          return Fault{"arrows-shown",
                       std::string(arrow) + " is shown while close-up " + std::to_string(top) + " is open"};
    // The input lock, counted while the game is in front.
    const std::int64_t now = g.runtime().nowMs();
    const bool away = v["gamedeactive"].get<bool>();
    if (g.ads().inputLocked() && !away) {
      lockedFor_ += std::max<std::int64_t>(0, now - lastNow_);
      if (lockedFor_ > lockLimitMs_)
        return Fault{"lock-stuck", "the input has been locked for " + std::to_string(lockedFor_) +
                                       " ms of play on frame " + std::to_string(frame)};
    } else if (!g.ads().inputLocked()) {
      lockedFor_ = 0;
    }
    lastNow_ = now;
    // In front and unlocked, past the loading frame, there is always something
    // to tap, unless the offline pop-up holds the game until the network is back.
    rt::Clip* popUp = g.runtime().root()->child("popUp");
    const bool offline = v["monVal"].get<bool>() || (popUp && popUp->visible);
    if (frame > 1 && !away && !offline && !g.ads().inputLocked() && live.empty())
      return Fault{"dead-end", "nothing can be tapped on frame " + std::to_string(frame)};
    return std::nullopt;
  }

 private:
  std::optional<Fault> flags(const Json& v, int frame) {
    if (prev_.is_null()) return std::nullopt;
    // A new game, from the title's play button or the end screen's again
    // button, starts every list from its defaults.
    const auto outsidePlay = [](int f) { return f == kTitleFrame || f == kTitleFrame + 1 || f == kEndFrame; };
    bool fresh = outsidePlay(prevFrame_) || outsidePlay(frame);
    for (const char* name : kOneToZero) fresh = fresh && v[name] == defaults()[name];
    fresh = fresh && v["PuzzleArr"] == defaults()["PuzzleArr"];
    if (fresh) return std::nullopt;
    for (const char* name : kOneToZero) {
      const Json& was = prev_[name];
      const Json& is = v[name];
      for (std::size_t i = 1; i < was.size() && i < is.size(); ++i)
        if (was[i] == 0 && is[i] != 0)
          return Fault{"flag-back",
                       std::string(name) + "[" + std::to_string(i) + "] went back from 0 to " + is[i].dump()};
    }
    for (std::size_t i = 1; i < prev_["PuzzleArr"].size(); ++i)
      if (prev_["PuzzleArr"][i] == "Done" && v["PuzzleArr"][i] != "Done")
        return Fault{"flag-back", "PuzzleArr[" + std::to_string(i) + "] went back from \"Done\" to " +
                                      v["PuzzleArr"][i].dump()};
    return std::nullopt;
  }

  std::int64_t lockLimitMs_;
  Json prev_;
  int prevFrame_ = 0;
  std::int64_t lockedFor_ = 0, lastNow_ = 0;  // play time the input has been locked for
  std::string ignored_;
};

// After a restart and a continue, the game holds what the store held.
std::optional<Fault> compareContinued(const Json& saved, const Json& dump) {
  if (saved.is_null()) return std::nullopt;
  for (const char* key : {"ObjArr", "HitArr", "openArr", "PuzzleArr", "BlackArr", "TshirtArr", "array",
                          "MArr1", "MArr2", "MArr3", "MArr4", "MArr5", "MArr6", "MArr7", "lastFrame"}) {
    if (!saved.contains(key)) return Fault{"continue-differs", std::string("the save has no ") + key};
    if (saved[key] != dump["MyVar"][key])
      return Fault{"continue-differs", std::string(key) + " is " + dump["MyVar"][key].dump() +
                                           " after the continue, the save holds " + saved[key].dump()};
  }
  if (dump["Ads"]["frame"] != saved["lastFrame"])
    return Fault{"continue-differs", "the continue shows frame " + dump["Ads"]["frame"].dump() +
                                         ", the save was left on " + saved["lastFrame"].dump()};
  return std::nullopt;
}

Json savedCopy(app::HeadlessHost& host) {
  Json out = Json::object();
  for (const char* key : {"ObjArr", "HitArr", "openArr", "PuzzleArr", "BlackArr", "TshirtArr", "array",
                          "MArr1", "MArr2", "MArr3", "MArr4", "MArr5", "MArr6", "MArr7", "lastFrame"}) {
    std::optional<Json> value;
    std::string error;
    if (!host.storeValue("lumesta82vok", key, &value, &error) || !value) return Json();
    out[key] = *value;
  }
  return out;
}

// Plays or replays steps with the rules checked after each.
class Player {
 public:
  Player(const std::filesystem::path& assets, std::int64_t lockLimitMs)
      : table_(assets), rules_(lockLimitMs) {}

  bool ok(Run& run) {
    if (!table_.ok()) run.error = table_.error();
    return table_.ok();
  }

  // Runs the step's lines (a restart is followed by a continue when the title
  // offers one: `generate` adds those lines); the fault, if a rule broke.
  std::optional<Fault> runStep(const Step& step, Run& run) {
    const auto started = std::chrono::steady_clock::now();
    std::string why;
    Json saved;
    bool restarted = false;
    for (const std::string& line : step) {
      if (line == "restart") {
        restarted = true;
        rules_.forget();
      }
      if (!table_.run(line, &why)) {
        run.error = why;
        return std::nullopt;
      }
      if (line.rfind("waitfor Ads.label == \"playpage\"", 0) == 0 && restarted)
        saved = savedCopy(table_.host());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (seconds > kLongestStepSeconds)
      return Fault{"not-answering", "one step took " + std::to_string(seconds) + " s of real time"};
    if (restarted && std::find(step.begin(), step.end(), "tap loadbtn") != step.end())
      if (auto f = compareContinued(saved, table_.host().dump())) return f;
    live_ = liveControls(table_.rt());
    return rules_.check(table_.host(), live_);
  }

  // The next step, drawn from the random source: half of them aimed at what is live now.
  Step generate(std::mt19937_64& rng, Figures& fig) {
    auto roll = [&](int n) { return static_cast<int>(rng() % static_cast<std::uint64_t>(n)); };
    rt::Runtime& rt = table_.rt();
    game::Game& g = table_.host().game();
    Step s;
    if (table_.host().platform().device().exitRequests() > exitRequests_) {
      // The game asked to quit: the player starts it again.
      exitRequests_ = table_.host().platform().device().exitRequests();
      restartLines(s, fig);
      return s;
    }
    if (roll(2) == 0 && !live_.empty()) {
      ++fig.biasedSteps;
      const auto& held = g.myVar().array;
      // A target on show whose item is held: that item selected, then the target tapped.
      std::vector<std::pair<const Live*, int>> uses;
      for (const Live& l : live_)
        for (int item : itemsTaken(*l.clip))
          if (std::find(held.begin(), held.end(), item) != held.end()) uses.push_back({&l, item});
      // A puzzle on show: a dial not yet on its face, or a press sequence entered whole.
      std::vector<Step> solving;
      for (const Live& l : live_) {
        const puzzles::PuzzleRow* row = puzzleOf(*l.clip);
        const std::string& n = l.clip->name();
        if (!row || n.size() < 2 || n[0] != 'd' || !std::isdigit(static_cast<unsigned char>(n[1]))) continue;
        const std::size_t k = std::strtoul(n.c_str() + 1, nullptr, 10);
        if (!row->faces.empty() && k >= 1 && k <= row->faces.size() &&
            l.clip->currentFrame() != row->faces[k - 1]) {
          solving.push_back({"tapat " + coord(l.at.x) + " " + coord(l.at.y)});
        } else if (!row->sequence.empty() && n == "d1") {
          Step all;
          for (const auto& name : sequenceNames(row->sequence))
            for (const Live& m : live_)
              if (m.clip->name() == name && m.clip->parent() == l.clip->parent()) {
                all.push_back("tapat " + coord(m.at.x) + " " + coord(m.at.y));
                all.push_back("wait 100");
                break;
              }
          if (!all.empty()) solving.push_back(all);
        }
      }
      if (!solving.empty() && roll(2) == 0) {
        s = solving[static_cast<std::size_t>(roll(static_cast<int>(solving.size())))];
      } else if (!uses.empty() && roll(2) == 0) {
        const auto& [target, item] = uses[static_cast<std::size_t>(roll(static_cast<int>(uses.size())))];
        s.push_back("select " + std::to_string(item));
        s.push_back("tapat " + coord(target->at.x) + " " + coord(target->at.y));
      } else if (!held.empty() && roll(8) == 0) {
        s.push_back("select " +
                    std::to_string(held[static_cast<std::size_t>(roll(static_cast<int>(held.size())))]));
      } else {
        // Targets of the selected item, controls not tapped yet in this game, then any.
        std::vector<const Live*> fresh, targets;
        for (const Live& l : live_) {
          if (!tapped_.count(nameOf(l.clip))) fresh.push_back(&l);
          const std::string& n = l.clip->name();
          if (n.rfind("tgt", 0) == 0 || n.rfind("fix", 0) == 0 || n.rfind("puz", 0) == 0)
            targets.push_back(&l);
        }
        const Live* pick = &live_[static_cast<std::size_t>(roll(static_cast<int>(live_.size())))];
        if (g.ads().fields.objectTaken != 0 && !targets.empty() && roll(2) == 0) {
          pick = targets[static_cast<std::size_t>(roll(static_cast<int>(targets.size())))];
        } else if (!fresh.empty() && roll(3) == 0) {
          pick = fresh[static_cast<std::size_t>(roll(static_cast<int>(fresh.size())))];
        }
        tapped_.insert(nameOf(pick->clip));
        s.push_back("tapat " + coord(pick->at.x) + " " + coord(pick->at.y));
      }
    } else {
      const int kind = roll(100);
      const double w = rt.art().stageWidth, h = rt.art().stageHeight;
      if (kind < 45) {
        s.push_back("tapat " + coord(std::uniform_real_distribution<double>(0, w)(rng)) + " " +
                    coord(std::uniform_real_distribution<double>(0, h)(rng)));
      } else if (kind < 55) {
        const Live* l =
            live_.empty() ? nullptr : &live_[static_cast<std::size_t>(roll(static_cast<int>(live_.size())))];
        const auto path = l ? pathOf(rt, l->clip) : std::nullopt;
        std::string ignored;
        if (path && driver::shownOnStage(*l->clip, &ignored)) {
          ++fig.presses;
          s.push_back("press " + *path);
          s.push_back("wait " + std::to_string(roll(1500)));
          s.push_back("release");
        } else {
          s.push_back("tapat " + coord(w / 2) + " " + coord(h / 2));
        }
      } else if (kind < 73) {
        ++fig.waits;
        s.push_back("wait " + std::to_string(roll(4000)));
      } else if (kind < 81) {
        ++fig.keys;
        // "other" stands for any key the game gives no meaning of its own; the
        // focus ring's keys are there too: a player without a pointer is a player.
        static const char* const keys[] = {"back", "BACK",  "other", "Space", "Other",
                                           "tab",  "enter", "left",  "padr"};
        s.push_back(std::string("key ") + keys[roll(9)]);
      } else if (kind < 89) {
        ++fig.leaves;
        s.push_back("deactivate");
        if (roll(2)) s.push_back("wait " + std::to_string(roll(3000)));
        s.push_back("activate");
      } else if (kind < 97 || (kind < 99 && !network_)) {
        // Mostly a short loss; now and then the network stays away for a while.
        ++fig.networkFlips;
        network_ = !network_;
        s.push_back(network_ ? "network on" : "network off");
        if (!network_ && roll(3) != 0) {
          s.push_back("wait " + std::to_string(roll(3000)));
          s.push_back("network on");
          network_ = true;
        }
      } else if (roll(4) == 0) {
        restartLines(s, fig);
        return s;
      } else {
        ++fig.waits;
        s.push_back("wait " + std::to_string(roll(1000)));
      }
    }
    s.push_back("wait " + std::to_string(roll(700)));
    return s;
  }

  // Figures of the game now (called after every step).
  void tally(Figures& fig) {
    game::Game& g = table_.host().game();
    const auto& v = g.myVar();
    const int frame = table_.rt().root() ? table_.rt().root()->currentFrame() : 0;
    if (frame >= kFirstScene && frame <= kLastScene) rooms_.insert(frame);
    if (frame == kEndFrame) fig.reachedEnd = true;
    if (frame == kTitleFrame && lastFrame_ != kTitleFrame) tapped_.clear();
    if (v.TopCount > 0 && v.TopCount != lastTop_) ++fig.closeupsOpened;
    lastTop_ = v.TopCount;
    if (lastFrame_ != frame && frame == kFirstScene && lastFrame_ == 3) ++fig.games;
    lastFrame_ = frame;
    int taken = 0, solved = 0, opened = 0;
    for (std::size_t i = 1; i < v.ObjArr.size(); ++i) taken += state::isNumber(v.ObjArr[i], 0) ? 1 : 0;
    for (std::size_t i = 1; i < v.PuzzleArr.size(); ++i)
      solved += state::isText(v.PuzzleArr[i], "Done") ? 1 : 0;
    for (std::size_t i = 1; i < v.openArr.size(); ++i) opened += state::isNumber(v.openArr[i], 0) ? 1 : 0;
    fig.mostItemsTaken = std::max(fig.mostItemsTaken, taken);
    fig.mostPuzzlesSolved = std::max(fig.mostPuzzlesSolved, solved);
    fig.mostFixturesOpened = std::max(fig.mostFixturesOpened, opened);
    fig.roomsVisited = rooms_.size();
    // The clock starts again with every restart.
    const std::int64_t now = table_.rt().nowMs();
    fig.virtualMs += now >= lastNow_ ? now - lastNow_ : now;
    lastNow_ = now;
    // The answers to taps, counted by each game from its start.
    const std::size_t cues = static_cast<std::size_t>(g.parts().cues().count());
    const std::size_t notYet = static_cast<std::size_t>(g.parts().motion().notYetCount());
    fig.cues += cues >= lastCues_ ? cues - lastCues_ : cues;
    fig.notYet += notYet >= lastNotYet_ ? notYet - lastNotYet_ : notYet;
    lastCues_ = cues;
    lastNotYet_ = notYet;
  }

 private:
  void restartLines(Step& s, Figures& fig) {
    ++fig.restarts;
    s.push_back("restart");
    s.push_back("waitfor Ads.label == \"playpage\" 20000");
    // Whether the title offers a continue is only known once it shows: the
    // player looks, then taps it (the lines are run as they are added).
    pendingContinue_ = true;
  }

 public:
  // The restart's lines run up to the title, then the continue is added when offered.
  std::optional<Fault> runGenerated(Step& s, Run& run) {
    if (!pendingContinue_) return runStep(s, run);
    pendingContinue_ = false;
    Step first = s;
    std::string why;
    // Run the restart and the wait for the title, look at the continue button.
    rules_.forget();
    for (const std::string& line : first) {
      if (!table_.run(line, &why)) {
        run.error = why;
        return std::nullopt;
      }
    }
    const Json saved = savedCopy(table_.host());
    rt::Clip* load = table_.rt().root() ? table_.rt().root()->child("loadbtn") : nullptr;
    if (load && load->visible && load->currentFrame() == 2) {
      s.push_back("tap loadbtn");
      if (!table_.run("tap loadbtn", &why)) {
        run.error = why;
        return std::nullopt;
      }
      if (auto f = compareContinued(saved, table_.host().dump())) return f;
    }
    live_ = liveControls(table_.rt());
    return rules_.check(table_.host(), live_);
  }

  void look() { live_ = liveControls(table_.rt()); }
  int frame() { return table_.rt().root() ? table_.rt().root()->currentFrame() : 0; }

 private:
  Table table_;
  Rules rules_;
  std::vector<Live> live_;
  std::set<std::string> tapped_;  // controls tapped in this game, by their names from the root
  std::set<int> rooms_;
  int lastTop_ = 0, lastFrame_ = 0, exitRequests_ = 0;
  std::int64_t lastNow_ = 0;
  std::size_t lastCues_ = 0, lastNotYet_ = 0;
  bool network_ = true;
  bool pendingContinue_ = false;
};

}  // namespace

// A step's outcome joins the run: the step kept for the replay, the figures
// counted. True when the run ends here (an error, or a rule broken at step i).
bool recordStep(Player& p, const Step& s, std::optional<Fault> fault, std::size_t i, Run& run) {
  run.steps.push_back(s);
  ++run.figures.steps;
  if (!run.error.empty()) return true;
  p.tally(run.figures);
  if (!fault) return false;
  fault->step = i;
  run.fault = fault;
  return true;
}

Run play(const Options& o) {
  Run run;
  Player p(o.assets, o.lockLimitMs);
  if (!p.ok(run)) return run;
  std::mt19937_64 rng(o.seed);
  p.look();
  for (std::size_t i = 0; i < o.steps; ++i) {
    Step s = p.generate(rng, run.figures);
    if (recordStep(p, s, p.runGenerated(s, run), i, run)) return run;
    if (std::getenv("CM_MONKEY_TRACE")) {
      std::cerr << i << " f" << p.frame() << ":";
      for (const auto& l : s) std::cerr << " | " << l;
      std::cerr << "\n";
    }
    if (o.progressEvery && (i + 1) % o.progressEvery == 0)
      std::cerr << "seed " << o.seed << ": " << i + 1 << " steps, " << run.figures.games << " games, most "
                << run.figures.mostItemsTaken << " items taken, " << run.figures.roomsVisited << " rooms\n";
  }
  return run;
}

Run replay(const std::filesystem::path& assets, const std::vector<Step>& steps, std::int64_t lockLimitMs) {
  Run run;
  Player p(assets, lockLimitMs);
  if (!p.ok(run)) return run;
  p.look();
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (recordStep(p, steps[i], p.runStep(steps[i], run), i, run)) return run;
  }
  return run;
}

std::vector<Step> shortest(const std::filesystem::path& assets, const std::vector<Step>& steps,
                           const Fault& fault, std::int64_t lockLimitMs, int budget) {
  std::vector<Step> best(steps.begin(),
                         steps.begin() + static_cast<std::ptrdiff_t>(std::min(steps.size(), fault.step + 1)));
  auto fails = [&](const std::vector<Step>& candidate) {
    if (budget-- <= 0) return false;
    const Run r = replay(assets, candidate, lockLimitMs);
    return r.error.empty() && r.fault && r.fault->rule == fault.rule;
  };
  std::size_t n = 2;
  while (best.size() >= 2 && budget > 0) {
    const std::size_t chunk = (best.size() + n - 1) / n;
    bool cut = false;
    for (std::size_t start = 0; start < best.size(); start += chunk) {
      std::vector<Step> candidate(best.begin(), best.begin() + static_cast<std::ptrdiff_t>(start));
      candidate.insert(candidate.end(),
                       best.begin() + static_cast<std::ptrdiff_t>(std::min(best.size(), start + chunk)),
                       best.end());
      if (!candidate.empty() && fails(candidate)) {
        best = std::move(candidate);
        n = std::max<std::size_t>(n - 1, 2);
        cut = true;
        break;
      }
    }
    if (!cut) {
      if (n >= best.size()) break;
      n = std::min(best.size(), n * 2);
    }
  }
  // A replay stops at the fault: later steps are never needed.
  const Run r = replay(assets, best, lockLimitMs);
  if (r.fault) best.resize(std::min(best.size(), r.fault->step + 1));
  return best;
}

}  // namespace monkey
