// JSON file stores: round trips, crash-safe writes, damaged files, store names, default folder.
#include "backends/native/file_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "render/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A missing file reads as "" just like an empty one, so tests that care about the difference also
// ask fs::exists.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The stream is a temporary, so the file is written and closed when the statement ends. It
// replaces old content but makes no folder: callers create dir() first.
void spit(const fs::path& p, const std::string& data) {
  std::ofstream(p, std::ios::binary) << data;
}

// File operations that fail at one chosen step, the way a full disk or a
// crash would: a failing write leaves half of the data behind.
class FailingOps : public native::StoreFileOps {
 public:
  // Looked up at each call, so a test can let the first flush succeed and then break a later step
  // through the shared pointer it kept. With "" every operation goes to the real one.
  std::string failAt;  // "read", "write", "rename", "syncDir", "remove" or ""
  std::optional<std::string> read(const fs::path& p, bool* missing, std::string* error) override {
    // Clearing `missing` marks this as a file that is there but failed to read. A file that is
    // merely absent is a different case: it opens empty with no log line.
    if (failAt == "read") {
      *missing = false;
      *error = "cannot read " + p.string() + ": Input/output error";
      return std::nullopt;
    }
    return StoreFileOps::read(p, missing, error);
  }
  bool writeAndSync(const fs::path& p, const std::string& data, std::string* error) override {
    if (failAt != "write") return StoreFileOps::writeAndSync(p, data, error);
    // Half the data really lands on the disk, so the store has a partial temporary file to clean
    // up.
    spit(p, data.substr(0, data.size() / 2));
    *error = "cannot write " + p.string() + ": No space left on device";
    return false;
  }
  bool rename(const fs::path& from, const fs::path& to, std::string* error) override {
    // Fails before anything moves, so both the temporary file and the old copy are still in place
    // when the store handles the error.
    if (failAt == "rename") {
      *error = "cannot rename: Input/output error";
      return false;
    }
    return StoreFileOps::rename(from, to, error);
  }
  bool syncDir(const fs::path& dir, std::string* error) override {
    if (failAt == "syncDir") {
      *error = "cannot sync " + dir.string() + ": Input/output error";
      return false;
    }
    return StoreFileOps::syncDir(dir, error);
  }
  bool remove(const fs::path& p, std::string* error) override {
    if (failAt == "remove") {
      *error = "cannot remove " + p.string() + ": Permission denied";
      return false;
    }
    return StoreFileOps::remove(p, error);
  }
};

class FileStoreTest : public ::testing::Test {
 protected:
  // Each call makes a new provider over the same folder, which is how the tests play another run
  // of the game: it shares no open stores with earlier ones, only the files. The lines of all of
  // them go to the same log_, and the callback holds `this`, so no provider or store may outlive
  // the fixture.
  std::unique_ptr<native::FileStoreProvider> provider(std::shared_ptr<native::StoreFileOps> ops = nullptr) {
    return std::make_unique<native::FileStoreProvider>(
        dir(), [this](const std::string& line) { log_.push_back(line); }, std::move(ops));
  }
  // A subfolder that the fixture does not create, so a test can see whether the store makes it.
  fs::path dir() const { return tmp_ / "stores"; }
  fs::path file(const std::string& name) const { return dir() / (name + ".json"); }
  std::string logText() const {
    std::string all;
    for (const auto& l : log_) all += l + "\n";
    return all;
  }

  rendertest::TempDir tmp_;
  std::vector<std::string> log_;
};

TEST_F(FileStoreTest, ValuesSurviveAFlushAndAReopen) {
  // One value of each kind. The JSON library turns a braced list into an object only if every
  // element is a pair that starts with a string, so "list" becomes an array and "nested" an
  // object.
  const json values = {{"flag", true},
                       {"frame", 7},
                       {"score", 12.5},
                       {"label", "main"},
                       {"list", {"", 1, "Done"}},
                       {"nested", {{"a", json::array()}}}};
  {
    // The provider is gone after this statement; the store must go on working, and flushing,
    // without it. The block then drops the store, so the values checked below can only come from
    // the disk.
    auto store = provider()->open("lumesta82vok");
    for (const auto& [k, v] : values.items()) store->set(k, v);
    EXPECT_EQ(store->size(), values.size());
    EXPECT_TRUE(store->flush());
  }
  EXPECT_TRUE(fs::exists(file("lumesta82vok")));
  auto again = provider()->open("lumesta82vok");
  EXPECT_EQ(again->size(), values.size());
  for (const auto& [k, v] : values.items()) {
    EXPECT_TRUE(again->has(k));
    EXPECT_EQ(again->get(k), v) << k;
  }
  EXPECT_FALSE(again->has("missing"));
  EXPECT_EQ(again->get("missing"), std::nullopt);
  // Covers the first open too, when there was no file yet.
  EXPECT_TRUE(log_.empty()) << logText();
}

