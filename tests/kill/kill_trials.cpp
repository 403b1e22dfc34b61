// cm_kill_trials: kill -9 at random points of a save on the desktop's file
// store, then a load, many times over.
//   cm_kill_trials [--trials N] [--seed S] [--dir DIR] [--in-place]
// Each trial forks a writer that saves the game again and again, each save
// numbered and every field made from its number, on the store the last trial
// left. The parent times the writer's first save, then kills it at a random
// moment of its second (a sixth of the kills fall just after it) and loads the
// store as the game's next start does. A trial counts as damaged when the store
// is set aside, fails the saved game's checks, or holds anything but exactly
// the save before the kill (old) or the one being written (new).
// Exit 0 when no trial is damaged. --in-place makes the writer write over the
// file itself, without the temporary file and the rename, to show that the
// trials catch torn saves.
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "backends/native/file_store.h"
#include "game/items/catalogue.h"
#include "game/state/saved_game.h"
#include "platform/json_store.h"

namespace {

constexpr const char* kStore = "lumesta82vok";
using Clock = std::chrono::steady_clock;

// Save number n: every field that varies is made from n, so a file holding
// parts of two saves cannot pass for either.
void fillSave(std::int64_t n, state::MyVar& v, state::AdsFields& a) {
  v = state::MyVar();
  a = state::AdsFields();
  a.once = true;
  a.score = static_cast<int>(n);
  a.timerunss = static_cast<int>(n % 3600);
  v.lastFrame = 4 + static_cast<int>(n % 7);
  v.TopCount = static_cast<int>(n % 5);
  for (std::size_t i = 1; i < v.ObjArr.size(); ++i) v.ObjArr[i] = static_cast<double>((n >> (i % 20)) & 1);
  // Saves of changing length; every item held is taken from its place, as in play.
  const auto& items = items::heldItems();
  for (int id = 1; id <= static_cast<int>(n % 40); ++id) {
    if (!items[static_cast<std::size_t>(id)].entersBar || items[static_cast<std::size_t>(id)].copies > 0)
      continue;
    v.array.push_back(id);
    v.ObjArr[static_cast<std::size_t>(id)] = 0.0;
  }
  v.ZoomCount = "f" + std::to_string(n);
}

class Memory : public platform::JsonStore {
 public:
  void clear() override { data_ = nlohmann::json::object(); }
  bool flush() override { return true; }
  void setAside(const std::string&) override { clear(); }
  const nlohmann::json& data() const { return data_; }
};

nlohmann::json expected(std::int64_t n) {
  state::MyVar v;
  state::AdsFields a;
  fillSave(n, v, a);
  Memory m;
  state::saveFun(m, v, a);
  return m.data();
}

struct Message {
  std::int64_t kind;  // 1: a save begins, 2: it is in place
  std::int64_t n;
};

// Writes where the temporary file would go straight into the store's file.
class InPlace : public native::StoreFileOps {
 public:
  bool writeAndSync(const std::filesystem::path& path, const std::string& data, std::string* error) override {
    std::filesystem::path target = path;
    if (target.extension() == ".tmp") target.replace_extension();
    return StoreFileOps::writeAndSync(target, data, error);
  }
  bool rename(const std::filesystem::path&, const std::filesystem::path&, std::string*) override {
    return true;
  }
};

[[noreturn]] void writer(const std::filesystem::path& dir, std::int64_t first, int pipeOut, bool inPlace) {
  native::FileStoreProvider stores(dir, {}, inPlace ? std::make_shared<InPlace>() : nullptr);
  auto store = stores.open(kStore);
  state::MyVar v;
  state::AdsFields a;
  for (std::int64_t n = first;; ++n) {
    fillSave(n, v, a);
    Message m{1, n};
    if (::write(pipeOut, &m, sizeof m) != sizeof m) ::_exit(3);
    if (!state::saveFun(*store, v, a)) ::_exit(4);
    m.kind = 2;
    if (::write(pipeOut, &m, sizeof m) != sizeof m) ::_exit(3);
  }
}

bool readMessage(int fd, Message* m) {
  return ::read(fd, m, sizeof *m) == static_cast<ssize_t>(sizeof *m);
}

}  // namespace

