// Inputs kept for the settings harness (tests/data/fuzz/settings/), replayed
// through its own code: each reads with only addresses the game may open, or is
// refused with one line; "refused-..." must be refused, "loads-..." must read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "settings_harness.h"

namespace {

namespace fs = std::filesystem;

TEST(SettingsFuzzCases, EachKeptInputReadsOrIsRefusedInOneLine) {
  const fs::path dir = fs::path(CLOCKMAKER_TEST_DATA) / "fuzz" / "settings";
  ASSERT_TRUE(fs::is_directory(dir)) << dir;
  for (const auto& entry : fs::directory_iterator(dir)) {
    SCOPED_TRACE(entry.path().string());
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_TRUE(fuzzwork::settingsSound(bytes));
    std::string error;
    const bool read = context::parseSettings(bytes, &error).has_value();
    const std::string name = entry.path().filename().string();
    if (name.rfind("refused-", 0) == 0) {
      EXPECT_FALSE(read);
    } else if (name.rfind("loads-", 0) == 0) {
      EXPECT_TRUE(read) << error;
    }
  }
}

}  // namespace
