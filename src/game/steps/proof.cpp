// The exploration: a state is the set of steps done. Every step adds one, so the
// states fall into layers by their number of steps done; the layers are built
// from the start forwards, then walked backwards to find which states still
// lead to the end screen.
#include "game/steps/proof.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <unordered_map>

namespace steps {

namespace {

constexpr std::size_t kWords = 4;
constexpr std::size_t kMaxSteps = kWords * 64;

struct Bits {
  std::array<std::uint64_t, kWords> w{};
  bool has(int i) const { return (w[static_cast<std::size_t>(i) / 64] >> (i % 64)) & 1U; }
  void set(int i) { w[static_cast<std::size_t>(i) / 64] |= std::uint64_t{1} << (i % 64); }
  bool operator==(const Bits&) const = default;
};

struct BitsHash {
  std::size_t operator()(const Bits& b) const {
    std::uint64_t h = 0x9e3779b97f4a7c15ULL;
    for (std::uint64_t x : b.w) h = (h ^ x) * 0x100000001b3ULL + (h >> 29);
    return static_cast<std::size_t>(h);
  }
};

class BitsView : public View {
 public:
  BitsView(const Model& m, const Bits& b) : m_(m), b_(b) {}
  bool done(int step) const override { return b_.has(step); }
  bool holds(int item) const override {
    const auto it = m_.items.find(item);
    if (it == m_.items.end()) return false;
    const ItemLife& life = it->second;
    const auto count = [&](const std::vector<int>& v) {
      return std::count_if(v.begin(), v.end(), [&](int s) { return b_.has(s); });
    };
    if (life.counted()) return count(life.givers) > count(life.users);
    return count(life.givers) > 0 && count(life.users) < static_cast<long>(life.users.size());
  }
  bool live(Place p) const override {
    if (p.closeup <= 0) return true;
    bool on = false;
    if (const auto it = m_.live.find(p.scene); it != m_.live.end())
      on = std::find(it->second.begin(), it->second.end(), p.closeup) != it->second.end();
    for (std::size_t i = 0; i < m_.steps.size() && !on; ++i) {
      const Step& s = m_.steps[i];
      on = s.addsHotspot == p.closeup && s.place.scene == p.scene && b_.has(static_cast<int>(i));
    }
    if (!on) return false;
    for (const Retirement& r : m_.retirements)
      if (r.place == p && std::all_of(r.when.begin(), r.when.end(), [&](int s) { return b_.has(s); }))
        return false;
    return true;
  }

