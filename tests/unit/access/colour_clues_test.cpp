// The colour clues survive colour blindness: every pair of colours a clue and
// its puzzle must match is far enough apart for protanopes, deuteranopes and
// tritanopes, or told apart by a sign drawn with the colour on both sides.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iomanip>
#include <iostream>
#include <nlohmann/json.hpp>

#include "access/colour_check.h"
#include "backends/native/disk_assets.h"
#include "runtime/art/loader.h"
#include "support/shipped_art.h"

namespace colours {
namespace {

// The music chest: its eight dots (puzzle 5, shown while the stove burns)
// against the garden's flowers (2 red, 3 orange, 4 yellow) and the quilt's
// patches (green 5, blue 6, purple 7). The dots are read below their signs.
Spot dot(int k, double x) {
  static const char* const signs[] = {"hint/sign1", "hint/sign2", "hint/sign3", "hint/sign4",
                                      "hint/sign5", "hint/sign6", "hint/sign7", "hint/sign8"};
  return {"Symbol90_661", 2, 445, 314, "hint", "hint", x - 3, -34.8, signs[k - 1]};
}
Spot garden(double x, double y, const char* sign) {
  return {"Clue_Pic34", 1, 445, 240, "", "", x, y, sign};
}
Spot quilt(double x, double y, const char* sign) {
  return {"Clue_Pic7", 1, 445, 240, "", "", x, y, sign};
}

ColourClue musicChest() {
  return {"music chest",
          {
              {"red", dot(1, -211), garden(-204, 6, "sign_red")},
              {"orange", dot(2, -151), garden(-92, 0, "sign_orange")},
              {"yellow", dot(3, -91), garden(68, -3, "sign_yellow")},
              {"green", dot(4, -31), quilt(-210, 35, "sign_green")},
              {"green", dot(5, 29), quilt(-210, 35, "sign_green")},
              {"yellow", dot(6, 89), garden(68, -3, "sign_yellow")},
              {"blue", dot(7, 149), quilt(-60, 38, "sign_blue")},
              {"purple", dot(8, 209), quilt(100, 38, "sign_purple")},
          }};
}

// The hall-stand cabinet (puzzle 4): four gems above the dials against the
// four scarves in the coat closet; the gems are read beside their cuts, the
// scarves between their stripes.
Spot gem(int k, double x) {
  static const char* const signs[] = {"hint/sign1", "hint/sign2", "hint/sign3", "hint/sign4"};
  return {"Symbol125_588", 2, 430, 180, "hint", "hint", x + 9, -50, signs[k - 1]};
}
Spot scarf(double x, double y, const char* sign) {
  return {"Clue_Pic3", 1, 445, 240, "", "", x, y, sign};
}

ColourClue hallStand() {
  return {"hall-stand cabinet",
          {
              {"green", gem(1, -108), scarf(60, -25, "sign_green")},
              {"yellow", gem(2, -36), scarf(180, -8, "sign_yellow")},
              {"red", gem(3, 36), scarf(-180, -60, "sign_red")},
              {"blue", gem(4, 108), scarf(-60, -32, "sign_blue")},
          }};
}

// The string-art board's sketch: the green start ring and the red end ring,
// in the sketch's key and on its grid (read on the east side of each ring).
Spot sketch(double x, double y, const char* sign) {
  return {"Clue_Pic4", 1, 445, 240, "", "Clue_Sketch4", x, y, sign};
}

ColourClue stringArtSketch() {
  return {
      "string-art sketch",
      {
          {"green", sketch(152, -50, "Clue_Sketch4/key_start"), sketch(-8, -42, "Clue_Sketch4/sign_start")},
          {"red", sketch(152, 10, "Clue_Sketch4/key_end"), sketch(-176, -126, "Clue_Sketch4/sign_end")},
      }};
}

// The tool cabinet (puzzle 12): its red and blue buttons against the red and
// blue stars seen through the telescope.
Spot button(const char* which, const char* sign) {
  return {"Symbol130_714", 2, 445, 240, "", which, -12, 8, sign};
}
Spot star(double x, const char* sign) {
  return {"Clue_Pic5", 1, 445, 240, "", "", x, 1, sign};
}

ColourClue toolCabinet() {
  return {"tool cabinet",
          {
              {"red", button("d1", "d1/sign"), star(-126, "star1")},
              {"red", button("d1", "d1/sign"), star(-84, "star2")},
              {"blue", button("d2", "d2/sign"), star(-42, "star3")},
              {"blue", button("d2", "d2/sign"), star(126, "star7")},
          }};
}

std::vector<ColourClue> colourClues() {
  return {hallStand(), musicChest(), stringArtSketch(), toolCabinet()};
}

std::string hex(Rgb c) {
  char s[8];
  std::snprintf(s, sizeof s, "#%02x%02x%02x", static_cast<unsigned>(std::lround(c.r)),
                static_cast<unsigned>(std::lround(c.g)), static_cast<unsigned>(std::lround(c.b)));
  return s;
}

void print(const std::vector<PairResult>& pairs) {
  for (const PairResult& p : pairs)
    std::cout << "  " << p.clue << ": " << p.first << " " << hex(p.firstPuzzle) << "/" << hex(p.firstClue)
              << ", " << p.second << " " << hex(p.secondPuzzle) << "/" << hex(p.secondClue) << "\n";
  for (const PairResult& p : pairs)
    std::cout << "  " << p.clue << ": " << std::setw(7) << p.first << " / " << std::setw(7) << p.second
              << "  dE " << std::fixed << std::setprecision(1) << std::setw(5) << p.deltaE << " (" << p.worst
              << ")  signs " << (p.firstSign.empty() ? "-" : p.firstSign) << " / "
              << (p.secondSign.empty() ? "-" : p.secondSign) << (p.ok ? "" : "  FAILS") << "\n";
}

TEST(ColourVision, DeltaE2000MatchesPublishedPairs) {
  // Reference pairs published with the CIEDE2000 formula's test data.
  struct Case {
    Lab a, b;
    double dE;
  };
  const Case cases[] = {
      {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
      {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
      {{50, 2.5, 0}, {50, 3.1736, 0.5854}, 1.0},
      {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
      {{50, 0, 0}, {50, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(deltaE2000(c.a, c.b), c.dE, 1e-4);
    EXPECT_NEAR(deltaE2000(c.b, c.a), c.dE, 1e-4) << "the difference is symmetric";
  }
}

TEST(ColourVision, SimulationsLoseWhatEachDeficiencyLoses) {
  const Rgb red{220, 40, 30}, green{70, 160, 60}, blue{40, 80, 220}, yellow{240, 210, 60};
  const auto& d = deficiencies();
  // Red and green stand far apart for full colour vision and close for the
  // red-green deficiencies; tritanopia keeps them apart and loses blue/green.
  EXPECT_GT(deltaE2000(labOf(red), labOf(green)), 40);
  EXPECT_LT(deltaE2000(simulated(red, d[1].m), simulated(green, d[1].m)), 25);
  EXPECT_GT(deltaE2000(simulated(red, d[2].m), simulated(green, d[2].m)), 25);
  EXPECT_GT(deltaE2000(simulated(blue, d[0].m), simulated(yellow, d[0].m)), 40);
  // Grey stays grey: every matrix keeps white and black.
  for (const Deficiency& def : d) {
    EXPECT_NEAR(simulated({255, 255, 255}, def.m).L, 100, 0.5) << def.name;
    EXPECT_NEAR(simulated({0, 0, 0}, def.m).L, 0, 0.5) << def.name;
  }
}

TEST(ColourClues, EveryPairIsFarApartOrSigned) {
  ColourCheck check(testgame::shippedArt());
  for (const ColourClue& clue : colourClues()) {
    const std::vector<PairResult> pairs = check.check(clue);
    ASSERT_FALSE(pairs.empty()) << clue.name;
    print(pairs);
    for (const PairResult& p : pairs) EXPECT_TRUE(p.ok) << p.why;
  }
}

TEST(ColourClues, AColourCarriesOneSignOnBothSides) {
  ColourCheck check(testgame::shippedArt());
  for (const ColourClue& clue : colourClues()) {
    std::map<std::string, std::string> signOf;
    for (const ClueColour& c : clue.colours) {
      std::string why;
      const std::string a = check.signAt(c.puzzle, &why), b = check.signAt(c.clue, &why);
      EXPECT_FALSE(a.empty()) << clue.name << ": the puzzle's " << c.colour << " has no sign at "
                              << c.puzzle.sign << " " << why;
      EXPECT_EQ(a, b) << clue.name << ": " << c.colour
                      << " carries different signs on the puzzle and the clue";
      const auto [it, fresh] = signOf.emplace(c.colour, a);
      EXPECT_EQ(it->second, a) << clue.name << ": two " << c.colour << " places carry different signs";
    }
  }
}

// Assets read from the build's folder, with some files given instead.
class PatchedAssets : public platform::AssetSource {
 public:
  std::map<std::string, std::string> patched;
  std::optional<std::string> read(const std::string& path, std::string* why = nullptr) override {
    if (auto it = patched.find(path); it != patched.end()) return it->second;
    return disk_.read(path, why);
  }
  std::string describe(const std::string& path) const override { return disk_.describe(path); }

 private:
  native::DiskAssets disk_{CLOCKMAKER_ASSET_DIR};
};

TEST(ColourClues, TwoDotsRecolouredRedAndGreenWithoutTheirSignsAreCaught) {
  PatchedAssets assets;
  auto text = assets.read("art/puzzles.json");
  ASSERT_TRUE(text);
  nlohmann::json art = nlohmann::json::parse(*text);
  nlohmann::json& dots = art["classes"]["ChestHintDots"];
  ASSERT_TRUE(dots.is_object());
  // The second dot (orange) painted the green of the fourth; both signs gone.
  dots["shapes"][1]["fill"] = dots["shapes"][3]["fill"];
  nlohmann::json kept = nlohmann::json::array();
  for (const auto& ch : dots["children"])
    if (ch["name"] != "sign1" && ch["name"] != "sign2") kept.push_back(ch);
  dots["children"] = kept;
  assets.patched["art/puzzles.json"] = art.dump();
  std::string error;
  auto lib = rt::loadArtLibrary(assets, &error);
  ASSERT_TRUE(lib) << error;

  ColourCheck check(*lib);
  const std::vector<PairResult> pairs = check.check(musicChest());
  print(pairs);
  bool caught = false;
  for (const PairResult& p : pairs) {
    if (p.ok) continue;
    caught = caught || (p.first == "red" && p.second == "orange");
    // Only pairs with one of the two planted dots fail.
    EXPECT_TRUE(p.first == "red" || p.first == "orange" || p.second == "red" || p.second == "orange")
        << p.why;
  }
  EXPECT_TRUE(caught) << "the dots painted red and green without signs pass";
}

}  // namespace
}  // namespace colours
