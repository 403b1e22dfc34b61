// The desktop's opener: each address reaches the opener program as one
// argument of its own, whatever it holds; only web addresses and regular files
// inside the asset folder are handed over.
#ifdef CLOCKMAKER_HAVE_DESKTOP

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "backends/desktop/desktop_device.h"
#include "temp_dir.h"

namespace {

class DesktopOpener : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir / "assets/pages");
    std::ofstream(dir / "assets/pages/privacy.html") << "<!doctype html>";
    std::ofstream(dir / "outside.html") << "<!doctype html>";
    // The opener writes each argument it gets on a line of its own.
    const auto opener = dir / "opener";
    std::ofstream(opener) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '"
                          << (dir / "got").string() << "'\n";
    ::chmod(opener.c_str(), 0755);
    device = std::make_unique<desktop::DesktopDevice>([this](const std::string& l) { log.push_back(l); },
                                                      dir / "assets", opener.string());
  }
  std::vector<std::string> got() {
    device->waitForOpeners();
    std::ifstream in(dir / "got");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
  rendertest::TempDir dir;
  std::unique_ptr<desktop::DesktopDevice> device;
  std::vector<std::string> log;
};

TEST_F(DesktopOpener, AWebAddressIsOneArgumentNoShellReads) {
  const std::string hostile = "https://example.org/a b;touch x$(id)`id`&c=\"q\"|d";
  device->openUrl(hostile);
  EXPECT_EQ(got(), std::vector<std::string>{hostile});
  EXPECT_FALSE(std::filesystem::exists(dir / "x"));
}

TEST_F(DesktopOpener, OnlyWebAddressesAndPagesInsideTheAssetFolderAreHandedOver) {
  for (const char* bad : {"--help", "file:///etc/passwd", "javascript:alert(1)", ""}) device->openUrl(bad);
  for (const char* bad : {"../outside.html", "pages/missing.html", "pages"}) device->openPage(bad);
  EXPECT_TRUE(got().empty());
  EXPECT_EQ(log.size(), 7u);
  device->openPage("pages/privacy.html");
  const auto lines = got();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("file:///", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("/assets/pages/privacy.html"), std::string::npos) << lines[0];
}

}  // namespace

#endif
