// The rate prompt: created once with its nine values, told of each launch;
// the rate buttons open the rating page at once; the answers change nothing.
#include <gtest/gtest.h>

#include "services_fixture.h"

namespace {

using servicestest::Strings;

class RatePromptTest : public servicestest::ServicesFixture {};

TEST_F(RatePromptTest, TheLaunchIsReportedAndTheRateButtonOpensThePageAtOnce) {
  startGame();
  rating().takeCalls();
  platform->device().invoke();
  EXPECT_EQ(rating().takeCalls(), Strings{"launched()"});
  toTitle();
  press("rateBtn");
  EXPECT_EQ(rating().takeCalls(), Strings{"openRatingPage()"});
}

TEST_F(RatePromptTest, TheThreeAnswersAndTheOtherEventsChangeNothing) {
  startGame();
  toFirstScene();
  const nlohmann::json before = game->dump();
  for (const char* e : {"rated", "later", "never", "displayed", "notdisplayed"}) rating().emit({e, "", 0});
  EXPECT_EQ(game->dump(), before);
  for (const char* line :
       {"onDidRate", "onDeclinedToRate", "onWillNeverRate", "onRateDisplayed", "onRateNotDisplayed"})
    EXPECT_TRUE(logged(std::string("[services] ") + line)) << line;
}

TEST_F(RatePromptTest, AnUnsupportedServiceMakesNothingAndTheButtonsDoNothing) {
  startWith([](headless::HeadlessPlatform& p) { p.rating().setSupported(false); });
  EXPECT_EQ(platform->device().invokeListeners(), 0u);
  toTitle();
  press("rateBtn");
  EXPECT_TRUE(rating().calls().empty());
  EXPECT_TRUE(opened().empty());
}

}  // namespace