TEST_F(FileStoreTest, NothingReachesTheDiskBeforeAFlush) {
  auto store = provider()->open("s");
  store->set("lastFrame", 5);
  EXPECT_FALSE(fs::exists(file("s")));
  EXPECT_EQ(provider()->open("s")->size(), 0u);  // another run sees nothing
}

TEST_F(FileStoreTest, OpenGivesTheSameStoreWhileItIsHeld) {
  auto p = provider();
  auto a = p->open("s");
  auto b = p->open("s");
  // The same object, not an equal one: two stores over one file would each flush their own values
  // over the other's.
  EXPECT_EQ(a, b);
  a->set("k", 1);
  EXPECT_TRUE(b->has("k"));
}

TEST_F(FileStoreTest, FlushMakesTheFolder) {
  auto store = provider()->open("s");
  ASSERT_FALSE(fs::exists(dir()));
  store->set("k", 1);
  EXPECT_TRUE(store->flush());
  EXPECT_EQ(json::parse(slurp(file("s"))), json({{"k", 1}}));
  // The data goes to this temporary name first and is renamed over the real file, so nothing is
  // left under it after a good flush.
  EXPECT_FALSE(fs::exists(dir() / "s.json.tmp"));
}

// These bytes are never valid UTF-8, and the JSON library's default way of writing text throws on
// them. The key has to survive; what its text becomes is left open.
TEST_F(FileStoreTest, TextThatIsNotUtf8StillSaves) {
  auto store = provider()->open("s");
  store->set("t", std::string("\xff\xfe"));
  EXPECT_TRUE(store->flush());
  EXPECT_TRUE(json::parse(slurp(file("s"))).contains("t"));
}

// A write that breaks off (full disk, crash, failed rename) leaves the last
// good copy untouched and no temporary file behind.
TEST_F(FileStoreTest, AFailedWriteKeepsThePreviousCopy) {
  // The two steps fail at different moments: "write" leaves half a temporary file, "rename" a
  // complete one that never took its place. Both must end the same way.
  for (const std::string step : {"write", "rename"}) {
    SCOPED_TRACE(step);
    fs::remove_all(dir());
    log_.clear();
    auto ops = std::make_shared<FailingOps>();
    auto p = provider(ops);
    auto store = p->open("save");
    store->set("score", 1);
    ASSERT_TRUE(store->flush());
    // Kept as raw bytes, so even a rewrite with equal values in another layout would show.
    const std::string before = slurp(file("save"));

    store->set("score", 2);
    ops->failAt = step;
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(slurp(file("save")), before);
    EXPECT_EQ(json::parse(before)["score"], 1);
    EXPECT_FALSE(fs::exists(dir() / "save.json.tmp"));
    // One line for the failed flush, and none from the good one before it.
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find("save"), std::string::npos) << log_[0];
    EXPECT_NE(log_[0].find("not saved"), std::string::npos) << log_[0];

    ops->failAt.clear();  // the data in memory is still there for the next try
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(json::parse(slurp(file("save")))["score"], 2);
  }
}

// The folder is synced after the rename, when the new file is already in place. Failing there puts
// only its survival of a power loss in doubt, so flush still returns true and the log carries the
// warning.
TEST_F(FileStoreTest, AFolderThatCannotBeSyncedStillSavesAndLogs) {
  auto ops = std::make_shared<FailingOps>();
  ops->failAt = "syncDir";
  auto store = provider(ops)->open("save");
  store->set("score", 3);
  EXPECT_TRUE(store->flush());
  EXPECT_EQ(json::parse(slurp(file("save")))["score"], 3);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("could not be synced"), std::string::npos) << log_[0];
}

