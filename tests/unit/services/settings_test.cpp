// The settings file: the shipped one, a table of bad ones (each stopped with
// one line naming the key), and the addresses the game agrees to open.
#include "game/context/settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

#include "game/game.h"

namespace {

// Settings are tested at three depths: parseSettings() on a whole text, addressKind() on a single
// address, and loadSettings() on an asset source, which also needs the named pages to be there.
// The bad texts are mostly made from the shipped file by with(), which changes one key, so a
// refusal can be put down to that key. Files plays the asset folder from a map, which lets a test
// add one file at a time and watch the error change.
std::string shipped() {
  std::ifstream in(std::string(CLOCKMAKER_ASSET_DIR) + "/settings.json", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shipped file with one key set to `value` (JSON text), or left out when `value` is empty.
std::string with(const std::string& key, const std::string& value) {
  // If the shipped file could not be opened, shipped() gives an empty text and this parse throws.
  nlohmann::json j = nlohmann::json::parse(shipped());
  if (value.empty()) {
    j.erase(key);
  } else {
    // The value is parsed as JSON, so 42 becomes a number and a text must bring its own quotes. A
    // key the file does not have is added, which is how the unknown setting walkthroughUrl gets
    // in.
    j[key] = nlohmann::json::parse(value);
  }
  return j.dump();
}

TEST(Settings, TheShippedFileGivesNoAdsAndTheShippedPages) {
  std::string error;
  const auto s = context::parseSettings(shipped(), &error);
  // Stops here on failure, since the lines below read through the result.
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->ads, context::Provider::Unsupported);
  EXPECT_EQ(s->videoAds, context::Provider::Unsupported);
  EXPECT_EQ(s->ratingAppId, "123456");
  EXPECT_EQ(s->walkthroughAddress, "pages/walkthrough.html");
  EXPECT_EQ(s->privacyAddress, "pages/privacy.html");
}

TEST(Settings, ABadFileIsStoppedWithOneLineNamingTheKey) {
  struct Case {
    std::string text;
    std::string expected;  // a part of the one line
  };
  // Each entry has one fault: no JSON, no object, a key left out, a refused address, a wrong type,
  // a bad length, an unknown provider or an unknown key.
  const Case cases[] = {
      {"", "is not valid JSON"},
      {"[1, 2]", "must hold one object"},
      {with("walkthroughAddress", ""), "\"walkthroughAddress\" is missing"},
      {with("videoZoneId", ""), "\"videoZoneId\" is missing"},
      {with("adsProvider", ""), "\"adsProvider\" is missing"},
      {with("privacyAddress", "\"javascript:alert(1)\""),
       "\"privacyAddress\" is not an address the game opens"},
      {with("walkthroughAddress", "\"file:///etc/passwd\""), "\"walkthroughAddress\" is not an address"},
      {with("ratingPageAddress", "\"pages/../../secret.html\""), "\"ratingPageAddress\" is not an address"},
      {with("ratingPageAddress", "\"https://\""), "\"ratingPageAddress\" is not an address"},
      {with("ratingPageAddress", "\"https://user@evil.example/\""),
       "\"ratingPageAddress\" is not an address"},
      {with("privacyAddress", "\"https://example.org/a b\""), "\"privacyAddress\" is not an address"},
      {with("bannerUnitId", "42"), "\"bannerUnitId\" must be a text"},
      {with("ratingAppId", "\"\""), "\"ratingAppId\" must be 1 to 200"},
      {with("videoAdsProvider", "true"), "\"videoAdsProvider\" must be \"unsupported\" or \"local\""},
      {with("ratingProvider", "\"remote\""), "\"ratingProvider\" must be"},
      {with("walkthroughUrl", "\"https://example.org\""), "\"walkthroughUrl\" is not a setting"},
  };
  for (const Case& c : cases) {
    // New for each case, so a message left by an earlier one cannot satisfy the checks.
    std::string error;
    EXPECT_FALSE(context::parseSettings(c.text, &error)) << c.expected;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix.
    EXPECT_EQ(error.rfind("settings.json: ", 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

TEST(Settings, OnlyWebAddressesAndShippedPagesAreOpened) {
  using K = context::AddressKind;
  // The scheme may be in capitals but needs its two slashes, so https:example.org is refused. A
  // shipped page lies directly in pages/ and has a name before .html; a subfolder or a leading
  // slash rules it out.
  const std::map<std::string, std::optional<K>> cases = {
      {"https://example.org/walkthrough", K::Web},
      {"HTTP://example.org", K::Web},
      {"pages/walkthrough.html", K::ShippedPage},
      {"pages/sub/page.html", std::nullopt},
      {"pages/.html", std::nullopt},
      {"/pages/privacy.html", std::nullopt},
      {"javascript:alert(1)", std::nullopt},
      {"file:///etc/passwd", std::nullopt},
      {"data:text/html,hi", std::nullopt},
      {"ftp://example.org", std::nullopt},
      {"https:example.org", std::nullopt},
      {"https://exa mple.org", std::nullopt},
      {"https://example.org/\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [address, kind] : cases) EXPECT_EQ(context::addressKind(address), kind) << address;
}

// The settings as the game loads them from an asset folder.
class Files : public platform::AssetSource {
 public:
  // Path to content; a path not in the map is a missing file.
  std::map<std::string, std::string> files;
  std::optional<std::string> read(const std::string& path, std::string* why) override {
    const auto it = files.find(path);
    if (it != files.end()) return it->second;
    // The caller may pass null when it does not want the reason.
    if (why) *why = "file is missing";
    return std::nullopt;
  }
  std::string describe(const std::string& path) const override { return path + " in the test folder"; }
};

TEST(Settings, AMissingFileOrAMissingShippedPageStopsTheGame) {
  Files assets;
  std::string error;
  // With an empty folder the first read fails, and the error joins describe() and the reason from
  // read() with a colon.
  EXPECT_FALSE(game::loadSettings(assets, &error));
  EXPECT_EQ(error, "settings.json in the test folder: file is missing");

  assets.files["settings.json"] = shipped();
  assets.files["pages/walkthrough.html"] = "<!doctype html>";
  assets.files["pages/rate.html"] = "<!doctype html>";
  // The settings themselves are good now and two pages exist; the missing third alone stops the
  // load, and the error names both the page and where it was looked for.
  EXPECT_FALSE(game::loadSettings(assets, &error));
  EXPECT_EQ(
      error,
      "settings.json: names the page pages/privacy.html, but pages/privacy.html in the test folder: file is "
      "missing");
  // The last missing page is enough to turn the same call into a success.
  assets.files["pages/privacy.html"] = "<!doctype html>";
  EXPECT_TRUE(game::loadSettings(assets, &error)) << error;
}

}  // namespace