 private:
  const Model& m_;
  const Bits& b_;
};

bool atEnd(const Model& m, const Bits& b) {
  for (std::size_t i = 0; i < m.steps.size(); ++i)
    if (m.steps[i].ends && b.has(static_cast<int>(i))) return true;
  return false;
}

std::vector<int> possibleSteps(const Model& m, const Bits& b) {
  std::vector<int> out;
  if (atEnd(m, b)) return out;
  const BitsView v(m, b);
  for (std::size_t i = 0; i < m.steps.size(); ++i)
    if (possible(m, static_cast<int>(i), v)) out.push_back(static_cast<int>(i));
  return out;
}

// "1-12, 14, 17-20": the steps done, by their numbers.
std::string doneList(const Model& m, const Bits& b) {
  std::string out;
  const int n = static_cast<int>(m.steps.size());
  for (int i = 0; i < n; ++i) {
    if (!b.has(i)) continue;
    int j = i;
    while (j + 1 < n && b.has(j + 1)) ++j;
    if (!out.empty()) out += ", ";
    out += std::to_string(i + 1);
    if (j > i) out += "-" + std::to_string(j + 1);
    i = j;
  }
  return out.empty() ? "none" : out;
}

// Why a dead end is one: from the state the first possible step is taken until
// none is left. The step named is the first still not done whose block is not
// just another step (an item gone or never had, a hotspot retired), with the
// state in which it was lost: the step taken that blocked it and the steps done
// then, or the state where play got stuck.
std::string whyStuck(const Model& m, Bits b) {
  const std::size_t n = m.steps.size();
  // Blocked by what it needs or where it is while its steps before are done.
  auto hardBlocked = [&](const Bits& state, std::size_t i) {
    const BitsView v(m, state);
    if (v.done(static_cast<int>(i))) return false;
    const Step& s = m.steps[i];
    for (int j : s.after)
      if (!v.done(j)) return false;
    return !possible(m, static_cast<int>(i), v);
  };
  std::vector<std::string> lostAt(n);
  for (std::size_t i = 0; i < n; ++i)
    if (hardBlocked(b, i)) lostAt[i] = "from the state with steps " + doneList(m, b) + " done";
  for (std::vector<int> next = possibleSteps(m, b); !next.empty(); next = possibleSteps(m, b)) {
    const Bits before = b;
    b.set(next.front());
    for (std::size_t i = 0; i < n; ++i)
      if (lostAt[i].empty() && hardBlocked(b, i) && !hardBlocked(before, i))
        lostAt[i] =
            "lost when " + describe(m, next.front()) + " was taken, with steps " + doneList(m, b) + " done";
  }
  const BitsView v(m, b);
  std::string first;
  for (std::size_t i = 0; i < n; ++i) {
    const std::string why = blockedBy(m, static_cast<int>(i), v);
    if (why.empty() || why == "done already") continue;
    std::string line = describe(m, static_cast<int>(i)) + " can never be taken (" + why + ")";
    if (why.rfind("waits for", 0) != 0)
      return line + ": " + (lostAt[i].empty() ? "stuck with steps " + doneList(m, b) + " done" : lostAt[i]);
    if (first.empty()) first = line + ": stuck with steps " + doneList(m, b) + " done";
  }
  return first.empty() ? "nothing is left to take" : first;
}

// A step that, once possible, stays possible until taken and takes nothing away
// from any other step: it retires nothing (it is in no retirement), does not end
// the game, and every retirement of its place waits for a step that comes after
// it (by its steps before or the givers of its items). Taking such a step first
// loses no order of play: whatever way leads from a state to the end (or fails
// to) leads the same way from that state with the step taken, so the
// exploration takes only the first of them when there is one.
std::vector<bool> safeSteps(const Model& m) {
  const std::size_t n = m.steps.size();
  std::vector<Bits> anc(n);
  // Ancestors, in the order of the rows until nothing changes.
  for (bool changed = true; changed;) {
    changed = false;
    for (std::size_t i = 0; i < n; ++i) {
      Bits a = anc[i];
      auto addFrom = [&](int j) {
        a.set(j);
        for (std::size_t w = 0; w < kWords; ++w) a.w[w] |= anc[static_cast<std::size_t>(j)].w[w];
      };
      for (int j : m.steps[i].after) addFrom(j);
      for (int item : m.steps[i].needs)
        if (const auto it = m.items.find(item); it != m.items.end() && !it->second.counted())
          for (int g : it->second.givers) addFrom(g);
      if (!(a == anc[i])) {
        anc[i] = a;
        changed = true;
      }
    }
  }
  std::vector<bool> safe(n, true);
  for (std::size_t i = 0; i < n; ++i) {
    const Step& s = m.steps[i];
    if (s.ends) safe[i] = false;
    for (const Retirement& r : m.retirements) {
      if (std::find(r.when.begin(), r.when.end(), static_cast<int>(i)) != r.when.end()) safe[i] = false;
      if (s.place.closeup > 0 && r.place == s.place && std::none_of(r.when.begin(), r.when.end(), [&](int w) {
            return anc[static_cast<std::size_t>(w)].has(static_cast<int>(i));
          }))
        safe[i] = false;
    }
  }
  return safe;
}

}  // namespace

std::string replay(const Model& m, const std::vector<int>& order) {
  Bits b;
  for (int s : order) {
    if (s < 0 || s >= static_cast<int>(m.steps.size())) return "no step " + std::to_string(s + 1);
    const BitsView v(m, b);
    if (atEnd(m, b)) return describe(m, s) + " comes after the end screen";
    if (!possible(m, s, v)) return describe(m, s) + " is not possible in its turn: " + blockedBy(m, s, v);
    b.set(s);
  }
  return atEnd(m, b) ? "" : "the order does not reach the end screen";
}

ProofResult prove(const Model& m, std::size_t maxStates) {
  ProofResult r;
  if (m.steps.size() > kMaxSteps) {
    r.faults.push_back("more than " + std::to_string(kMaxSteps) + " steps");
    return r;
  }
  // layers[k]: the states with k steps done; index: a state's layer and place in it.
  std::vector<std::vector<Bits>> layers{{Bits{}}};
  std::unordered_map<Bits, std::size_t, BitsHash> index{{Bits{}, 0}};
  std::vector<bool> everPossible(m.steps.size(), false);
  // The step and the state before it that first led to each state, for the messages.
  std::vector<std::unordered_map<Bits, int, BitsHash>> lastStep{{}};
  std::size_t total = 1;
  const std::vector<bool> safe = safeSteps(m);
  // The steps explored from a state: the first safe one when there is one, else all.
  auto explored = [&](const Bits& b) {
    std::vector<int> all = possibleSteps(m, b);
    for (int s : all)
      if (safe[static_cast<std::size_t>(s)]) return std::vector<int>{s};
    return all;
  };
  for (std::size_t k = 0; k < layers.size(); ++k) {
    std::vector<Bits> next;
    std::unordered_map<Bits, std::size_t, BitsHash> nextIndex;
    std::unordered_map<Bits, int, BitsHash> nextLast;
    for (const Bits& b : layers[k]) {
      for (int s : possibleSteps(m, b)) everPossible[static_cast<std::size_t>(s)] = true;
      for (int s : explored(b)) {
        everPossible[static_cast<std::size_t>(s)] = true;
        Bits n = b;
        n.set(s);
        if (nextIndex.emplace(n, next.size()).second) {
          next.push_back(n);
          nextLast.emplace(n, s);
          if (++total > maxStates) {
            r.states = total;
            r.faults.push_back("more than " + std::to_string(maxStates) + " states of play");
            return r;
          }
        }
      }
    }
    if (next.empty()) break;
    layers.push_back(std::move(next));
    lastStep.push_back(std::move(nextLast));
  }
  r.states = total;

  // Backwards: a state leads to the end when it is on the end screen or one of
  // its next states leads there.
  std::vector<std::vector<bool>> leads(layers.size());
  std::vector<std::unordered_map<Bits, std::size_t, BitsHash>> where(layers.size());
  for (std::size_t k = 0; k < layers.size(); ++k)
    for (std::size_t i = 0; i < layers[k].size(); ++i) where[k].emplace(layers[k][i], i);
  r.shortest = -1;
  for (std::size_t k = layers.size(); k-- > 0;) {
    leads[k].assign(layers[k].size(), false);
    for (std::size_t i = 0; i < layers[k].size(); ++i) {
      const Bits& b = layers[k][i];
      if (atEnd(m, b)) {
        leads[k][i] = true;
        ++r.endStates;
        r.longest = std::max(r.longest, static_cast<int>(k));
        r.shortest = r.shortest < 0 ? static_cast<int>(k) : std::min(r.shortest, static_cast<int>(k));
        continue;
      }
      if (k + 1 >= layers.size()) continue;
      for (int s : explored(b)) {
        Bits n = b;
        n.set(s);
        if (leads[k + 1][where[k + 1].at(n)]) {
          leads[k][i] = true;
          break;
        }
      }
    }
  }
  if (r.shortest < 0) r.shortest = 0;

  // The first dead end, in the fewest steps.
  for (std::size_t k = 0; k < layers.size() && r.faults.empty(); ++k)
    for (std::size_t i = 0; i < layers[k].size(); ++i) {
      if (leads[k][i]) continue;
      const Bits& b = layers[k][i];
      std::string msg = "dead end: no order of play reaches the end screen from the state with steps " +
                        doneList(m, b) + " done";
      if (k > 0) msg += " (the last taken: " + describe(m, lastStep[k].at(b)) + ")";
      r.faults.push_back(msg + "; " + whyStuck(m, b));
      break;
    }
  for (std::size_t i = 0; i < m.steps.size(); ++i)
    if (!everPossible[i])
      r.faults.push_back(describe(m, static_cast<int>(i)) + " is possible in no state of play");
  return r;
}

}  // namespace steps