TEST_F(FileStoreTest, ADamagedFileOpensEmptyAndIsKeptAside) {
  // An empty file counts as damaged, unlike a missing one. The last case is an array as well, yet
  // the expected reason is its depth: 65 levels is one past the limit, and depth is judged before
  // the kind of value.
  const std::pair<std::string, std::string> cases[] = {
      {"{\"score\": 1", "not valid JSON"},
      {"", "not valid JSON"},
      {std::string("\x00\x01\x02", 3), "not valid JSON"},
      {"[1, 2]", "does not hold a JSON object"},
      {"42", "does not hold a JSON object"},
      // Valid JSON, far under the size limit, that would run the game out of
      // stack where a value is copied: refused unread.
      {"{\"closeArr\": " + std::string(200000, '[') + std::string(200000, ']') + "}",
       "deeper than 64 levels"},
      {std::string(65, '[') + std::string(65, ']'), "deeper than 64 levels"},
  };
  for (const auto& [content, reason] : cases) {
    SCOPED_TRACE(content);
    fs::remove_all(dir());
    fs::create_directories(dir());
    log_.clear();
    spit(file("save"), content);

    auto store = provider()->open("save");
    EXPECT_EQ(store->size(), 0u);
    // The file is moved, not copied, so the next start finds no file and has nothing to complain
    // about.
    EXPECT_FALSE(fs::exists(file("save")));
    EXPECT_EQ(slurp(dir() / "save.json.damaged"), content);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find(reason), std::string::npos) << log_[0];
    EXPECT_NE(log_[0].find("save.json.damaged"), std::string::npos) << log_[0];

    store->set("k", true);  // the next save is a good file again, the damaged copy stays
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(json::parse(slurp(file("save"))), json({{"k", true}}));
    EXPECT_EQ(slurp(dir() / "save.json.damaged"), content);
  }
}

// Only reading fails here; the rename that sets the file aside is real. The content is intact on
// the disk, so the player's data can still be recovered from the copy.
TEST_F(FileStoreTest, AnUnreadableFileOpensEmptyAndIsKeptAside) {
  fs::create_directories(dir());
  spit(file("save"), "{\"score\": 9}");
  auto ops = std::make_shared<FailingOps>();
  ops->failAt = "read";
  auto store = provider(ops)->open("save");
  EXPECT_EQ(store->size(), 0u);
  EXPECT_EQ(slurp(dir() / "save.json.damaged"), "{\"score\": 9}");
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("Input/output error"), std::string::npos) << log_[0];
}

TEST_F(FileStoreTest, AMissingFileIsAnEmptyStoreWithoutComplaint) {
  auto store = provider()->open("fresh");
  EXPECT_EQ(store->size(), 0u);
  EXPECT_TRUE(log_.empty()) << logText();
  EXPECT_FALSE(fs::exists(dir() / "fresh.json.damaged"));
}

TEST_F(FileStoreTest, ClearEmptiesTheStoreAndRemovesTheFile) {
  auto store = provider()->open("save");
  store->set("a", 1);
  store->set("b", 2);
  ASSERT_TRUE(store->flush());
  // Removes the file at once; no flush follows.
  store->clear();
  EXPECT_EQ(store->size(), 0u);
  EXPECT_FALSE(store->has("a"));
  EXPECT_FALSE(fs::exists(file("save")));
  EXPECT_EQ(provider()->open("save")->size(), 0u);
  store->clear();  // again, with no file: nothing to complain about
  EXPECT_TRUE(log_.empty()) << logText();
}

TEST_F(FileStoreTest, AClearThatCannotRemoveTheFileIsLogged) {
  auto ops = std::make_shared<FailingOps>();
  auto store = provider(ops)->open("save");
  store->set("a", 1);
  ASSERT_TRUE(store->flush());
  ops->failAt = "remove";
  store->clear();
  // The values in memory go even though the file could not be removed.
  EXPECT_EQ(store->size(), 0u);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("Permission denied"), std::string::npos) << log_[0];
  // The old copy does not come back at the next start.
  store.reset();
  ops->failAt.clear();
  EXPECT_EQ(provider(ops)->open("save")->size(), 0u);
  EXPECT_EQ(log_.size(), 1u) << logText();
}

