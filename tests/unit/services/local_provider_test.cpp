// The local provider of the desktop and the browser: answers after its
// delays, filled or not with the network, a banner strip that takes the
// presses on it, an interstitial and a video that cover the game until closed,
// and the rating prompt under its conditions.
#include <cairo.h>
#include <gtest/gtest.h>

#include "backends/headless/memory_store.h"
#include "backends/headless/scripted_device.h"
#include "backends/native/cairo_canvas.h"
#include "backends/native/disk_assets.h"
#include "backends/native/local_services.h"
#include "runtime/painter.h"

namespace {

using Strings = std::vector<std::string>;
using Kind = rt::PointerEvent::Kind;

// Requests made here get no answer until advance() moves a clock that the tests hold, and each
// answer is written as one line into events. take() hands those lines over and empties the list,
// so a test goes request, advance, compare, then taps the overlay. make() may run again within a
// test to stand for a new launch: the provider is rebuilt, while the stores, the device, the day
// and the recorded events live on in the fixture.
class LocalProvider : public ::testing::Test {
 protected:
  void SetUp() override { make(); }
  void make() {
    // The old provider goes before the new one is built. Assignment alone would construct the new
    // one first, and two would share the stores and the device for a moment.
    local.reset();
    local = std::make_unique<native::LocalServices>(
        assets, stores, device, [this] { ++ratingPages; }, [](const std::string&) {}, [this] { return day; });
    std::string error;
    // A failed load leaves make() before any listener is attached; when that happens in SetUp, the
    // test body does not run.
    ASSERT_TRUE(local->load(&error)) << error;
    local->ads().onEvent(
        [this](const platform::ServiceEvent& e) { events.push_back("ads:" + e.type + " " + e.about); });
    local->video().onEvent([this](const platform::ServiceEvent& e) {
      // The number matters because show() is called with it: the first filled request reports 1,
      // an unfilled one 0.
      events.push_back("video:" + e.type + " " + e.about + " " + std::to_string(e.ad));
    });
    local->rating().onEvent([this](const platform::ServiceEvent& e) { events.push_back("rate:" + e.type); });
  }
  void advance(int ms) {
    // The clock counts microseconds, so 500 ms adds 500000. It is widened before the
    // multiplication, and advanceTo() gets the absolute time, not the step.
    now += std::int64_t{ms} * 1000;
    local->advanceTo(now);
  }
  Strings take() { return std::exchange(events, {}); }
  bool takes(Kind kind, double x, double y) { return local->takesPointer({kind, {x, y}}); }

