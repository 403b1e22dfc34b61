// Inputs kept from the fuzz harnesses and from the damaged files that made these
// checks necessary (tests/data/fuzz/<harness>/), replayed through the harnesses'
// own code: each must load, or be refused with one line saying why, and never
// crash (the sanitizer build catches reads out of bounds and bad casts).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "harnesses.h"
#include "save_harness.h"

namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Harness {
  const char* name;
  fuzzwork::Outcome (*run)(std::string_view);
};

TEST(FuzzCases, EachKeptInputLoadsOrIsRefusedInOneLine) {
  const Harness harnesses[] = {{"art", fuzzwork::art},
                               {"path", fuzzwork::path},
                               {"font", fuzzwork::font},
                               {"save", [](std::string_view in) { return fuzzwork::save(in); }}};
  for (const Harness& h : harnesses) {
    const fs::path dir = fs::path(CLOCKMAKER_TEST_DATA) / "fuzz" / h.name;
    ASSERT_TRUE(fs::is_directory(dir)) << dir;
    for (const auto& entry : fs::directory_iterator(dir)) {
      SCOPED_TRACE(entry.path().string());
      const fuzzwork::Outcome o = h.run(bytesOf(entry.path()));
      EXPECT_TRUE(std::string(h.name) == "save" ? fuzzwork::soundSave(o) : fuzzwork::sound(o)) << o.error;
      // Cases named "refused-..." must be refused, "loads-..." must load; others
      // (a fuzzer's finds) may do either.
      const std::string name = entry.path().filename().string();
      if (name.rfind("refused-", 0) == 0) {
        EXPECT_FALSE(o.loaded);
      } else if (name.rfind("loads-", 0) == 0) {
        EXPECT_TRUE(o.loaded) << o.error;
      }
    }
  }
}

}  // namespace

// The real saves the save fuzzer starts from (written by the play scripts):
// each loads, and written again it loads to the same fields.
TEST(FuzzCases, EveryRealSaveLoadsAndIsWrittenAgainUnchanged) {
  const fs::path dir = fs::path(CLOCKMAKER_TEST_DATA) / ".." / ".." / "fuzz" / "saves";
  ASSERT_TRUE(fs::is_directory(dir)) << dir;
  int saves = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    SCOPED_TRACE(entry.path().string());
    const fuzzwork::Outcome o = fuzzwork::save(bytesOf(entry.path()));
    EXPECT_TRUE(o.loaded) << o.error;
    EXPECT_EQ(o.error, "");
    ++saves;
  }
  EXPECT_GE(saves, 10);
}