// Whatever lies in place of the store's file, the game starts at once, with
// little memory, opens the store empty and keeps the thing aside.
TEST_F(FileStoreTest, OnlyARegularFileOfSensibleSizeIsRead) {
  // `make` puts the odd thing at the given path; `reason` is a piece of the one log line it must
  // cause.
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reason;
  };
  // A plain open of a FIFO waits for a writer, and /dev/zero never ends, so either would hang a
  // reader that did not look first. The link to a good save is refused although its target is
  // fine. The last file is valid JSON with 3 << 20 = 3145728 letters, so only its size can count
  // against it.
  const Case cases[] = {
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "is a FIFO"},
      {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "symbolic link"},
      {"a link to a good save",
       [this](const fs::path& p) {
         spit(dir() / "elsewhere.json", "{\"score\": 1}");
         fs::create_symlink(dir() / "elsewhere.json", p);
       },
       "symbolic link"},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "is a folder"},
      {"a 3 MB file", [](const fs::path& p) { spit(p, "{\"k\": \"" + std::string(3 << 20, 'x') + "\"}"); },
       "is larger than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir());
    fs::create_directories(dir());
    log_.clear();
    c.make(file("save"));
    // symlink_status looks at a link itself, not its target. The same type under the damaged name
    // later shows that the link was moved and not what it points to.
    const auto before = fs::symlink_status(file("save")).type();

    auto store = provider()->open("save");
    EXPECT_EQ(store->size(), 0u);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find(c.reason), std::string::npos) << log_[0];
    EXPECT_NE(log_[0].find("save.json.damaged"), std::string::npos) << log_[0];
    EXPECT_EQ(fs::symlink_status(dir() / "save.json.damaged").type(), before);
    // Saving must work straight away, with a regular file where the odd thing was.
    store->set("k", 2);
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(json::parse(slurp(file("save"))), json({{"k", 2}}));
  }
}

// The newest three damaged copies are kept, newest first; the older ones go,
// as do copies past the third that an earlier game kept.
TEST_F(FileStoreTest, TheNewestThreeDamagedCopiesAreKept) {
  fs::create_directories(dir());
  // Number 17 is far past the third copy, so a cleanup that only shifts the neighbouring numbers
  // would miss it.
  spit(dir() / "save.json.damaged.17", "kept by an earlier game");
  // Each open moves the copies down one place. After the fourth, "damaged 4" has no number, 3 is
  // at .2, 2 is at .3 and 1 is gone; after the eighth the three left are 8, 7 and 6.
  for (int n = 1; n <= 8; ++n) {
    spit(file("save"), "damaged " + std::to_string(n));
    EXPECT_EQ(provider()->open("save")->size(), 0u);
  }
  EXPECT_EQ(slurp(dir() / "save.json.damaged"), "damaged 8");
  EXPECT_EQ(slurp(dir() / "save.json.damaged.2"), "damaged 7");
  EXPECT_EQ(slurp(dir() / "save.json.damaged.3"), "damaged 6");
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir())) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names,
            (std::vector<std::string>{"save.json.damaged", "save.json.damaged.2", "save.json.damaged.3"}));
  // One line for each damaged file; dropping old copies adds none.
  ASSERT_EQ(log_.size(), 8u);
  EXPECT_NE(log_[7].find("kept as " + (dir() / "save.json.damaged").string()), std::string::npos) << log_[7];
}

// Reading that never ends: the process dies in the middle of it.
class DyingRead : public native::StoreFileOps {
 public:
  std::optional<std::string> read(const fs::path&, bool*, std::string*) override {
    ::raise(SIGKILL);
    return std::nullopt;
  }
};

// A start killed while it reads a store leaves the store's mark; the next
// start sets the file aside unread (one line) instead of dying again, and the
// start after that is an ordinary one.
TEST_F(FileStoreTest, AStartThatDiedReadingAStoreIsNotRepeated) {
  fs::create_directories(dir());
  spit(file("lumesta82vok"), "{\"lastFrame\": 7}");
  spit(file("adFreeQIR"), "{\"adFree\": true}");
  // The death has to happen in a child, or it would take the test program with it. The child works
  // on its own copy of log_, so the lines counted below come from the parent alone.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    provider(std::make_shared<DyingRead>())->open("lumesta82vok");
    ::_exit(0);  // not reached
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Tells a death inside read() from the _exit(0) that would follow if the store never called it.
  ASSERT_TRUE(WIFSIGNALED(status));
  // The mark must be on the disk before the read starts, since nothing can be written after the
  // kill.
  EXPECT_TRUE(fs::exists(dir() / "lumesta82vok.json.reading"));

  auto p = provider();
  // This provider has the real operations and could read the file, which is valid JSON. It comes
  // up empty because of the mark alone.
  EXPECT_EQ(p->open("lumesta82vok")->size(), 0u);
  EXPECT_EQ(p->open("adFreeQIR")->get("adFree"), json(true));  // the other stores are untouched
  ASSERT_EQ(log_.size(), 1u) << logText();
  EXPECT_NE(log_[0].find("the game stopped while reading it at its last start"), std::string::npos)
      << log_[0];
  EXPECT_EQ(slurp(dir() / "lumesta82vok.json.damaged"), "{\"lastFrame\": 7}");
  // With the mark gone, the next open reads the file as usual; left behind, it would set aside a
  // good save at every start.
  EXPECT_FALSE(fs::exists(dir() / "lumesta82vok.json.reading"));

  log_.clear();
  auto again = provider()->open("lumesta82vok");
  again->set("lastFrame", 5);
  EXPECT_TRUE(again->flush());
  // A new provider reads from the disk while `again` is still held, so the 5 comes from the file.
  EXPECT_EQ(provider()->open("lumesta82vok")->get("lastFrame"), json(5));
  EXPECT_TRUE(log_.empty()) << logText();
}

