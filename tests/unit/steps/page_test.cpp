// The walkthrough page and the play script of the whole game against the steps:
// the page holds every step's how-line in an order the proof accepts, its tea
// trolley sentences are the game's own moves, and the play script, run line by
// line, does every step in such an order, each picture's step in the picture's
// block.
#include "game/steps/page.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_host.h"
#include "driver/driver.h"
#include "game/puzzles/catalogue.h"
#include "game/steps/nudge.h"
#include "game/steps/proof.h"

namespace {

const char* const kTemplate = CLOCKMAKER_DOCS_DIR "/../tools/walkthrough_page.in.html";
const char* const kPlaythrough = CLOCKMAKER_TEST_DATA "/../scripts/playthrough.drv";

std::string readFile(const char* path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string page() {
  std::string error;
  const std::string p = steps::walkthroughPage(steps::model(), readFile(kTemplate), &error);
  EXPECT_FALSE(p.empty()) << error;
  return p;
}

TEST(WalkthroughPage, HoldsEveryStepInAnOrderTheProofAccepts) {
  const std::string p = page();
  const steps::Model& m = steps::model();
  std::vector<int> order;
  const std::regex item(R"re(<li id="step-(\d+)">([^<]*)</li>)re");
  for (auto it = std::sregex_iterator(p.begin(), p.end(), item); it != std::sregex_iterator(); ++it) {
    const int step = std::stoi((*it)[1]) - 1;
    ASSERT_LT(step, static_cast<int>(m.steps.size()));
    order.push_back(step);
    std::string how(m.steps[static_cast<std::size_t>(step)].row.how);
    // The page escapes what HTML would read otherwise.
    for (std::size_t at = 0; (at = how.find('&', at)) != std::string::npos; at += 5)
      how.replace(at, 1, "&amp;");
    EXPECT_EQ((*it)[2], how);
  }
  EXPECT_EQ(order.size(), m.steps.size());
  EXPECT_EQ(steps::replay(m, order), "");
  // The replay itself refuses an order the game does not allow: the umbrella
  // used before it is taken.
  std::vector<int> wrong = order;
  std::swap(wrong[3], wrong[4]);
  EXPECT_NE(steps::replay(m, wrong).find("needs item 29"), std::string::npos) << steps::replay(m, wrong);
  // Every picture of the page, once.
  std::size_t pictures = 0;
  for (const steps::Step& s : m.steps)
    if (s.row.picture) {
      ++pictures;
      EXPECT_NE(p.find("walkthrough/" + std::string(s.row.picture->name) + ".png\" data-step=\"" +
                       std::to_string(s.row.picture->shot) + "\""),
                std::string::npos)
          << s.row.picture->name;
    }
  EXPECT_EQ(pictures, 25U);
  std::string error;
  EXPECT_TRUE(steps::walkthroughPage(m, "<html></html>", &error).empty());
  EXPECT_NE(error.find("mark"), std::string::npos);
}

// The trolley's how-line read as moves: a cup place (1 top, 2 right, 3 bottom,
// 4 left) and a carrier (1 = A, at the top at the start; 2 = B), or a turn (0, 0).
struct Move {
  int place, carrier;
  bool fromCarrier;  // the line says the cup comes from the carrier
  bool operator==(const Move&) const = default;
};

int placeOf(const std::string& side) {
  static const char* const kSides[] = {"top", "right", "bottom", "left"};
  for (int i = 0; i < 4; ++i)
    if (side == kSides[i]) return i + 1;
  ADD_FAILURE() << "no side " << side;
  return 0;
}

TEST(WalkthroughPage, TheTrolleySaysAQuarterTurnAndTheGamesMoves) {
  const steps::StepRow* trolley = nullptr;
  for (const steps::Step& s : steps::model().steps)
    if (s.row.kind == steps::Kind::Solve && s.row.source == "Symbol156copy_806") trolley = &s.row;
  ASSERT_NE(trolley, nullptr);
  const std::string how(trolley->how);
  EXPECT_NE(how.find("red button"), std::string::npos);
  EXPECT_NE(how.find("a quarter turn"), std::string::npos);
  EXPECT_EQ(how.find("half"), std::string::npos);
  EXPECT_EQ(how.find("brass button"), std::string::npos);

  std::vector<Move> said;
  const std::string moves = how.substr(how.find(" B: ") + 4);
  const std::regex part(
      R"re((?:(top|right|bottom|left) cup onto (A|B))|(?:(A|B)'s cup onto the empty (top|right|bottom|left) place)|(turn))re");
  for (auto it = std::sregex_iterator(moves.begin(), moves.end(), part); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    if (m[5].matched)
      said.push_back({0, 0, false});
    else if (m[1].matched)
      said.push_back({placeOf(m[1]), m[2] == "A" ? 1 : 2, false});
    else
      said.push_back({placeOf(m[4]), m[3] == "A" ? 1 : 2, true});
  }
  ASSERT_EQ(said.size(), 15U);  // eight moves, seven turns

  // The rules of the trolley: cup n on place n at the start, the carriers empty,
  // A facing the top and B the bottom; a turn moves each carrier a quarter
  // clockwise; a cup crosses between a place and the carrier facing it, to
  // whichever of the two is empty.
  int places[5] = {0, 1, 2, 3, 4}, carriers[3] = {0, 0, 0}, facing[3] = {0, 1, 3};
  for (const Move& mv : said) {
    if (mv.place == 0) {
      for (int c = 1; c <= 2; ++c) facing[c] = facing[c] % 4 + 1;
      continue;
    }
    SCOPED_TRACE("place " + std::to_string(mv.place) + ", carrier " + std::to_string(mv.carrier));
    EXPECT_EQ(facing[mv.carrier], mv.place);
    int& place = places[mv.place];
    int& carrier = carriers[mv.carrier];
    ASSERT_TRUE((place == 0) != (carrier == 0));
    EXPECT_EQ(mv.fromCarrier, place == 0);  // the line says which way the cup goes
    std::swap(place, carrier);
  }
  const puzzles::PuzzleRow* row = puzzles::puzzleRow(8);
  ASSERT_NE(row, nullptr);
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(places[n], row->faces[static_cast<std::size_t>(n - 1)]);

  // And the play script of the whole game, which solves the trolley in the
  // game, taps the same places, carriers and turns in the same order.
  std::vector<Move> tapped;
  const std::string script = readFile(kPlaythrough);
  const std::regex tap(R"re(tap puz8/(?:m([1-4])\n(?:wait \d+\n)?tap puz8/rot/m([12])|(but1)))re");
  for (auto it = std::sregex_iterator(script.begin(), script.end(), tap); it != std::sregex_iterator();
       ++it) {
    const std::smatch& m = *it;
    if (m[3].matched)
      tapped.push_back({0, 0, false});
    else
      tapped.push_back({std::stoi(m[1]), std::stoi(m[2]), false});
  }
  ASSERT_EQ(tapped.size(), said.size());
  for (std::size_t i = 0; i < said.size(); ++i) {
    EXPECT_EQ(tapped[i].place, said[i].place) << "move " << i + 1;
    EXPECT_EQ(tapped[i].carrier, said[i].carrier) << "move " << i + 1;
  }
}

// The numbers of a step comment of the play script: "# 7-10: ...", "# 2, 3: ...".
std::vector<int> blockNumbers(const std::string& line) {
  static const std::regex comment(R"re(^#\s*(\d+(?:\s*[-,]\s*\d+)*)\s*(?::|$))re");
  std::smatch m;
  if (!std::regex_search(line, m, comment)) return {};
  std::vector<int> out;
  const std::string nums = m[1];
  const std::regex part(R"re((\d+)(?:\s*-\s*(\d+))?)re");
  for (auto it = std::sregex_iterator(nums.begin(), nums.end(), part); it != std::sregex_iterator(); ++it) {
    const int a = std::stoi((*it)[1]);
    const int b = (*it)[2].matched ? std::stoi((*it)[2]) : a;
    for (int n = a; n <= b; ++n) out.push_back(n);
  }
  return out;
}

TEST(Playthrough, DoesEveryStepInAnOrderTheProofAcceptsEachPictureInItsBlock) {
  std::ifstream file(kPlaythrough);
  ASSERT_TRUE(file) << kPlaythrough;
  std::string error;
  auto host = app::HeadlessHost::create(CLOCKMAKER_ASSET_DIR, std::nullopt, &error);
  ASSERT_TRUE(host) << error;
  const steps::Model& m = steps::model();
  const steps::GameView view(m, host->game().myVar());
  std::vector<bool> done(m.steps.size(), false);
  std::vector<int> order;
  std::vector<std::vector<int>> blockOf(m.steps.size());
  std::vector<int> block;
  int lineNo = 0;
  for (std::string line; std::getline(file, line);) {
    ++lineNo;
    if (const auto nums = blockNumbers(line); !nums.empty()) block = nums;
    std::istringstream in(line);
    std::ostringstream out, err;
    ASSERT_EQ(driver::runScript(in, "playthrough", *host, out, err), 0) << lineNo << ": " << err.str();
    for (std::size_t i = 0; i < m.steps.size(); ++i)
      if (!done[i] && view.done(static_cast<int>(i))) {
        done[i] = true;
        order.push_back(static_cast<int>(i));
        blockOf[i] = block;
      }
  }
  EXPECT_EQ(order.size(), m.steps.size());
  EXPECT_EQ(steps::replay(m, order), "");
  for (std::size_t i = 0; i < m.steps.size(); ++i) {
    const auto& pic = m.steps[i].row.picture;
    if (!pic) continue;
    SCOPED_TRACE(std::string(pic->name));
    const std::vector<int>& b = blockOf[i];
    ASSERT_FALSE(b.empty());
    if (pic->before)
      EXPECT_GT(b.front(), pic->shot);
    else
      EXPECT_NE(std::find(b.begin(), b.end(), pic->shot), b.end())
          << "the step is done in block " << b.front();
  }
}

}  // namespace
