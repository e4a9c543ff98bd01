// The Game's music selection over the program's sound object, and the screen
// fades' level sequences.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "game/Game.h"
#include "platform/SoundSystem.h"
#include "platform/SoundTestSupport.h"
#include "platform/PixelFormat.h"
#include "platform/Screen.h"
#include "support/TestHost.h"

using namespace soundtest;

namespace {

// 1500 bytes of 8-bit mono at 1000 Hz: shorter than the 2000-byte ring, so the
// first fill already shows where the piece loops.
Bytes Tune(uint8_t base) {
  Bytes b(1500);
  // The bytes repeat every 97 positions, so a byte tells its position modulo 97. Bases 1 and 101
  // give values 1 to 97 and 101 to 197: a byte never overflows and the two tunes share no value.
  for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(base + i % 97);
  return PcmWave(1, 1000, 8, b);
}

class GameMusic : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    previousDir_ = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    auto mixer = std::make_unique<FakeRingMixer>();
    // Both handles are copied before the mixer moves into g_Sound, because the local pointer is
    // empty afterwards.
    ring_ = mixer->ring;
    made_ = mixer->made;
    ASSERT_EQ(g_Sound.Init(true, std::move(mixer)), 1);
    // g_Game outlives each test, so a title left by an earlier one must not count as the current
    // music.
    std::memset(g_Game.musicName, 0, sizeof g_Game.musicName);
    dir.Write("bgm/Song.wav", Tune(1));
    dir.Write("bgm/Other.wav", Tune(101));
  }
  void TearDown() override {
    g_Sound.Shutdown();
    // The working directory has to leave the temporary one here: dir is destroyed only after
    // TearDown, and some platforms refuse to remove a directory in use.
    std::filesystem::current_path(previousDir_);
    HeadlessTest::TearDown();
  }
  int Rings() const { return *made_; }
  // Dereferenced twice on each call, so the result follows the mixer's current ring when PlayBgm
  // makes a new one.
  FakeRing& Ring() { return **ring_; }
  // Where the first fill continued after the 1500 bytes of data.
  int LoopPointSeen() { return Ring().ring[1500] - 1; }

  TempDir dir;

 private:
  std::filesystem::path previousDir_;
  std::shared_ptr<FakeRing*> ring_;
  std::shared_ptr<int> made_;
};

}  // namespace

TEST_F(GameMusic, KeepsTheSameTitleRestartsWhenForcedOrEnded) {
  EXPECT_EQ(g_Game.PlayBgm("Song.wav", 1, 0), 1);
  EXPECT_EQ(Rings(), 1);
  EXPECT_STREQ(g_Game.musicName, "Song.wav");
  // Titles match whatever their case, and a null name without force keeps the current title, so
  // neither call makes a ring.
  EXPECT_EQ(g_Game.PlayBgm("SONG.WAV", 1, 0), 1);
  EXPECT_EQ(g_Game.PlayBgm(nullptr, 1, 0), 1);
  EXPECT_EQ(Rings(), 1) << "kept running";
  EXPECT_EQ(g_Game.PlayBgm("song.wav", 1, 1), 1);
  EXPECT_EQ(Rings(), 2) << "forced";
  EXPECT_EQ(g_Game.PlayBgm("Other.wav", 1, 0), 1);
  EXPECT_EQ(Rings(), 3);
  EXPECT_STREQ(g_Game.musicName, "Other.wav");

  // A piece played once that has ended starts again when asked for.
  EXPECT_EQ(g_Game.PlayBgm("Song.wav", 0, 0), 1);
  // The play position goes twice round the ring in half-ring steps, with a fill after each: 4000
  // bytes, well past the 1500 of the piece, so the unlooped music ends.
  for (uint32_t c : {1000u, 0u, 1000u, 0u}) {
    Ring().cursor = c;
    g_Sound.FillBgm(0);
  }
  ASSERT_FALSE(g_Sound.IsBgmPlaying());
  EXPECT_EQ(g_Game.PlayBgm("Song.wav", 0, 0), 1);
  EXPECT_EQ(Rings(), 5);
  EXPECT_EQ(g_Game.PlayBgm(nullptr, 1, 1), 0) << "nothing named, nothing to start";
}