// The temporary file is never taken as newer data, since it may be cut short as here; the score
// stays 4 from the last complete save.
TEST_F(FileStoreTest, ATemporaryFileLeftByAKilledWriteIsRemovedAtOpen) {
  fs::create_directories(dir());
  spit(file("save"), "{\"score\": 4}");
  spit(dir() / "save.json.tmp", "{\"score\": 5, \"half");
  auto store = provider()->open("save");
  EXPECT_EQ(store->get("score"), json(4));
  EXPECT_FALSE(fs::exists(dir() / "save.json.tmp"));
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("did not finish"), std::string::npos) << log_[0];
}

TEST_F(FileStoreTest, SettingAsideKeepsTheFileAndEmptiesTheStore) {
  auto store = provider()->open("save");
  store->set("lastFrame", 6);
  // The flush puts a file on the disk for setAside to move.
  ASSERT_TRUE(store->flush());
  // The caller's reason goes into the log line, and the file takes the same path as a damaged one.
  store->setAside("only a scene was entered");
  EXPECT_EQ(store->size(), 0u);
  EXPECT_FALSE(fs::exists(file("save")));
  EXPECT_EQ(json::parse(slurp(dir() / "save.json.damaged")), json({{"lastFrame", 6}}));
  EXPECT_EQ(provider()->open("save")->size(), 0u);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("only a scene was entered"), std::string::npos) << log_[0];
}

// A name is 1 to 100 ASCII letters, digits, '-' or '_'. It becomes part of a file name, so
// separators and dots are refused; 100 characters pass and 101 do not.
TEST_F(FileStoreTest, StoreNames) {
  const std::pair<std::string, bool> cases[] = {
      {"lumesta82vok", true},
      {"adFreeQIR", true},
      {"a-b_c", true},
      {"A", true},
      {std::string(100, 'x'), true},
      {"", false},
      {std::string(101, 'x'), false},
      {"../x", false},
      {"a/b", false},
      {"a.b", false},
      {"a b", false},
      {"\xc3\xbc", false},
      {".", false},
      {"x\n", false},
  };
  auto p = provider();
  for (const auto& [name, valid] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(native::isValidStoreName(name), valid);
    if (valid) {
      EXPECT_NE(p->open(name), nullptr);
    } else {
      // Caught by hand because the message is checked too: it must quote the refused name.
      try {
        p->open(name);
        ADD_FAILURE() << "no exception";
      } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("\"" + name + "\""), std::string::npos) << e.what();
      }
    }
  }
  // Where "../x" would have landed, one level above the store folder.
  EXPECT_FALSE(fs::exists(tmp_ / "x.json"));
}

// An absolute XDG folder wins; one that is unset, empty or relative is passed over for the home
// folder. With neither, the result is a relative path, so it depends on the folder the game was
// started from.
TEST(DefaultStoreDir, FollowsXdgThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* want;
  };
  const Case cases[] = {
      {"/data", "/home/u", "/data/clockmaker"},
      {nullptr, "/home/u", "/home/u/.local/share/clockmaker"},
      {"", "/home/u", "/home/u/.local/share/clockmaker"},
      {"relative/dir", "/home/u", "/home/u/.local/share/clockmaker"},  // relative values do not count
      {nullptr, nullptr, "clockmaker"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(native::defaultStoreDirFrom(c.xdg, c.home), fs::path(c.want))
        << (c.xdg ? c.xdg : "null") << " " << (c.home ? c.home : "null");
}

}  // namespace
