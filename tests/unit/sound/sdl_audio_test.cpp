// The desktop's sound facility on SDL's dummy audio driver, and its silent
// fallback when no audio device can be opened.
#ifdef CLOCKMAKER_HAVE_DESKTOP

#include "backends/desktop/sdl_audio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "sound_files.h"

namespace {

// Runs the desktop sound facility against a driver chosen through SDL's environment variable, so
// no real sound card is needed. Each test picks the driver before it builds and opens the
// facility, loads OGG data under a name, then plays by that name and checks the returned ids.
// Messages go to the shared log, which belongs to the fixture and so outlives the facility that
// writes to it.
class SdlAudioTest : public ::testing::Test {
 protected:
  void useDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
  void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

  std::vector<std::string> log;
};

TEST_F(SdlAudioTest, PlaysOnTheDummyDeviceAndStopsUnderTheLock) {
  useDriver("dummy");
  desktop::SdlAudio audio([this](const std::string& line) { log.push_back(line); });
  ASSERT_TRUE(audio.load("bgSound", soundtest::readSound("bgsound.ogg")));
  ASSERT_TRUE(audio.load("Button", soundtest::readSound("button.ogg")));
  ASSERT_TRUE(audio.open()) << (log.empty() ? "" : log.front());
  EXPECT_GT(audio.outputRate(), 0);
  const auto music = audio.play("bgSound", -1);
  // Nothing below expects this to be still playing: the effect lasts 80 ms and may end by itself
  // while the device runs.
  const auto tick = audio.play("Button", 0);
  EXPECT_NE(music, 0u);
  EXPECT_NE(tick, music);
  EXPECT_TRUE(audio.playing(music));  // an endless loop does not end by itself
  EXPECT_EQ(audio.play("nothing", 0), 0u);
  audio.stop(music);
  EXPECT_FALSE(audio.playing(music));
  const auto again = audio.play("bgSound", -1);
  audio.stopAll();
  EXPECT_FALSE(audio.playing(again));
  EXPECT_FALSE(audio.playing(tick));
  // gtest evaluates the streamed message only on failure, when the log has a first line to show.
  EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(SdlAudioTest, RefusesDataThatIsNotVorbisAndSaysWhich) {
  useDriver("dummy");
  desktop::SdlAudio audio([this](const std::string& line) { log.push_back(line); });
  EXPECT_FALSE(audio.load("Button", "definitely not an ogg file"));
  // Must be an ASSERT, since the next line reads log[0].
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("\"Button\""), std::string::npos) << log[0];
  EXPECT_EQ(audio.play("Button", 0), 0u);
}

TEST_F(SdlAudioTest, SoundsAreDecodedInIdleMomentsOrAtTheirFirstPlay) {
  useDriver("dummy");
  desktop::SdlAudio audio([this](const std::string& line) { log.push_back(line); });
  ASSERT_TRUE(audio.load("Button", soundtest::readSound("button.ogg")));
  ASSERT_TRUE(audio.load("Click", soundtest::readSound("click.ogg")));
  EXPECT_TRUE(audio.decodeOne());
  EXPECT_NE(audio.play("Click", 0), 0u);  // decoded now if the idle moment did the other
  // Holds only if the idle step took "Button" and the play took "Click"; had the idle step taken
  // "Click", "Button" would still be waiting here.
  EXPECT_FALSE(audio.decodeOne()) << "both are decoded";
  EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(SdlAudioTest, WithoutADeviceItLogsOnceAndPlaysOnInSilence) {
  useDriver("no_such_driver");
  desktop::SdlAudio audio([this](const std::string& line) { log.push_back(line); });
  ASSERT_TRUE(audio.load("bgSound", soundtest::readSound("bgsound.ogg")));
  ASSERT_TRUE(audio.load("Button", soundtest::readSound("button.ogg")));
  EXPECT_FALSE(audio.open());
  EXPECT_FALSE(audio.open());  // not tried again
  const auto music = audio.play("bgSound", -1);
  const auto tick = audio.play("Button", 0);
  // One line after two failed opens and two plays: the failure is reported once, not at each
  // attempt.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].rfind("no sound: ", 0), 0u) << log[0];
  EXPECT_FALSE(audio.deviceOpen());
  // As if played: the effect is over at once, the loop plays until stopped.
  EXPECT_NE(music, 0u);
  EXPECT_NE(tick, 0u);
  EXPECT_FALSE(audio.playing(tick));
  EXPECT_TRUE(audio.playing(music));
  audio.stopAll();
  EXPECT_FALSE(audio.playing(music));
  // Silence does not hide a wrong name: a sound that was never loaded still gets id 0.
  EXPECT_EQ(audio.play("nothing", -1), 0u);
}

}  // namespace

#endif  // CLOCKMAKER_HAVE_DESKTOP
