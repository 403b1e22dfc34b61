// The asset folder: reading files by relative path, refusing paths that leave the folder.
#include "backends/native/disk_assets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "render/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class DiskAssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(base_ / "root" / "art");
    write(base_ / "root" / "art" / "a.json", "{\"x\": 1}");
    write(base_ / "root" / "bin.dat", std::string("a\0b\xff", 4));
    write(base_ / "secret.txt", "outside");
  }
  static void write(const fs::path& p, const std::string& data) {
    std::ofstream(p, std::ios::binary) << data;
  }
  rendertest::TempDir tmp_;
  const fs::path& base_ = tmp_.path();
};

TEST_F(DiskAssetsTest, ReadsFilesUnderTheRoot) {
  native::DiskAssets assets(base_ / "root");
  EXPECT_EQ(assets.read("art/a.json"), "{\"x\": 1}");
  EXPECT_EQ(assets.read("./art/a.json"), "{\"x\": 1}");
  EXPECT_EQ(assets.read("bin.dat"), std::string("a\0b\xff", 4));  // bytes as they are
}

TEST_F(DiskAssetsTest, MissingFilesAndFoldersGiveNothing) {
  native::DiskAssets assets(base_ / "root");
  EXPECT_EQ(assets.read("art/missing.json"), std::nullopt);
  EXPECT_EQ(assets.read("art"), std::nullopt);
  EXPECT_EQ(native::DiskAssets(base_ / "nowhere").read("art/a.json"), std::nullopt);
}

TEST_F(DiskAssetsTest, PathsLeavingTheRootAreRefused) {
  native::DiskAssets assets(base_ / "root");
  const std::string absolute = (base_ / "secret.txt").string();
  ASSERT_TRUE(fs::exists(absolute));
  for (const std::string& p : {std::string("../secret.txt"), std::string("art/../../secret.txt"), absolute}) {
    SCOPED_TRACE(p);
    EXPECT_EQ(assets.read(p), std::nullopt);
  }
}

TEST(DiskAssetsPaths, SafeRelativePaths) {
  const std::pair<const char*, bool> cases[] = {
      {"art/shell.json", true},
      {"fonts/DejaVuSans.ttf", true},
      {"a", true},
      {"./a", true},
      {"a..b/c", true},
      {"..a/b", true},
      {"a/b..", true},
      {"", false},
      {"/etc/passwd", false},
      {"..", false},
      {"../x", false},
      {"a/../b", false},
      {"a/..", false},
      {"a/b/../../..", false},
      {"..\\x", false},
      {"C:\\x", false},
  };
  for (const auto& [path, safe] : cases)
    EXPECT_EQ(native::DiskAssets::isSafeRelativePath(path), safe) << path;
  EXPECT_FALSE(native::DiskAssets::isSafeRelativePath(std::string("a\0/../b", 7)));
}

TEST(DiskAssetsPaths, DescribeNamesTheFileAndTheRoot) {
  native::DiskAssets assets("/opt/clockmaker/assets");
  EXPECT_EQ(assets.describe("art/shell.json"), "art/shell.json in /opt/clockmaker/assets");
  EXPECT_EQ(assets.describe(""), "/opt/clockmaker/assets");
}

}  // namespace