  native::DiskAssets assets{CLOCKMAKER_ASSET_DIR};
  headless::MemoryStoreProvider stores;
  headless::ScriptedDevice device;
  // Declared after the assets, stores and device it is built from, so it is destroyed before them.
  std::unique_ptr<native::LocalServices> local;
  Strings events;
  std::int64_t now = 0;
  // Read through a lambda at the time of the call, so a changed day counts without building the
  // provider again.
  std::int64_t day = 20000;
  int ratingPages = 0;
};

TEST_F(LocalProvider, TheBannerShowsAtTheBottomAndTakesOnlyThePressesOnIt) {
  local->ads().showBanner(platform::BannerKind::Adaptive);
  // The answer takes 1000 ms: halfway there is no strip yet, and the second half brings it.
  advance(500);
  EXPECT_FALSE(local->bannerShown());
  advance(500);
  EXPECT_TRUE(local->bannerShown());
  EXPECT_EQ(take(), Strings{"ads:received banner"});
  // Where a press began decides who gets its release. Height 460 is on the strip and 200 above it,
  // so the Up at 200 is taken after a Down at 460, and the Up at 460 is not after a Down at 200.
  EXPECT_TRUE(takes(Kind::Down, 400, 460));
  EXPECT_TRUE(takes(Kind::Up, 400, 200));  // the rest of a press that began on it
  EXPECT_FALSE(takes(Kind::Down, 400, 200));
  EXPECT_FALSE(takes(Kind::Up, 400, 460));

  // Drawn over whatever lies beneath: the strip's colour at the bottom edge.
  native::CairoCanvas canvas(800, 480);
  rt::paintStage(*local->overlay(), canvas);
  // Cairo may still hold drawing back; the flush brings it into the image memory before the bytes
  // are read directly.
  cairo_surface_flush(canvas.surface());
  const unsigned char* px = cairo_image_surface_get_data(canvas.surface());
  const int stride = cairo_image_surface_get_stride(canvas.surface());
  // The pixel at x 400, y 470: rows are stride bytes apart, which may be more than the width times
  // 4.
  const unsigned char* at = px + 470 * stride + 400 * 4;  // B, G, R, A
  EXPECT_EQ(at[2], 0x1d);
  EXPECT_EQ(at[1], 0x2b);
  EXPECT_EQ(at[0], 0x3a);

  local->ads().destroyBanner();
  EXPECT_FALSE(local->bannerShown());
  // Destroyed before it arrives: it never shows.
  local->ads().showBanner(platform::BannerKind::Standard);
  local->ads().destroyBanner();
  // Twice the usual delay, so an answer still pending would have come by now.
  advance(2000);
  EXPECT_FALSE(local->bannerShown());
  device.setNetwork(false);
  local->ads().showBanner(platform::BannerKind::Standard);
  advance(1000);
  // The whole list since the last take() is compared, so this also shows that the destroyed
  // request reported nothing.
  EXPECT_EQ(take(), Strings{"ads:failed banner"});
}

TEST_F(LocalProvider, AnInterstitialLoadsThenCoversTheGameUntilItIsClosed) {
  EXPECT_TRUE(local->ads().loadInterstitial("unit"));
  EXPECT_FALSE(local->ads().loadInterstitial("unit"));  // one load at a time
  EXPECT_FALSE(local->ads().interstitialReady());
  advance(1500);
  EXPECT_TRUE(local->ads().interstitialReady());
  EXPECT_EQ(take(), Strings{"ads:received interstitial"});
  local->ads().showInterstitial();
  EXPECT_TRUE(local->interstitialShown());
  // Showing uses the loaded interstitial up; another needs a new load.
  EXPECT_FALSE(local->ads().interstitialReady());
  EXPECT_TRUE(takes(Kind::Down, 100, 100));  // everything goes to it now
  EXPECT_TRUE(takes(Kind::Up, 100, 100));
  EXPECT_TRUE(local->tap("interstitial/close"));
  EXPECT_FALSE(local->interstitialShown());
  EXPECT_EQ(take(), (Strings{"ads:presented interstitial", "ads:dismissed interstitial"}));
  device.setNetwork(false);
  // Without a network the load is still accepted; the failure comes later, as an event after the
  // same delay.
  EXPECT_TRUE(local->ads().loadInterstitial("unit"));
  advance(1500);
  EXPECT_EQ(take(), Strings{"ads:failed interstitial"});
}

TEST_F(LocalProvider, AVideoIsFilledThenPlaysItsCountdownBeforeItCanBeClosed) {
  local->video().configure("app", "zone", true, "0");
  local->video().request("zone");
  advance(2000);
  EXPECT_EQ(take(), Strings{"video:filled zone 1"});
  local->video().show(1);
  EXPECT_TRUE(local->videoShown());
  EXPECT_EQ(take(), Strings{"video:opened zone 1"});
  EXPECT_EQ(local->overlay()->root()->child("video")->child("count")->text(),
            "The advertisement ends in 5 s");
  EXPECT_FALSE(local->tap("video/close"));  // not before the countdown is over
  // Four of the five seconds are gone, so closing is still refused; the next 1000 ms end the
  // countdown and change the text.
  advance(4000);
  EXPECT_FALSE(local->tap("video/close"));
  advance(1000);
  EXPECT_EQ(local->overlay()->root()->child("video")->child("count")->text(),
            "You may close the advertisement");
  EXPECT_TRUE(local->tap("video/close"));
  EXPECT_FALSE(local->videoShown());
  EXPECT_EQ(take(), Strings{"video:closed zone 1"});
  local->video().show(1);  // played once
  EXPECT_FALSE(local->videoShown());

  device.setNetwork(false);
  local->video().request("zone");
  advance(2000);
  EXPECT_EQ(take(), Strings{"video:notfilled zone 0"});
}

TEST_F(LocalProvider, TheRatingPromptAsksOnItsThirdLaunchAndRemembersTheAnswer) {
  // Of the three numbers at the end, the first is the days to wait, none here, and the second the
  // launches, 3.
  platform::RatePromptValues v{"123456",
                               "Rate This App",
                               "If you like this app, please rate it!",
                               "Rate Now",
                               "Ask Me Later",
                               "Don't ask again",
                               0,
                               3,
                               0};
  // Each call builds a new provider, so the launch count and the answer can carry over only
  // through the stores.
  auto launch = [&] {
    make();
    local->rating().create(v);
    local->rating().launched();
  };
  launch();
  launch();
  EXPECT_FALSE(local->promptShown());
  launch();
  EXPECT_TRUE(local->promptShown());
  EXPECT_EQ(local->overlay()->root()->child("rate")->child("later")->child("label")->text(), "Ask Me Later");
  EXPECT_TRUE(local->tap("rate/later"));
  EXPECT_FALSE(local->promptShown());
  // Nothing was taken since the start, so the first two launches are shown to have been silent as
  // well.
  EXPECT_EQ(take(), (Strings{"rate:displayed", "rate:later"}));
  // Later: three more launches; without a network it says so instead.
  launch();
  // The count began again after Later: two launches pass quietly, and the third is due but finds
  // no network.
  launch();
  device.setNetwork(false);
  launch();
  EXPECT_FALSE(local->promptShown());
  EXPECT_EQ(take(), Strings{"rate:notdisplayed"});
  device.setNetwork(true);
  // A prompt that could not be shown stays due: the very next launch shows it, without three more.
  launch();
  EXPECT_TRUE(local->promptShown());
  EXPECT_TRUE(local->tap("rate/rateNow"));
  EXPECT_EQ(ratingPages, 1);
  EXPECT_EQ(take(), (Strings{"rate:displayed", "rate:rated"}));
  // One launch more than the 3 that would bring the prompt back after Later; a rated app is not
  // asked about again.
  for (int i = 0; i < 4; ++i) launch();
  EXPECT_FALSE(local->promptShown());
  // The page opens at once from the rate buttons, whatever the prompt decided.
  local->rating().openRatingPage();
  EXPECT_EQ(ratingPages, 2);
}

// A rating store the game did not write (a day so far back that counting the
// days since would overflow, a count that is no number) is set aside before
// anything is counted, and the prompt starts counting afresh.
TEST_F(LocalProvider, ARatingStoreTheGameDidNotWriteIsSetAsideBeforeItCounts) {
  const nlohmann::json cases[] = {
      {{"firstDay", -9223372036854775807LL}, {"launches", 2}},
      {{"firstDay", 20000}, {"launches", "2"}},
      {{"laterDay", 1e30}},
      {{"done", 1}},
  };
  platform::RatePromptValues v{"123456", "t", "m", "r", "l", "n", 0, 3, 0};
  std::size_t setAside = 0;
  for (const auto& stored : cases) {
    SCOPED_TRACE(stored.dump());
    stores.setDeviceCopy("localRatePrompt", stored);
    make();
    local->rating().create(v);
    local->rating().launched();
    const auto aside = stores.setAsideCopies("localRatePrompt");
    ASSERT_EQ(aside.size(), ++setAside);
    EXPECT_EQ(aside.back(), stored);
    const auto kept = stores.deviceCopy("localRatePrompt");
    ASSERT_TRUE(kept);
    EXPECT_EQ((*kept)["launches"], 1);
    EXPECT_EQ((*kept)["firstDay"], day);
    EXPECT_FALSE(local->promptShown());
  }
}

// Left unanswered (the app closed over it) the prompt comes back every third
// launch, not at every launch from the third on.
TEST_F(LocalProvider, AnUnansweredPromptComesBackAtEveryThirdLaunch) {
  platform::RatePromptValues v{"123456", "t", "m", "r", "l", "n", 0, 3, 0};
  std::string shownAt;
  for (int n = 1; n <= 9; ++n) {
    make();
    local->rating().create(v);
    local->rating().launched();
    if (local->promptShown()) shownAt += std::to_string(n);
  }
  EXPECT_EQ(shownAt, "369");
}

// A tap where the title's Play button lies, beside the card, is not swallowed
// without a sign: it closes the prompt (as "Ask Me Later"); a tap on the card
// itself does nothing.
TEST_F(LocalProvider, ATapOutsideThePromptsCardClosesIt) {
  platform::RatePromptValues v{"123456", "t", "m", "r", "l", "n", 0, 1, 0};
  local->rating().create(v);
  local->rating().launched();
  ASSERT_TRUE(local->promptShown());
  take();
  for (Kind k : {Kind::Down, Kind::Up}) {
    ASSERT_TRUE(takes(k, 240, 235));  // the card, between its buttons
    local->pointer({k, {240, 235}});
  }
  EXPECT_TRUE(local->promptShown());
  for (Kind k : {Kind::Down, Kind::Up}) {
    ASSERT_TRUE(takes(k, 520, 262));  // the left end of the title's Play button
    local->pointer({k, {520, 262}});
  }
  EXPECT_FALSE(local->promptShown());
  EXPECT_EQ(take(), Strings{"rate:later"});
}

TEST_F(LocalProvider, TheFirstNumberIsTheDaysBeforeTheFirstPrompt) {
  platform::RatePromptValues v{"123456", "t", "m", "r", "l", "n", 2, 1, 0};
  auto launch = [&] {
    make();
    local->rating().create(v);
    local->rating().launched();
  };
  // This launch sets the first day, 20000. With 2 days to wait, day 20001 is too early and day
  // 20002 brings the prompt.
  launch();
  ++day;
  launch();
  EXPECT_FALSE(local->promptShown());
  ++day;
  launch();
  EXPECT_TRUE(local->promptShown());
  EXPECT_TRUE(local->tap("rate/never"));
  // Days and launches are both still sufficient on day 20003, so only the answer keeps the prompt
  // away.
  ++day;
  launch();
  EXPECT_FALSE(local->promptShown());
}

}  // namespace
