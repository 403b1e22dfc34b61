// The headless facilities: recording audio and services, the scripted device,
// in-memory stores and screenshots of the stage.
#include "backends/headless/headless_platform.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "render/temp_dir.h"
#include "runtime/runtime.h"

namespace {

using headless::HeadlessPlatform;

// The facilities struct points at the very objects the accessors return, so what a test scripts or
// reads through hp is what code holding p works with. The last checks show the defaults when no
// options are given: stores in memory, "x86", network on, services supported.
TEST(HeadlessPlatform, ProvidesEveryFacility) {
  HeadlessPlatform hp("/nowhere");
  const platform::Platform p = hp.facilities();
  EXPECT_EQ(p.assets, &hp.assets());
  EXPECT_EQ(p.audio, &hp.audio());
  EXPECT_EQ(p.stores, &hp.stores());
  EXPECT_EQ(p.device, &hp.device());
  EXPECT_EQ(p.ads, &hp.ads());
  EXPECT_EQ(p.videoAds, &hp.videoAds());
  EXPECT_EQ(p.rating, &hp.rating());
  EXPECT_NE(hp.memoryStores(), nullptr);
  EXPECT_EQ(p.device->cpuArchitecture(), "x86");
  EXPECT_TRUE(p.device->networkActive());
  EXPECT_TRUE(p.ads->supported());
}

TEST(HeadlessPlatform, OptionsChooseFileStoresAndDeviceDetails) {
  rendertest::TempDir tmp;
  std::vector<std::string> log;
  headless::HeadlessOptions o;
  // Naming a store directory goes with file stores, and memoryStores() is then null, so code that
  // uses it must check first.
  o.storeDir = tmp.path();
  // The lambda keeps a reference to the vector, which is declared before hp and so outlives it.
  o.log = [&](const std::string& l) { log.push_back(l); };
  o.cpuArchitecture = "ARM";
  o.networkActive = false;
  // One flag covers ads, video ads and rating alike.
  o.servicesSupported = false;
  HeadlessPlatform hp("/nowhere", o);
  EXPECT_EQ(hp.memoryStores(), nullptr);
  EXPECT_EQ(hp.device().cpuArchitecture(), "ARM");
  EXPECT_FALSE(hp.device().networkActive());
  EXPECT_FALSE(hp.ads().supported());
  EXPECT_FALSE(hp.videoAds().supported());
  EXPECT_FALSE(hp.rating().supported());
  auto store = hp.stores().open("adFreeQIR");
  store->set("adFree", true);
  EXPECT_TRUE(store->flush());
  EXPECT_TRUE(std::filesystem::exists(tmp / "adFreeQIR.json"));
  // The unnamed stream closes at the end of this statement, so the file is complete on disk before
  // the store opens it. A lone brace is unfinished JSON: the store starts empty instead of
  // throwing.
  std::ofstream(tmp / "bad.json") << "{";
  EXPECT_EQ(hp.stores().open("bad")->size(), 0u);
  EXPECT_EQ(log.size(), 1u);  // the damaged file went to the given log
}

TEST(RecordingAudio, RecordsPlaysAndChannels) {
  headless::RecordingAudio audio;
  EXPECT_TRUE(audio.load("bgSound", "OggS..."));
  // Empty data is refused, and the name does not count as loaded afterwards.
  EXPECT_FALSE(audio.load("empty", ""));
  EXPECT_TRUE(audio.loaded("bgSound"));
  EXPECT_FALSE(audio.loaded("empty"));
  const auto music = audio.play("bgSound", -1);
  // "Button" was never loaded, yet the play is recorded and gets its own channel: recording does
  // not depend on load().
  const auto click = audio.play("Button", 0);
  EXPECT_NE(music, 0u);
  EXPECT_NE(click, music);
  // Taking the list also empties it, but leaves the channels alone, as the next checks show.
  EXPECT_EQ(audio.takePlayed(), (std::vector<std::string>{"bgSound", "Button"}));
  EXPECT_TRUE(audio.takePlayed().empty());
  // Must be an ASSERT, because the next line indexes into the list.
  ASSERT_EQ(audio.channels().size(), 2u);
  EXPECT_EQ(audio.channels()[0].loops, -1);
  EXPECT_TRUE(audio.playing(click));
  audio.finish(click);
  EXPECT_FALSE(audio.playing(click));
  EXPECT_TRUE(audio.playing(music));
  audio.stop(music);
  EXPECT_FALSE(audio.playing(music));
  audio.play("Button", 0);
  audio.stopAll();
  EXPECT_TRUE(audio.channels().empty());
  // Counts calls to stopAll(), not channels ended; the single stop() above does not add to it.
  EXPECT_EQ(audio.stopAllCount(), 1);
  EXPECT_EQ(audio.takePlayed(), (std::vector<std::string>{"Button"}));  // stopping does not unrecord
}

TEST(ScriptedDevice, NetworkCallbacksRunOnChangesOnly) {
  headless::ScriptedDevice device;
  int calls = 0;
  // Starts as true so that only a callback that really ran and read the new state can make it
  // false.
  bool seen = true;
  device.onNetworkChange([&] {
    ++calls;
    seen = device.networkActive();
  });
  // The result says whether the state changed, and callbacks run only if it did.
  EXPECT_FALSE(device.setNetwork(true));  // already on
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(device.setNetwork(false));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(seen);  // the callback sees the new state
  EXPECT_TRUE(device.setNetwork(true));
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(seen);
}

TEST(ScriptedDevice, InjectedEventsReachTheirCallbacksInOrder) {
  headless::ScriptedDevice device;
  std::vector<std::string> events;
  device.onActivate([&] { events.push_back("activate1"); });
  // A second registration adds to the first instead of replacing it, and both run in the order
  // they were registered.
  device.onActivate([&] { events.push_back("activate2"); });
  device.onDeactivate([&] { events.push_back("deactivate"); });
  device.onStageActivate([&] { events.push_back("stage"); });
  device.onKey([&](const std::string& k) { events.push_back("key " + k); });
  // Fired before activate though registered after it, so the expected list proves the order of
  // events and not of registration.
  device.deactivate();
  device.activate();
  device.stageActivate();
  device.key("BACK");
  EXPECT_EQ(events, (std::vector<std::string>{"deactivate", "activate1", "activate2", "stage", "key BACK"}));
}

TEST(ScriptedDevice, ACallbackMayRegisterAnother) {
  headless::ScriptedDevice device;
  int late = 0;
  // Each activation registers one more inner callback. The second one runs the callback added by
  // the first and adds another that has yet to run, so late is 1 and not 2.
  device.onActivate([&] { device.onActivate([&] { ++late; }); });
  device.activate();
  EXPECT_EQ(late, 0);  // registered during the event: runs from the next one on
  device.activate();
  EXPECT_EQ(late, 1);
}

TEST(ScriptedDevice, RecordsUrlsKeepAwakeAndExit) {
  headless::ScriptedDevice device(true, "ARM");
  EXPECT_EQ(device.cpuArchitecture(), "ARM");
  device.openUrl("https://example.org/walkthrough");
  device.setKeepAwake(true);
  // The request is only counted; the call returns and the test goes on.
  device.exitApp();
  EXPECT_EQ(device.openedUrls(), (std::vector<std::string>{"https://example.org/walkthrough"}));
  EXPECT_TRUE(device.keepAwake());
  EXPECT_EQ(device.exitRequests(), 1);
}

TEST(RecordingServices, CallsAreRecordedAndEventsInjected) {
  headless::RecordingAdService ads;
  std::vector<std::string> got;
  ads.onEvent([&](const platform::ServiceEvent& e) { got.push_back(e.type + "/" + e.about); });
  ads.init("banner-1");
  ads.showBanner(platform::BannerKind::Adaptive);
  EXPECT_TRUE(ads.loadInterstitial("inter-1"));
  // A refused load returns false but is still recorded, which is why loadInterstitial(inter-1)
  // appears twice in the expected calls.
  ads.setRefuseLoads(true);
  EXPECT_FALSE(ads.loadInterstitial("inter-1"));
  EXPECT_FALSE(ads.interstitialReady());
  // Loading does not make the ad ready by itself; the test sets this by hand.
  ads.setInterstitialReady(true);
  ads.emit({"received", "interstitial", 0});
  EXPECT_TRUE(ads.interstitialReady());
  ads.showInterstitial();
  EXPECT_FALSE(ads.interstitialReady());  // used up
  ads.destroyBanner();
  EXPECT_EQ(got, (std::vector<std::string>{"received/interstitial"}));
  // Setters and emit() leave no entry here. takeCalls() empties the list, while calls() only looks
  // at it.
  EXPECT_EQ(ads.takeCalls(),
            (std::vector<std::string>{"init(banner-1)", "showBanner(adaptive)", "loadInterstitial(inter-1)",
                                      "loadInterstitial(inter-1)", "showInterstitial()", "destroyBanner()"}));
  EXPECT_TRUE(ads.calls().empty());

  headless::RecordingVideoAdService video;
  video.configure("app", "zone", true, "0");
  video.request("zone");
  video.show(3);
  EXPECT_EQ(video.zone(), "zone");
  // The bool passed to configure() is spelled out in the record as "consent required".
  EXPECT_EQ(video.calls(), (std::vector<std::string>{"configure(app, zone, consent required, 0)",
                                                     "request(zone)", "show(3)"}));

  headless::RecordingRatingService rating;
  int events = 0;
  rating.onEvent([&](const platform::ServiceEvent&) { ++events; });
  rating.openRatingPage();
  rating.emit({"later", "", 0});
  EXPECT_EQ(rating.calls(), (std::vector<std::string>{"openRatingPage()"}));
  // Opening the page raises no event of its own; the one counted comes from emit().
  EXPECT_EQ(events, 1);
  rating.clearListeners();
  rating.emit({"later", "", 0});
  EXPECT_EQ(events, 1);
}

TEST(MemoryStores, OnlyAFlushReachesTheDevice) {
  headless::MemoryStoreProvider stores;
  {
    // The inner block lets go of this last handle, so the later open() has to rebuild the store
    // from the device copy.
    auto save = stores.open("lumesta82vok");
    save->set("lastFrame", 5);
    EXPECT_EQ(stores.open("lumesta82vok"), save);  // shared while held
    EXPECT_EQ(stores.deviceCopy("lumesta82vok"), std::nullopt);
    // Copies the values as they are now: lastFrame reaches the device, while the score set
    // afterwards is lost with the handle.
    save->flush();
    save->set("score", 70);  // not flushed
  }
  EXPECT_EQ(stores.flushCount("lumesta82vok"), 1);
  EXPECT_EQ(stores.deviceCopy("lumesta82vok"), nlohmann::json({{"lastFrame", 5}}));
  auto again = stores.open("lumesta82vok");  // as after a restart
  EXPECT_TRUE(again->has("lastFrame"));
  EXPECT_FALSE(again->has("score"));
  // Clearing removes the device copy at once, with no flush needed.
  again->clear();
  EXPECT_EQ(again->size(), 0u);
  EXPECT_EQ(stores.deviceCopy("lumesta82vok"), std::nullopt);
}

TEST(MemoryStores, ADeviceCopyFromAnEarlierRunIsRead) {
  headless::MemoryStoreProvider stores;
  stores.setDeviceCopy("adFreeQIR", {{"adFree", true}});
  stores.setDeviceCopy("odd", nlohmann::json::array({1, 2}));
  EXPECT_EQ(stores.open("adFreeQIR")->get("adFree"), true);
  EXPECT_EQ(stores.open("odd")->size(), 0u);  // not an object: starts empty
  // A name with a slash is refused even though these stores touch no files.
  EXPECT_THROW(stores.open("a/b"), std::invalid_argument);
}

TEST(Screenshot, WritesTheStageAtItsOwnSize) {
  rt::ArtLibrary art;
  art.background = rt::Color::rgb(0x0000ff);
  rt::ClipClass root;
  root.name = "Root";
  rt::ShapeDecl s;
  // Covers x 100 to 300 and y 100 to 200, so (200, 150) below is inside and (310, 150) is just
  // past the right edge.
  s.path.addRect(100, 100, 200, 100);
  s.fill = rt::Paint::solid(rt::Color::rgb(0xff0000));
  root.shapes.push_back(s);
  art.classes["Root"] = root;
  rt::ScriptRegistry scripts;
  rt::Runtime runtime(art, scripts);
  ASSERT_NE(runtime.createRoot("Root"), nullptr);

  rendertest::TempDir tmp;
  const std::string path = (tmp / "shot.png").string();
  std::string error;
  ASSERT_TRUE(headless::screenshot(runtime, path, &error)) << error;
  cairo_surface_t* img = cairo_image_surface_create_from_png(path.c_str());
  // On failure cairo returns a surface in an error state rather than null, so the status is what
  // has to be checked.
  ASSERT_EQ(cairo_surface_status(img), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(img), 800);
  EXPECT_EQ(cairo_image_surface_get_height(img), 480);
  auto px = [&](int x, int y) {
    // Rows are stepped by the stride, since cairo may pad them beyond four bytes a pixel.
    const unsigned char* row = cairo_image_surface_get_data(img) + y * cairo_image_surface_get_stride(img);
    // On a little-endian machine the bytes lie blue, green, red, so 00 00 ff becomes 0xff0000.
    return (static_cast<unsigned>(row[x * 4 + 2]) << 16) | (row[x * 4 + 1] << 8) | row[x * 4];
  };
  EXPECT_EQ(px(200, 150), 0xff0000u);
  EXPECT_EQ(px(50, 50), 0x0000ffu);
  EXPECT_EQ(px(310, 150), 0x0000ffu);
  cairo_surface_destroy(img);

  // Missing folders are not created: the call returns false and fills in the error.
  EXPECT_FALSE(headless::screenshot(runtime, (tmp / "no/such/folder/x.png").string(), &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
