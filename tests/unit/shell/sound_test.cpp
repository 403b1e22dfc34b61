// Music and effects: the two mute switches, the music's restarts, and the
// places that stop every sound.
#include "game/device/sound.h"

#include <gtest/gtest.h>

#include <functional>

#include "menu_fixture.h"

namespace {

using shelltest::MenuFixture;
using Strings = std::vector<std::string>;

// Plays through the game on the headless backend and checks which sounds start, which keep
// sounding and which stop. Most tests tap clips to reach the first scene and flip the menu's
// switches; others set shared fields or call the sound part directly. takePlayed hands over the
// sounds started since its last call, so a bare call to it clears the log before the step being
// measured, while playing lists what still sounds, in starting order. The fields bg_mut, ef_mut
// and bgChannel carry the outcome from one step to the next.
class SoundTest : public MenuFixture {
 protected:
  device::Sound& sound() { return parts().sound(); }
};

TEST_F(SoundTest, FirstSceneStartsOneEndlessCopyOfTheMusic) {
  toTitle();
  EXPECT_TRUE(audio().channels().empty());  // silent until a game begins
  press("play_btn");
  press("next_btn");
  // The exact match also shows that the play and next taps log no "Button" of their own.
  EXPECT_EQ(audio().takePlayed(), Strings{"bgSound"});
  EXPECT_EQ(musicCopies(), 1);
  EXPECT_NE(ads().fields.bgChannel, 0u);
  EXPECT_TRUE(audio().playing(ads().fields.bgChannel));
  // Walking the scenes does not start it again.
  press("Right_btn");
  press("Left_btn");
  EXPECT_EQ(audio().takePlayed(), (Strings{"Button", "Button"}));
  EXPECT_EQ(musicCopies(), 1);
}

TEST_F(SoundTest, EffectsOverlapAndTheLastIsRemembered) {
  toFirstScene();
  sound().playSound("click");
  sound().playSound("click");
  sound().playSound("object");
  EXPECT_EQ(playing(), (Strings{"bgSound", "click", "click", "object"}));
  EXPECT_EQ(ads().fields.subSoundObj, "object");
}

TEST_F(SoundTest, WithEffectsMutedNoTapSoundsButTheMusicPlaysOn) {
  toFirstScene();
  openMenu();
  press(effectsSwitch());
  EXPECT_TRUE(ads().fields.ef_mut);
  EXPECT_EQ(effectsSwitch()->currentFrame(), 2);
  // Drops the music's start and the menu's "Button", so the empty result further down covers only
  // what was tried while muted.
  audio().takePlayed();
  closeMenu();
  press("Right_btn");
  press("Left_btn");
  ads().playSound("click");
  ads().playSound("object");
  openMenu();
  EXPECT_EQ(audio().takePlayed(), Strings{});
  // The music, and the menu's own tap from before the mute.
  EXPECT_EQ(playing(), (Strings{"bgSound", "Button"}));
  // On again: taps sound again, and the music was never touched.
  press(effectsSwitch());
  EXPECT_FALSE(ads().fields.ef_mut);
  EXPECT_EQ(effectsSwitch()->currentFrame(), 1);
  closeMenu();
  // One entry, not two: closing the menu sounds, the tap on the switch does not.
  EXPECT_EQ(audio().takePlayed(), Strings{"Button"});
  EXPECT_EQ(musicCopies(), 1);
}

// ef_mut holds back new effects only; unlike the music switch, it stops nothing that already
// sounds.
TEST_F(SoundTest, MutingEffectsLetsAPlayingEffectPlayOut) {
  toFirstScene();
  ads().playSound("object");
  openMenu();
  press(effectsSwitch());
  EXPECT_EQ(playing(), (Strings{"bgSound", "object", "Button"}));
}

TEST_F(SoundTest, MutingTheMusicStopsEveryPlayingSoundTheEffectsToo) {
  toFirstScene();
  ads().playSound("object");
  openMenu();  // its "Button" is playing too
  ASSERT_EQ(playing(), (Strings{"bgSound", "object", "Button"}));
  audio().takePlayed();
  press(musicSwitch());
  EXPECT_TRUE(ads().fields.bg_mut);
  EXPECT_EQ(musicSwitch()->currentFrame(), 2);
  EXPECT_EQ(playing(), Strings{});
  // Zero stands for no channel, so the field must not keep the id of the stopped copy.
  EXPECT_EQ(ads().fields.bgChannel, 0u);
  EXPECT_EQ(audio().takePlayed(), Strings{});
  // Effects still sound while the music is off.
  closeMenu();
  EXPECT_EQ(audio().takePlayed(), Strings{"Button"});
}

TEST_F(SoundTest, UnmutingStartsTheMusicFromItsBeginningWhileTheMenuIsOpen) {
  toFirstScene();
  openMenu();
  press(musicSwitch());
  // Clears the first start of the music from the log; otherwise the "bgSound" expected below could
  // be the old one.
  audio().takePlayed();
  press(musicSwitch());
  EXPECT_FALSE(ads().fields.bg_mut);
  EXPECT_EQ(musicSwitch()->currentFrame(), 1);
  EXPECT_EQ(audio().takePlayed(), Strings{"bgSound"});  // a new copy, from its start
  EXPECT_EQ(musicCopies(), 1);
  EXPECT_TRUE(audio().playing(ads().fields.bgChannel));
  // The pause flag and the menu's position show that the switch restarts the music without closing
  // the menu or resuming play.
  EXPECT_TRUE(ads().fields.gametimePause);
  EXPECT_EQ(menu()->y, 0);
}

TEST_F(SoundTest, MutedMusicStaysOffThroughTheEndAndTheNextGameUntilSwitchedOn) {
  toFirstScene();
  openMenu();
  press(musicSwitch());
  closeMenu();
  ads().playSound("click");
  root()->gotoAndStop("finalpages");  // the end screen stops every sound
  EXPECT_EQ(playing(), Strings{});
  press("again_btn");
  ASSERT_EQ(label(), "playpage");
  EXPECT_TRUE(ads().fields.bg_mut);  // the again button keeps the switches
  audio().takePlayed();
  press("play_btn");
  press("next_btn");
  ASSERT_EQ(label(), "main");
  EXPECT_EQ(audio().takePlayed(), Strings{});
  EXPECT_EQ(playing(), Strings{});
  EXPECT_EQ(ads().fields.bgSndObj, "bgSound");  // created, not played
  // Lets three seconds pass to catch a start that comes late rather than on entering the scene.
  rt().advanceMs(3000);
  EXPECT_EQ(playing(), Strings{});
  // The new game's menu shows the music off; turning it on starts one copy.
  openMenu();
  EXPECT_EQ(musicSwitch()->currentFrame(), 2);
  EXPECT_EQ(effectsSwitch()->currentFrame(), 1);
  press(musicSwitch());
  // "Button" comes from opening the menu and "bgSound" from the switch, in that order: muted music
  // does not silence effects.
  EXPECT_EQ(audio().takePlayed(), (Strings{"Button", "bgSound"}));
  EXPECT_EQ(musicCopies(), 1);
}

TEST_F(SoundTest, TheEndScreenStopsTheMusicAndTheNextGameStartsItAgain) {
  toFirstScene();
  ads().playSound("object");
  root()->gotoAndStop("finalpages");
  EXPECT_EQ(playing(), Strings{});
  press("again_btn");
  audio().takePlayed();
  press("play_btn");
  press("next_btn");
  EXPECT_EQ(audio().takePlayed(), Strings{"bgSound"});
  EXPECT_EQ(musicCopies(), 1);
}

// soundFun_new restarts the music only when play may have music.
struct Restart {
  const char* what;
  // Runs once the first scene has started the music, so each row changes a single condition in a
  // game that could otherwise restart it.
  std::function<void(game::Parts&)> set;
};

// Only the parameter interface is added, because SoundTest already brings the gtest Test base and
// a second one would be ambiguous.
class MusicRestart : public SoundTest, public ::testing::WithParamInterface<Restart> {};

TEST_P(MusicRestart, DoesNothingWhileAConditionForbidsIt) {
  toFirstScene();
  ads().playSound("click");
  audio().takePlayed();
  // The count is compared as well as the channels, so a refused restart must not even reach the
  // call that stops everything.
  const int stops = audio().stopAllCount();
  GetParam().set(parts());
  sound().soundFun_new();
  EXPECT_EQ(audio().stopAllCount(), stops) << GetParam().what;
  EXPECT_EQ(audio().takePlayed(), Strings{}) << GetParam().what;
  EXPECT_EQ(playing(), (Strings{"bgSound", "click"})) << GetParam().what;
}

// gtest allows no spaces in case names, so the rows are named by position: "not playing" is Case0
// and "music muted" is Case4. Moving a row renames its test.
INSTANTIATE_TEST_SUITE_P(
    Table, MusicRestart,
    ::testing::Values(Restart{"not playing", [](game::Parts& a) { a.fields().gametimeStart = false; }},
                      Restart{"in the background", [](game::Parts& a) { a.fields().timedeactive = true; }},
                      Restart{"offline", [](game::Parts& a) { a.context().myVar.monVal = true; }},
                      Restart{"walkthrough dialog",
                              [](game::Parts& a) { a.context().myVar.Hint_clicked = true; }},
                      Restart{"music muted", [](game::Parts& a) { a.fields().bg_mut = true; }}),
    [](const ::testing::TestParamInfo<Restart>& param) { return "Case" + std::to_string(param.index); });

TEST_F(SoundTest, MusicRestartStopsEverythingAndKeepsOneCopy) {
  toFirstScene();
  ads().playSound("click");
  ads().fields.gametimePause = true;  // the open menu does not prevent it
  audio().takePlayed();
  sound().soundFun_new();
  EXPECT_EQ(audio().takePlayed(), Strings{"bgSound"});
  // The click is gone because the restart stops all channels before it starts the music; that is
  // also why a second call still leaves one copy.
  EXPECT_EQ(playing(), Strings{"bgSound"});
  EXPECT_TRUE(audio().playing(ads().fields.bgChannel));
  sound().soundFun_new();
  EXPECT_EQ(musicCopies(), 1);
}

// Both flags set here would make soundFun_new do nothing. The second "bgSound" after the click
// shows that BgonFun adds a copy on top of the one already playing.
TEST_F(SoundTest, BgonFunStartsTheMusicWithNoTestAndStopsNothing) {
  toFirstScene();
  ads().playSound("click");
  ads().fields.timedeactive = true;
  v().monVal = true;
  sound().BgonFun();
  EXPECT_EQ(playing(), (Strings{"bgSound", "click", "bgSound"}));
}

}  // namespace
