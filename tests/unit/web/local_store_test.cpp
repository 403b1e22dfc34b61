// Web stores over a fake browser storage: round trips, refused writes, damaged entries, names.
#include "backends/web/logic/local_store.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <vector>

#include "backends/native/file_store.h"

namespace {

using nlohmann::json;
using web::LocalStoreProvider;

// localStorage as a map; each operation can be made to fail the way browsers
// fail (quota, private mode, storage blocked).
class FakeStorage : public web::EntryStorage {
 public:
  // Keyed by the full entry name, such as "clockmaker/x". Tests read and plant entries here
  // directly, so the refuse flags do not affect them.
  std::map<std::string, std::string> entries;
  bool refuseWrites = false;
  bool refuseReads = false;
  bool refuseRemoves = false;
  // Counts attempts, refused ones included, so a zero proves that write was not even called.
  int writes = 0;

  // An absent entry and a refused read both return nullopt; only the refusal fills error. The
  // provider needs that difference to open a missing entry silently and to log a blocked one.
  std::optional<std::string> read(const std::string& key, std::string* error) override {
    if (refuseReads) {
      *error = "SecurityError: access is denied";
      return std::nullopt;
    }
    auto it = entries.find(key);
    if (it == entries.end()) return std::nullopt;
    return it->second;
  }
  bool write(const std::string& key, const std::string& text, std::string* error) override {
    ++writes;
    if (refuseWrites) {
      *error = "QuotaExceededError: the quota has been exceeded";
      return false;
    }
    entries[key] = text;
    return true;
  }
  bool remove(const std::string& key, std::string* error) override {
    if (refuseRemoves) {
      *error = "SecurityError: access is denied";
      return false;
    }
    entries.erase(key);
    return true;
  }
};

class LocalStoreTest : public ::testing::Test {
 protected:
  // A provider as a page (re)load makes it: nothing open, the storage as it is.
  std::unique_ptr<LocalStoreProvider> provider() {
    // Each call makes a new provider over the same storage and log. Tests often drop it at once
    // and go on using the store, so a store must work without the provider that opened it.
    return std::make_unique<LocalStoreProvider>(storage_,
                                                [this](const std::string& l) { log_.push_back(l); });
  }
  // Searches every line gathered since the last clear, so a test that checks several cases has to
  // clear log_ between them or an earlier line could satisfy it.
  bool logged(const std::string& part) const {
    for (const auto& l : log_)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  std::shared_ptr<FakeStorage> storage_ = std::make_shared<FakeStorage>();
  std::vector<std::string> log_;
};

TEST_F(LocalStoreTest, ValuesSurviveAFlushAndAReload) {
  {
    // The scope lets the store go before the second open, so the values read back below can only
    // have come from the storage.
    auto s = provider()->open("lumesta82vok");
    s->set("lastFrame", 7);
    s->set("ObjArr", json::array({"", 1, 0}));
    s->set("name", "Grandfather’s clock");
    EXPECT_TRUE(s->flush());
  }
  const json stored = json::parse(storage_->entries.at("clockmaker/lumesta82vok"));
  EXPECT_EQ(stored["lastFrame"], 7);
  EXPECT_EQ(storage_->entries.size(), 1u);  // one entry per store

  auto s = provider()->open("lumesta82vok");
  EXPECT_EQ(s->size(), 3u);
  EXPECT_EQ(s->get("ObjArr"), json::array({"", 1, 0}));
  EXPECT_EQ(s->get("name"), json("Grandfather’s clock"));
  EXPECT_FALSE(s->has("missing"));
  EXPECT_EQ(s->get("missing"), std::nullopt);
  EXPECT_TRUE(log_.empty());
}

// Opening leaves no entry behind (the mark of the read is gone once it is read).
TEST_F(LocalStoreTest, NothingIsWrittenBeforeAFlush) {
  auto p = provider();
  p->open("adFreeQIR")->set("adFree", true);
  EXPECT_TRUE(storage_->entries.empty());
  EXPECT_EQ(provider()->open("adFreeQIR")->size(), 0u);
}

TEST_F(LocalStoreTest, OpenGivesTheSameStoreWhileItIsHeld) {
  auto p = provider();
  auto a = p->open("x");
  a->set("k", 1);
  // The same pointer comes back while a is held, yet the provider does not keep the store alive:
  // once a is reset, the unflushed k is gone.
  EXPECT_EQ(p->open("x"), a);
  a.reset();
  // Let go without a flush: the next open starts from the storage again.
  EXPECT_FALSE(p->open("x")->has("k"));
}

TEST_F(LocalStoreTest, ARefusedWriteIsReportedAndKeepsThePreviousCopy) {
  auto s = provider()->open("lumesta82vok");
  s->set("lastFrame", 4);
  ASSERT_TRUE(s->flush());
  const std::string before = storage_->entries.at("clockmaker/lumesta82vok");

  storage_->refuseWrites = true;
  s->set("lastFrame", 9);
  EXPECT_FALSE(s->flush());
  EXPECT_EQ(storage_->entries.at("clockmaker/lumesta82vok"), before);
  EXPECT_TRUE(logged("store lumesta82vok: not saved, the previous copy is kept: QuotaExceededError"));
  // The store still holds what the game set, and a later flush can succeed.
  EXPECT_EQ(s->get("lastFrame"), json(9));
  storage_->refuseWrites = false;
  EXPECT_TRUE(s->flush());
  EXPECT_EQ(json::parse(storage_->entries.at("clockmaker/lumesta82vok"))["lastFrame"], 9);
}

TEST_F(LocalStoreTest, TextThatIsNotUtf8StillSaves) {
  auto s = provider()->open("x");
  // The literal is split because a hex escape takes every hex digit that follows, and b is one.
  // The byte 0xff cannot occur in UTF-8, and nlohmann's dump throws on such text by default, so
  // flush has to handle it.
  s->set("bad", std::string("a\xff"
                            "b"));
  EXPECT_TRUE(s->flush());
  // With exceptions turned off, parse returns a discarded value for bad JSON, so this checks that
  // the saved text is still well formed.
  EXPECT_FALSE(json::parse(storage_->entries.at("clockmaker/x"), nullptr, false).is_discarded());
}

TEST_F(LocalStoreTest, ADamagedEntryOpensEmptyAndIsKeptAside) {
  // The first text is cut short; the second parses but is an array, so valid JSON alone is not
  // enough for a store.
  const std::pair<std::string, std::string> cases[] = {
      {"{\"lastFrame\": 4", "not valid JSON"},
      {"[1, 2, 3]", "does not hold a JSON object"},
      {"", "not valid JSON"},
  };
  for (const auto& [text, reason] : cases) {
    SCOPED_TRACE(text);
    log_.clear();
    // Replaces the whole map, which also removes the damaged copy left by the previous case.
    // Otherwise this one would be kept under a numbered name and the checks below would look at
    // the old text.
    storage_->entries = {{"clockmaker/lumesta82vok", text}};
    auto s = provider()->open("lumesta82vok");
    EXPECT_EQ(s->size(), 0u);
    EXPECT_TRUE(logged(reason));
    EXPECT_TRUE(logged("kept as clockmaker/lumesta82vok.damaged"));
    EXPECT_EQ(storage_->entries.at("clockmaker/lumesta82vok.damaged"), text);
    s->set("lastFrame", 5);
    EXPECT_TRUE(s->flush());
    EXPECT_EQ(json::parse(storage_->entries.at("clockmaker/lumesta82vok"))["lastFrame"], 5);
  }
}

// A damaged entry moves aside: the next start finds nothing to report, and a
// later damaged entry does not overwrite an earlier one.
TEST_F(LocalStoreTest, EveryDamagedEntryIsKeptAndReportedOnce) {
  storage_->entries = {{"clockmaker/s", "first"}};
  EXPECT_EQ(provider()->open("s")->size(), 0u);
  EXPECT_FALSE(storage_->entries.count("clockmaker/s"));
  log_.clear();
  EXPECT_EQ(provider()->open("s")->size(), 0u);
  EXPECT_TRUE(log_.empty());
  storage_->entries["clockmaker/s"] = "[\"second\"]";
  provider()->open("s");
  EXPECT_EQ(storage_->entries.at("clockmaker/s.damaged"), "[\"second\"]");
  EXPECT_EQ(storage_->entries.at("clockmaker/s.damaged.2"), "first");
  EXPECT_TRUE(logged("kept as clockmaker/s.damaged"));
}

// Eight damaged saves in a row leave the newest three, newest first, and
// nothing of the older ones.
TEST_F(LocalStoreTest, OnlyTheNewestThreeDamagedEntriesAreKept) {
  for (int n = 1; n <= 8; ++n) {
    storage_->entries["clockmaker/lumesta82vok"] = "damaged " + std::to_string(n);
    EXPECT_EQ(provider()->open("lumesta82vok")->size(), 0u);
  }
  const std::map<std::string, std::string> kept = {{"clockmaker/lumesta82vok.damaged", "damaged 8"},
                                                   {"clockmaker/lumesta82vok.damaged.2", "damaged 7"},
                                                   {"clockmaker/lumesta82vok.damaged.3", "damaged 6"}};
  EXPECT_EQ(storage_->entries, kept);
}

// A copy nesting deeper than a store may is refused unread, however short
// (it would run the game out of stack wherever it is copied); one at the limit loads.
TEST_F(LocalStoreTest, ACopyNestedTooDeeplyIsSetAside) {
  const auto nested = [](std::size_t levels) {
    return "{\"closeArr\":" + std::string(levels - 1, '[') + std::string(levels - 1, ']') + "}";
  };
  storage_->entries = {{"clockmaker/deep", nested(200000)}, {"clockmaker/limit", nested(64)}};
  EXPECT_EQ(provider()->open("deep")->size(), 0u);
  EXPECT_TRUE(logged("nests lists and objects deeper than 64 levels"));
  EXPECT_EQ(storage_->entries.at("clockmaker/deep.damaged"), nested(200000));
  EXPECT_EQ(provider()->open("limit")->size(), 1u);
}

// A start that dies reading an entry leaves its mark; the next start sets the
// entry aside unread, says so in one line, and the start after is a clean one.
TEST_F(LocalStoreTest, AStartThatDiedReadingAnEntryIsNotRepeated) {
  storage_->entries = {{"clockmaker/lumesta82vok", "{\"lastFrame\":7}"},
                       {"clockmaker/lumesta82vok.reading", "1"}};
  EXPECT_EQ(provider()->open("lumesta82vok")->size(), 0u);
  EXPECT_TRUE(logged("the game stopped while reading it at its last start"));
  EXPECT_EQ(storage_->entries.at("clockmaker/lumesta82vok.damaged"), "{\"lastFrame\":7}");
  EXPECT_FALSE(storage_->entries.count("clockmaker/lumesta82vok.reading"));
  log_.clear();
  EXPECT_EQ(provider()->open("lumesta82vok")->size(), 0u);
  EXPECT_TRUE(log_.empty());
}

TEST_F(LocalStoreTest, ADamagedEntryThatCannotBeKeptAsideIsLogged) {
  storage_->entries = {{"clockmaker/x", "nonsense"}};
  // Keeping a copy needs a write. When that is refused the original must stay where it is, since
  // removing it would lose the only copy.
  storage_->refuseWrites = true;
  EXPECT_EQ(provider()->open("x")->size(), 0u);
  EXPECT_TRUE(logged("the old copy could not be kept: QuotaExceededError"));
  EXPECT_EQ(storage_->entries.at("clockmaker/x"), "nonsense");
}

TEST_F(LocalStoreTest, BlockedStorageOpensEmptyAndFlushReportsTheRefusal) {
  // The entry is valid JSON, so the empty store below comes from the refused read and not from
  // damage.
  storage_->entries = {{"clockmaker/x", "{\"k\": 1}"}};
  storage_->refuseReads = true;
  storage_->refuseWrites = true;
  auto s = provider()->open("x");
  EXPECT_EQ(s->size(), 0u);
  EXPECT_TRUE(logged("store x: cannot be read, opened empty: SecurityError"));
  EXPECT_FALSE(storage_->entries.count("clockmaker/x.damaged"));  // nothing was read, nothing set aside
  s->set("k", 2);
  EXPECT_FALSE(s->flush());
}

TEST_F(LocalStoreTest, AMissingEntryIsAnEmptyStoreWithoutComplaint) {
  EXPECT_EQ(provider()->open("lumesta82vok")->size(), 0u);
  EXPECT_TRUE(log_.empty());
}

TEST_F(LocalStoreTest, ClearEmptiesTheStoreAndRemovesTheEntry) {
  auto s = provider()->open("x");
  s->set("k", 1);
  ASSERT_TRUE(s->flush());
  // No flush follows: clear reaches the storage by itself, unlike set.
  s->clear();
  EXPECT_EQ(s->size(), 0u);
  EXPECT_FALSE(storage_->entries.count("clockmaker/x"));
  EXPECT_EQ(provider()->open("x")->size(), 0u);
}

TEST_F(LocalStoreTest, AClearThatCannotRemoveTheEntryIsLogged) {
  auto s = provider()->open("x");
  s->set("k", 1);
  ASSERT_TRUE(s->flush());
  storage_->refuseRemoves = true;
  s->clear();
  EXPECT_EQ(s->size(), 0u);
  EXPECT_TRUE(logged("store x: cannot remove the stored copy: SecurityError"));
  // Reads work again through a new provider and removal is still refused, so the old values can be
  // gone only because the entry was overwritten.
  EXPECT_EQ(provider()->open("x")->size(), 0u);  // the old copy does not come back
}

TEST_F(LocalStoreTest, SettingAsideKeepsTheEntryAndEmptiesTheStore) {
  auto s = provider()->open("x");
  s->set("lastFrame", 6);
  ASSERT_TRUE(s->flush());
  // Uses the same naming as a damaged entry although the content is good, and puts the given
  // reason in the log.
  s->setAside("only a scene was entered");
  EXPECT_EQ(s->size(), 0u);
  EXPECT_FALSE(storage_->entries.count("clockmaker/x"));
  EXPECT_EQ(json::parse(storage_->entries.at("clockmaker/x.damaged")), json({{"lastFrame", 6}}));
  EXPECT_TRUE(logged("only a scene was entered"));
}

// The same names work in every form of the game.
TEST_F(LocalStoreTest, StoreNamesFollowTheFileStoreRule) {
  const std::string cases[] = {"lumesta82vok",
                               "adFreeQIR",
                               "a-b_c",
                               "A",
                               std::string(100, 'x'),
                               "",
                               std::string(101, 'x'),
                               "../x",
                               "a/b",
                               "a.b",
                               "a b",
                               "\xc3\xbc",
                               ".",
                               "x\n"};
  auto p = provider();
  for (const auto& name : cases) {
    SCOPED_TRACE(name);
    const bool valid = native::isValidStoreName(name);
    EXPECT_EQ(LocalStoreProvider::isValidName(name), valid);
    if (valid) {
      EXPECT_NE(p->open(name), nullptr);
      continue;
    }
    log_.clear();
    EXPECT_THROW(p->open(name), std::invalid_argument);
    EXPECT_TRUE(logged("\"" + name + "\" is not allowed"));
  }
  EXPECT_TRUE(storage_->entries.empty());
}

}  // namespace