TEST_F(GameMusic, AFailedStartKeepsTheOldName) {
  ASSERT_EQ(g_Game.PlayBgm("Song.wav", 1, 0), 1);
  // This name passes the name check and fails only when the file is opened, after the old music
  // has stopped. Names refused by the check, as in the next test, leave the music playing.
  EXPECT_EQ(g_Game.PlayBgm("Missing.wav", 1, 0), 0);
  EXPECT_STREQ(g_Game.musicName, "Song.wav");
  EXPECT_FALSE(g_Sound.IsBgmPlaying()) << "the old music was stopped for the new one";
}

TEST_F(GameMusic, NamesThatCannotBeAMusicFileChangeNothing) {
  ASSERT_EQ(g_Game.PlayBgm("Song.wav", 1, 0), 1);
  const std::string longName = std::string(260, 'x') + ".wav";
  // In turn: too short, empty, 264 characters long, and three that would lead out of the music
  // folder. Force is set, so the kept-title path cannot hide a refusal.
  for (const char* name : {"a.w", "", longName.c_str(), "..\\Song.wav", "\\etc\\x.wav", "C:\\x.wav"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(g_Game.PlayBgm(name, 1, 1), 0);
    EXPECT_TRUE(g_Sound.IsBgmPlaying());
    EXPECT_STREQ(g_Game.musicName, "Song.wav");
  }
  EXPECT_EQ(Rings(), 1);
}

TEST_F(GameMusic, LoopPointFiles) {
  // The rows fix the parsing rules: the last entry wins, a slash ends the useful part of a line,
  // the number must stand on the same line as its keyword, and letters after the digits are
  // ignored.
  struct Case {
    const char* text;  // nullptr: no file
    int loop;
  } cases[] = {
      {nullptr, 0},
      {"#LOOPPOS 300\r\n", 300},
      {"#looppos 100\r\n#LoopPos 300\r\n", 300},
      {"/ #LOOPPOS 999\r\n#LOOPPOS 200 / 400\r\n", 200},
      {"#LOOPPOS\r\n400\r\n", 0},
      {"#LOOPPOS,250\r\n", 250},
      {"#LOOPPOS\t12abc\r\n", 12},
      {"#LOOPPOS -5\r\n", 0},  // far past the end: the whole piece loops
      {"name Song #LOOPPOS 150", 150},
      {"#LOOPPOS 1499\n", 1499},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(no file)");
    // Removed each time so that the row without a file holds wherever it stands in the table.
    std::filesystem::remove(dir.Path() / "bgm" / "Song.txt");
    if (c.text) dir.Write("bgm/Song.txt", std::string(c.text));
    // Forced, because the same title would otherwise keep running and the old ring would be read
    // again.
    ASSERT_EQ(g_Game.PlayBgm("Song.wav", 1, 1), 1);
    // For loop point 300, ring[1500] holds 1 + 300 % 97 = 10, so 9 is seen; starting over from 0
    // would give 0.
    EXPECT_EQ(LoopPointSeen(), c.loop % 97);
    const int next = c.loop + 1 < 1500 ? c.loop + 1 : c.loop;  // the last byte loops onto itself
    EXPECT_EQ(Ring().ring[1501] - 1, next % 97);
  }
}

namespace {

// Runs `n` updates of the fade; returns the level after each.
std::vector<int> FadeLevels(int n) {
  std::vector<int> levels;
  for (int i = 0; i < n; ++i) {
    g_Game.DrawFade();
    levels.push_back(g_Game.fade.level);
  }
  return levels;
}

class Fades : public ::testing::Test {
 protected:
  void SetUp() override {
    g_Game.fade.kind = 0;
    g_Game.fade.colour = 0;
    g_Game.fade.level = 0;
    g_Game.fade.framesLeft = g_Game.fade.framesTotal = 0;
  }
  // Clears the shared fade again, so later tests do not inherit a standing cover.
  void TearDown() override { SetUp(); }
};

}  // namespace

TEST_F(Fades, OutAndBackInOver32Frames) {
  g_Game.SetFade(1, 32, 0);
  // Each update adds 64 / 32 = 2 levels, reaching 64 on the 32nd; the two extra updates show that
  // a finished fade no longer moves.
  std::vector<int> out = FadeLevels(34);
  EXPECT_EQ(out[0], 2);
  EXPECT_EQ(out[1], 4);
  EXPECT_EQ(out[15], 32);
  EXPECT_EQ(out[31], 64);
  EXPECT_EQ(out[33], 64) << "the cover stays";
  EXPECT_EQ(g_Game.fade.kind, 0);
  g_Game.SetFade(2, 32, 0);
  EXPECT_EQ(g_Game.fade.level, 64) << "a fade in starts from where the last one left the cover";
  std::vector<int> in = FadeLevels(32);
  EXPECT_EQ(in[0], 62);
  EXPECT_EQ(in[30], 2);
  EXPECT_EQ(in[31], 0);
}

TEST_F(Fades, ShortLongAndNegativeFades) {
  struct Case {
    uint8_t kind;
    int32_t frames;
    // The levels agree with 64 * framesLeft / 3 rounded down: a fade in gives 42, 21, 0, and a
    // fade out gives 64 minus that, 22, 43, 64. Lengths of zero or less reach the end on the first
    // update.
    std::vector<int> levels;
  } cases[] = {
      {1, 0, {64, 64}},
      {2, 0, {0, 0}},
      {1, -1, {64, 64}},  // a negative length would never end
      {2, -20, {0, 0}},
      {1, 3, {22, 43, 64, 64}},
      {2, 3, {42, 21, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.kind} << " " << c.frames);
    // Starts at the opposite end from the target, so that even an instant fade has to change the
    // level.
    g_Game.fade.level = c.kind == 2 ? 64 : 0;
    g_Game.SetFade(c.kind, c.frames, 0);
    EXPECT_EQ(FadeLevels(static_cast<int>(c.levels.size())), c.levels);
    EXPECT_EQ(g_Game.fade.kind, 0);
  }
}

TEST_F(Fades, WhatTheCoverDrawsForEachColourAndLevel) {
  qvtest::HeadlessScreen();
  const uint16_t grey = RGB16(128, 128, 128);
  const uint16_t white = RGB16(255, 255, 255);
  struct Case {
    uint8_t colour;
    uint8_t level;
    bool drawn;  // the update draws
    uint16_t expected;
  } cases[] = {
      {0, 64, true, 0},  {1, 64, true, white}, {2, 64, true, white},  // full cover: black, else white
      {0, 0, true, grey}, {2, 0, true, grey},                        // nothing covered
      {0, 64, false, grey}, {1, 32, false, grey},                    // catch-up updates draw nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.colour} << " " << int{c.level} << " " << c.drawn);
    Surface& buffer = g_Screen.DrawBuffer();
    for (int y = 0; y < buffer.Height(); ++y)
      for (int x = 0; x < buffer.Width(); ++x) buffer.At(x, y) = grey;
    // Kind 0 runs no fade and only sets the colour; the level written next is then drawn as a
    // standing cover.
    g_Game.SetFade(0, 0, c.colour);
    g_Game.fade.level = c.level;
    g_Screen.SetDrawFrame(c.drawn ? 1 : 0);
    g_Game.DrawFade();
    EXPECT_EQ(buffer.At(0, 0), c.expected);
    EXPECT_EQ(buffer.At(319, 239), c.expected);
  }
  // Partly covered, any colour but black blends towards white.
  for (uint8_t colour : {0, 1, 2}) {
    Surface& buffer = g_Screen.DrawBuffer();
    buffer.At(10, 10) = grey;
    g_Game.SetFade(0, 0, colour);
    g_Game.fade.level = 32;
    g_Screen.SetDrawFrame(1);
    g_Game.DrawFade();
    // Every channel of the grey moves the same way, so the packed 16-bit values can be compared as
    // plain numbers.
    if (colour == 0) EXPECT_LT(buffer.At(10, 10), grey);
    else EXPECT_GT(buffer.At(10, 10), grey) << int{colour};
  }
  g_Screen.SetDrawFrame(0);
}