int main(int argc, char** argv) {
  int trials = 1000;
  std::uint64_t seed = 20261225;
  std::filesystem::path dir;
  bool inPlace = false;
  for (int i = 1; i < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--in-place") {
      inPlace = true;
      --i;
      continue;
    }
    const std::string v = i + 1 < argc ? argv[i + 1] : "";
    if (a == "--trials") {
      trials = std::stoi(v);
    } else if (a == "--seed") {
      seed = std::stoull(v);
    } else if (a == "--dir") {
      dir = v;
    } else {
      std::cerr << "usage: cm_kill_trials [--trials N] [--seed S] [--dir DIR] [--in-place]\n";
      return 2;
    }
  }
  bool ownDir = false;
  if (dir.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "cm_kill_XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return 2;
    dir = pattern;
    ownDir = true;
  }
  std::mt19937_64 random(seed);
  std::int64_t saved = 0;  // the number of the save in place; 0 before the first
  int damaged = 0, loadedOld = 0, loadedNew = 0, afterSave = 0, leftTemporary = 0;
  double longestFlushMs = 0, flushMsSum = 0;
  for (int t = 0; t < trials; ++t) {
    int fds[2];
    if (::pipe(fds) != 0) return 2;
    const pid_t child = ::fork();
    if (child < 0) return 2;
    if (child == 0) {
      ::close(fds[0]);
      writer(dir, saved + 1, fds[1], inPlace);
    }
    ::close(fds[1]);
    // Time the first save, then kill at a random moment of the second.
    Message m{};
    std::int64_t begun = 0, done = 0;
    Clock::time_point firstBegan{};
    double flushUs = 0;
    while (readMessage(fds[0], &m)) {
      if (m.kind == 1) {
        begun = m.n;
        if (m.n == saved + 1) firstBegan = Clock::now();
        if (m.n == saved + 2) break;
      } else {
        done = m.n;
        flushUs = std::chrono::duration<double, std::micro>(Clock::now() - firstBegan).count();
      }
    }
    const double at = std::uniform_real_distribution<double>(0, 1.2 * flushUs)(random);
    std::this_thread::sleep_for(std::chrono::microseconds(static_cast<std::int64_t>(at)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // What the writer said before it died.
    while (readMessage(fds[0], &m)) {
      if (m.kind == 1) begun = m.n;
      if (m.kind == 2) done = m.n;
    }
    ::close(fds[0]);
    flushMsSum += flushUs / 1000;
    longestFlushMs = std::max(longestFlushMs, flushUs / 1000);
    if (std::filesystem::exists(dir / (std::string(kStore) + ".json.tmp"))) ++leftTemporary;

    // The next start.
    std::vector<std::string> log;
    native::FileStoreProvider stores(dir, [&](const std::string& l) { log.push_back(l); });
    auto store = stores.open(kStore);
    std::string why;
    for (const auto& l : log)
      if (l.find("damaged") != std::string::npos) why = l;
    const auto score = store->get("score");
    std::int64_t n = score && score->is_number_integer() ? score->get<std::int64_t>() : -1;
    if (why.empty()) {
      if (auto problem = state::saveProblem(*store, items::heldItems()))
        why = "the save cannot be continued: " + *problem;
    }
    const std::int64_t old = done > saved ? done : saved;
    if (why.empty() && n != old && n != begun)
      why = "the save is number " + std::to_string(n) + ", neither the old " + std::to_string(old) +
            " nor the new " + std::to_string(begun);
    if (why.empty()) {
      const nlohmann::json want = expected(n);
      for (const auto& [key, value] : want.items())
        if (store->get(key) != value) why = "key \"" + key + "\" is not that of save " + std::to_string(n);
    }
    if (!why.empty()) {
      ++damaged;
      std::cerr << "trial " << t + 1 << ": DAMAGED: " << why << "\n";
      store->clear();
      saved = 0;
      continue;
    }
    if (done == begun) {
      ++afterSave;  // the kill came between two saves
    } else {
      (n == old ? loadedOld : loadedNew)++;
    }
    saved = n;
  }
  std::cout << "kill -9 during a save: " << trials << " trials, " << damaged
            << " damaged saves; killed in the middle of a save, the load found the old save " << loadedOld
            << " times, the new one " << loadedNew << " times; " << afterSave
            << " kills came between two saves; " << leftTemporary
            << " kills left a half-written temporary file; a save took " << flushMsSum / trials
            << " ms on average, " << longestFlushMs << " ms at most\n";
  if (ownDir) std::filesystem::remove_all(dir);
  return damaged == 0 ? 0 : 1;
}
