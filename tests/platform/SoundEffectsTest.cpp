// Sound effects on the headless mixer: voices advance in virtual time, so a
// channel is busy exactly as long as its sound lasts.
#include <gtest/gtest.h>

#include "host/TextCodec.h"
#include "platform/SoundSystem.h"
#include "platform/SoundTestSupport.h"

using namespace soundtest;

namespace {

// `ms` of a 16-bit mono sound at 22050 Hz; `tone` makes each one different.
Bytes Beep(int ms, int16_t tone = 1000) {
  // Integer arithmetic, so a fraction of a sample is dropped: 1000 ms gives 22050 samples, 5 ms
  // gives 110 (110.25 cut).
  std::vector<int16_t> s(static_cast<size_t>(22050 * ms / 1000));
  // A square wave with a period of 20 samples, ten at `tone` and ten at its negative, so two
  // sounds of equal length still differ in content when their tones differ.
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>((i % 20 < 10) ? tone : -tone);
  return PcmWave(1, 22050, 16, Pcm16Bytes(s));
}

// The clock moves by `headless.Sleep`, the frame count by `Frames`. A test that waits for a sound
// to end needs the first, one that waits for a sample's guard to run out needs the second, and
// playing a sample again after its sound has ended can need both.
class SoundEffects : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // A fatal failure here makes googletest skip the test body, so no test runs on a system that
    // did not start.
    ASSERT_EQ(sound.Init(true), 1);
  }
  void TearDown() override {
    // Goes before the base class takes the host away. Tests that shut down themselves get here a
    // second time, so Shutdown has to accept being repeated.
    sound.Shutdown();
    HeadlessTest::TearDown();
  }
  // Returns the index of the loaded sample, or -1 on failure. The file is written under the test's
  // own directory first, so the load goes through a real path.
  int32_t Load(const std::string& name, const Bytes& file) { return sound.LoadSample(dir.Write(name, file).c_str()); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) sound.Update();
  }

  // Declared before `sound` and so destroyed after it: the files outlast the system that loaded
  // them.
  TempDir dir;
  SoundSystem sound;
};

}  // namespace

TEST_F(SoundEffects, TheSameSampleTwiceInOneFrameAndTheGuard) {
  const int32_t s = Load("a.wav", Beep(1000));
  ASSERT_EQ(s, 0);
  EXPECT_EQ(sound.PlaySample(s, -1, 100, 100, 0), 0);
  // The first start set the sample's guard, which refuses another start until it has run out. Two
  // updates are too few (still -1 below); after the third the sample plays again.
  EXPECT_EQ(sound.PlaySample(s, -1, 100, 100, 0), -1);
  Frames(2);
  EXPECT_EQ(sound.PlaySample(s, -1, 100, 100, 0), -1);
  Frames(1);
  // Channel 0 still plays the first start: the second goes to channel 1.
  EXPECT_EQ(sound.PlaySample(s, -1, 100, 100, 0), 1);
}

TEST_F(SoundEffects, SixteenBusyChannelsRefuseAndStillHoldTheSample) {
  // One sample more than there are channels. The differing tones keep the files from being copies
  // of one another.
  for (int i = 0; i < 17; ++i) ASSERT_EQ(Load("s" + std::to_string(i) + ".wav", Beep(1000, static_cast<int16_t>(100 + i))), i);
  // No update is needed between these starts because the guard belongs to the sample, not to the
  // system. Free channels are handed out from the lowest, so sample i lands on channel i.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(sound.PlaySample(i, -1, 100, 100, 0), i);
  EXPECT_EQ(sound.CountPlaying(), 16);
  EXPECT_EQ(sound.PlaySample(16, -1, 100, 100, 0), -1);
  // A start refused for want of a channel still sets the full guard, unlike one refused for a bad
  // channel number (see ChannelArguments).
  EXPECT_EQ(sound.GetSample(16, 0)->GetGuard(), SAMPLE_GUARD_FRAMES);
  // When a sound ends its channel is free again.
  headless.Sleep(1100);
  // The sleep freed the channels but does not count as frames. Without these updates sample 16
  // would still be guarded and the last start would give -1.
  Frames(3);
  EXPECT_EQ(sound.CountPlaying(), 0);
  EXPECT_EQ(sound.PlaySample(16, -1, 100, 100, 0), 0);
}

TEST_F(SoundEffects, ReuseRewindsTheChannelThatHoldsTheSample) {
  // Keeps channel 0 busy for the whole test, so that the sample under test sits on channel 1 and a
  // wrong pick of channel 0 would show.
  const int32_t other = Load("o.wav", Beep(2000, 50));
  const int32_t s = Load("a.wav", Beep(500));
  EXPECT_EQ(sound.PlaySample(other, -1, 100, 100, 0), 0);
  EXPECT_EQ(sound.PlaySample(s, -1, 100, 100, 1), 1);
  headless.Sleep(300);
  Frames(3);
  EXPECT_EQ(sound.PlaySample(s, -1, 100, 100, 1), 1);
  // Now 600 ms after the first start and 300 ms after the second. Without the rewind the 500 ms
  // sound would have ended at 500; with it the end is at 800, which the check at 850 ms confirms.
  headless.Sleep(300);
  EXPECT_TRUE(sound.IsChannelPlaying(1)) << "started again from its beginning";
  headless.Sleep(250);
  EXPECT_FALSE(sound.IsChannelPlaying(1));
  // Without reuse a sample that still plays takes a free channel.
  Frames(3);
  EXPECT_EQ(sound.PlaySample(s, -1, 100, 100, 1), 1);
  Frames(3);
  // Channels 0 and 1 are both still sounding, so with the reuse argument 0 the lowest free one is
  // 2.
  EXPECT_EQ(sound.PlaySample(s, -1, 100, 100, 0), 2);
}

TEST_F(SoundEffects, ChannelArguments) {
  const int32_t s = Load("a.wav", Beep(200));
  // Valid channels are 0 to 15, so 16 is the first bad one.
  EXPECT_EQ(sound.PlaySample(s, 16, 100, 100, 0), -1);
  EXPECT_EQ(sound.GetSample(s, 0)->GetGuard(), 0) << "a bad channel leaves the guard alone";
  // Negative channels other than -1 also mean "pick a free one".
  EXPECT_EQ(sound.PlaySample(s, -7, 100, 100, 0), 0);
  Frames(3);
  EXPECT_EQ(sound.PlaySample(s, 9, 100, 100, 0), 9);
  EXPECT_EQ(sound.GetChannelSample(9), s);
  EXPECT_EQ(sound.PlaySample(-1, -1, 100, 100, 0), -1);
  // Entry 1 lies inside the first block of 64 but holds no sound, so being within the block is not
  // enough to play.
  EXPECT_EQ(sound.PlaySample(1, -1, 100, 100, 0), -1);
}

TEST(EffectVolume, MillibelTable) {
  // The values follow 1000 * log10(percent / 100) without the fraction: 25 gives -602.06, so -602,
  // and 99 gives -4.36, so -4. Percentages below 1 stay at the floor of -2000, those above 100 at
  // 0.
  struct Case {
    int32_t percent, mB;
  } cases[] = {{100, 0}, {50, -301}, {10, -1000}, {1, -2000}, {0, -2000}, {-40, -2000},
               {25, -602}, {99, -4}, {101, 0}, {1000, 0}, {5000, 0}};
  for (const Case& c : cases) EXPECT_EQ(EffectVolumeToMillibels(c.percent), c.mB) << c.percent;
  // Music shares the curve at 50 and 100 but drops to -10000 at zero, where effects stop at -2000.
  EXPECT_EQ(BgmVolumeToMillibels(0), -10000);
  EXPECT_EQ(BgmVolumeToMillibels(50), -301);
  EXPECT_EQ(BgmVolumeToMillibels(100), 0);
  EXPECT_EQ(BgmVolumeToMillibels(130), 0);
}

TEST_F(SoundEffects, VolumeAndFrequencyReachTheVoice) {
  const int32_t s = Load("a.wav", Beep(2000));
  // Frequency is a percentage of the file's 22050 Hz. Zero is treated as 1 %, giving 220 (220.5
  // cut), and 1000 % would be 220500 but is held at 200000.
  struct Case {
    int32_t frequency, volume;
    uint32_t hz;
    int32_t mB;
  } cases[] = {
      {100, 100, 22050, 0},    {50, 50, 11025, -301},   {200, 10, 44100, -1000},
      {0, 1, 220, -2000},      {1000, 300, 200000, 0},  {5000, 1000, 200000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frequency);
    Frames(3);
    // Channel 0 is named outright, so each round takes it over from the 2000 ms sound of the round
    // before, which is still playing because the clock stands still here.
    const int32_t ch = sound.PlaySample(s, 0, c.frequency, c.volume, 0);
    ASSERT_EQ(ch, 0);
    uint32_t hz = 0;
    sound.GetMixer()->GetFrequency(ch, hz);
    EXPECT_EQ(hz, c.hz);
    EXPECT_EQ(sound.GetMixer()->Volume(ch), c.mB);
  }
  EXPECT_TRUE(headless.Messages().empty()) << "levels above 100 % and rates out of range play without a box";
}

TEST_F(SoundEffects, FreeingFromAnIndex) {
  ASSERT_EQ(Load("a.wav", Beep(100)), 0);
  ASSERT_EQ(Load("b.wav", Beep(100, 7)), 1);
  ASSERT_EQ(Load("c.wav", Beep(500, 9)), 2);
  EXPECT_EQ(sound.PlaySample(2, -1, 100, 100, 0), 0);
  // Drops samples 1 and 2. The channel playing sample 2 loses its link to the index (-1) but keeps
  // sounding, so a later load that takes the index over is not confused with the old sound.
  sound.FreeSamplesFrom(1);
  EXPECT_EQ(sound.GetSampleCount(), 1);
  EXPECT_EQ(sound.GetChannelSample(0), -1);
  EXPECT_TRUE(sound.IsChannelPlaying(0)) << "a freed sample plays to its end";
  EXPECT_EQ(Load("d.wav", Beep(100, 11)), 1);
  EXPECT_EQ(sound.PlaySample(2, -1, 100, 100, 0), -1);
  headless.Sleep(600);
  EXPECT_FALSE(sound.IsChannelPlaying(0));
  // Out of range: nothing changes.
  sound.FreeSamplesFrom(-1);
  // The count is 2 here (a and d), so 3 is out of range, while 2 below is the end itself and
  // leaves nothing to free.
  sound.FreeSamplesFrom(3);
  EXPECT_EQ(sound.GetSampleCount(), 2);
  sound.FreeSamplesFrom(2);
  EXPECT_EQ(sound.GetSampleCount(), 2);
}

TEST_F(SoundEffects, SamplesGrowInBlocksOf64) {
  const std::string path = dir.Write("tiny.wav", Beep(5));
  // Loading the same path again gives a new index instead of the earlier one. The 65th load, index
  // 64, is the one that needs a second block.
  for (int i = 0; i < 65; ++i) ASSERT_EQ(sound.LoadSample(path.c_str()), i);
  // Entries exist for the whole second block, 64 to 127, loaded or not; 128 would need a third
  // block and gives null.
  EXPECT_NE(sound.GetSample(127, 0), nullptr);
  EXPECT_EQ(sound.GetSample(128, 0), nullptr);
  EXPECT_EQ(sound.GetSample(-1, 1), nullptr);
  EXPECT_EQ(sound.PlaySample(64, -1, 100, 100, 0), 0);
}

TEST_F(SoundEffects, AFailedLoadSaysWhyAndKeepsTheIndex) {
  Bytes fmt12 = FmtBody(1, 22050, 12);
  Bytes nonPcm = FmtBody(1, 22050, 16, 3);
  Put16(nonPcm, 0);
  struct Case {
    const char* name;
    Bytes file;
    std::vector<std::string> messages;  // the ends of the texts, in order
  } cases[] = {
      {"not a wave", Bytes{'h', 'e', 'l', 'l', 'o'}, {"をオープンできませんでした"}},
      {"no data", Riff(Chunk("fmt ", FmtBody(1, 22050, 16))), {"データをロード出来ませんでした"}},
      {"empty data", PcmWave(1, 22050, 16, {}), {"ＤＳバッファを作成出来ませんでした", "DSERR_INVALIDPARAM"}},
      {"12-bit", Riff(Concat({Chunk("fmt ", fmt12), Chunk("data", Bytes(30, 1))})),
       {"ＤＳバッファを作成出来ませんでした", "DSERR_BADFORMAT"}},
      {"not pcm", Riff(Concat({Chunk("fmt ", nonPcm), Chunk("data", Bytes(30, 1))})),
       {"ＤＳバッファを作成出来ませんでした", "DSERR_BADFORMAT"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = headless.Messages().size();
    EXPECT_EQ(Load(std::string(c.name) + ".wav", c.file), -1);
    EXPECT_EQ(sound.GetSampleCount(), 0);
    // Fatal on a mismatch, because the loop below indexes the new messages by the expected count.
    ASSERT_EQ(headless.Messages().size() - before, c.messages.size());
    for (size_t i = 0; i < c.messages.size(); ++i) {
      // Message boxes arrive as UTF-8, captioned "Error".
      const std::string& m = headless.Messages()[before + i];
      const std::string tail = host::SjisToUtf8(c.messages[i]);
      EXPECT_EQ(m.rfind("Error: ", 0), 0u) << m;
      // Must hold before the substr below: with a shorter message the unsigned subtraction would
      // wrap and substr would throw.
      ASSERT_GE(m.size(), tail.size());
      EXPECT_EQ(m.substr(m.size() - tail.size()), tail) << m;
    }
  }
  const std::string missing = (dir.Path() / "missing.wav").string();
  EXPECT_EQ(sound.LoadSample(missing.c_str()), -1);
  EXPECT_EQ(headless.Messages().back(), "Error: " + missing + host::SjisToUtf8("をオープンできませんでした"));
  EXPECT_EQ(Load("good.wav", Beep(50)), 0) << "the next load takes the index no failure used";
}

// A sound that is there but refused is named on stderr with the reason,
// beside the message boxes; a missing one only has its message box.
TEST_F(SoundEffects, ARefusedSoundIsNamedWithTheReason) {
  // Four bits in one channel make FmtBody's block size 1 * 4 / 8 = 0, which is where the "0-byte
  // blocks" of the expected reason comes from.
  Bytes adpcm = FmtBody(1, 22050, 4, 2);
  Put16(adpcm, 0);
  struct Case {
    const char* name;
    Bytes file;
    const char* reason;
  } cases[] = {
      {"Text.wav", Bytes{'h', 'e', 'l', 'l', 'o'}, "no RIFF WAVE header or no format chunk"},
      {"NoData.wav", Riff(Chunk("fmt ", FmtBody(1, 22050, 16))), "no data chunk in the WAVE file"},
      {"Adpcm.wav", Riff(Concat({Chunk("fmt ", adpcm), Chunk("data", Bytes(30, 1))})),
       "a WAVE format the game does not play (format tag 2, 1 channels, 4 bits, 22050 Hz, 0-byte blocks)"},
      {"Empty.wav", PcmWave(1, 22050, 16, {}), "the WAVE data holds not one whole sample"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.Write(c.name, c.file);
    const size_t before = headless.Reports().size();
    EXPECT_EQ(sound.LoadSample(path.c_str()), -1);
    ASSERT_EQ(headless.Reports().size(), before + 1);
    EXPECT_EQ(headless.Reports().back(), "qv: " + path + ": " + c.reason);
  }
  const size_t before = headless.Reports().size();
  EXPECT_EQ(sound.LoadSample((dir.Path() / "missing.wav").string().c_str()), -1);
  EXPECT_EQ(headless.Reports().size(), before);
}

// Files as sox and common editors write them load into what the voices play:
// 16-bit samples, folded to stereo past two channels.
TEST_F(SoundEffects, WideAndManyChannelFormatsLoadConverted) {
  // Conversion rules by example: 24-bit samples keep their upper 16 bits (0x123456 to 0x1234).
  // Floats scale by 32768 and clamp, so 1.0 gives 32767 and -2.0 gives -32768. Four channels fold
  // in pairs: left (0.5 + 0.0) / 2 is 8192, right (0.25 - 0.25) / 2 is 0.
  struct Case {
    const char* name;
    Bytes file;
    uint16_t channels;
    std::vector<int16_t> samples;
  } cases[] = {
      {"24-bit extensible", WaveWithFmt(ExtensibleFmt(1, 22050, 24, 1, 0x4), Pcm24Bytes({0x7FFFFF, 0x123456, -0x800000})),
       1, {32767, 0x1234, -32768}},
      {"32-bit float", WaveWithFmt(FloatFmt(2, 22050, 32), Float32Bytes({1.0f, -1.0f, 0.5f, -2.0f})), 2,
       {32767, -32768, 16384, -32768}},
      {"four float channels", WaveWithFmt(ExtensibleFmt(4, 22050, 32, 3, 0x33), Float32Bytes({0.5f, 0.25f, 0.0f, -0.25f})),
       2, {8192, 0}},
  };
  int32_t index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Load(std::string(c.name) + ".wav", c.file), index);
    const auto& pcm = sound.GetSample(index, 0)->GetBuffer();
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->format.channels, c.channels);
    EXPECT_EQ(pcm->format.bitsPerSample, 16);
    EXPECT_EQ(pcm->format.samplesPerSec, 22050u);
    EXPECT_EQ(pcm->bytes, Pcm16Bytes(c.samples));
    // The clock does not move in this loop, so the few samples of the earlier cases still occupy
    // their channels and the channel number equals the index.
    EXPECT_EQ(sound.PlaySample(index, -1, 100, 100, 0), index);
    ++index;
  }
  EXPECT_TRUE(headless.Messages().empty());
}

TEST_F(SoundEffects, ShutdownTwiceAndAfterwardsEverythingRefuses) {
  ASSERT_EQ(Load("a.wav", Beep(100)), 0);
  sound.Shutdown();
  sound.Shutdown();
  EXPECT_FALSE(sound.IsReady());
  EXPECT_EQ(sound.GetSampleCount(), 0);
  EXPECT_EQ(sound.LoadSample(dir.Write("b.wav", Beep(100)).c_str()), -1);
  EXPECT_EQ(sound.PlaySample(0, -1, 100, 100, 0), -1);
  EXPECT_EQ(sound.FindFreeChannel(), -1);
  // And it starts again.
  ASSERT_EQ(sound.Init(true), 1);
  EXPECT_EQ(Load("c.wav", Beep(100)), 0);
}

TEST(SoundWithoutDevice, RunsSilentAndVoicesStillEnd) {
  host::HeadlessHost headless;
  headless.SetEchoMessages(false);
  // Has to come before Init, which is why this test sets up its own host instead of using the
  // fixture, whose SetUp has already started the sound.
  headless.SetAudioDevice(false);
  host::Install(&headless);
  TempDir dir;
  SoundSystem sound;
  ASSERT_EQ(sound.Init(true), 1) << "no device is no reason to end";
  EXPECT_TRUE(sound.IsReady());
  const std::string path = dir.Write("a.wav", Beep(200));
  ASSERT_EQ(sound.LoadSample(path.c_str()), 0);
  EXPECT_EQ(sound.PlaySample(0, -1, 100, 100, 0), 0);
  // The frame loop's updates move the unheard mixer on by the clock.
  for (int frame = 0; frame < 10; ++frame) {
    // Ten frames of 17 ms make 170 ms, short of the 200 ms sound; the five after them reach 255
    // ms, past its end.
    headless.Sleep(17);
    sound.Update();
  }
  EXPECT_TRUE(sound.IsChannelPlaying(0));
  for (int frame = 0; frame < 5; ++frame) {
    headless.Sleep(17);
    sound.Update();
  }
  EXPECT_FALSE(sound.IsChannelPlaying(0));
  EXPECT_TRUE(headless.Messages().empty());
  sound.Shutdown();
  // The host is a local of this test, so its pointer must be withdrawn before it goes out of
  // scope.
  host::Install(nullptr);
}

// A sample's own buffer plays outside the 16 channels; played again while it
// sounds, it starts over.
TEST(SoundSampleOwnBuffer, PlaysOutsideTheChannelsAndStartsOverWhenPlayedAgain) {
  host::HeadlessHost headless;
  headless.SetEchoMessages(false);
  headless.SetAudioCapture(true);
  host::Install(&headless);
  TempDir dir;
  // 100 ms at the output rate, so that the output is the sound sample for sample.
  std::vector<int16_t> samples(4410);
  // A ramp from -2000 to 2409: no two samples are equal, so a shift of even one output frame fails
  // the comparison.
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(static_cast<int>(i) - 2000);
  SoundSystem sound;
  ASSERT_EQ(sound.Init(true), 1);
  const int32_t index = sound.LoadSample(dir.Write("a.wav", PcmWave(1, 44100, 16, Pcm16Bytes(samples))).c_str());
  ASSERT_EQ(index, 0);
  SoundSample* s = sound.GetSample(index, 0);
  EXPECT_EQ(s->Play(), 1);
  EXPECT_EQ(sound.CountPlaying(), 0) << "no channel plays it";
  headless.Sleep(50);
  ASSERT_TRUE(s->own && s->own->IsPlaying());
  EXPECT_EQ(s->Play(), 1);
  headless.Sleep(150);
  EXPECT_FALSE(s->own->IsPlaying()) << "played once, it ends";
  const std::vector<int16_t>& out = headless.CapturedAudio();
  // 50 + 150 ms at 44100 Hz are 8820 frames of two channels, 17640 values.
  ASSERT_EQ(out.size(), 2u * 44100 / 5);
  for (size_t i = 0; i < out.size() / 2; ++i) {
    // The first 2205 frames (50 ms) are the interrupted start, the next 4410 the complete sound
    // from its beginning, and the rest silence.
    const int16_t expected = i < 2205 ? samples[i] : i < 2205 + 4410 ? samples[i - 2205] : 0;
    ASSERT_EQ(out[2 * i], expected) << "output frame " << i;
  }
  // Freed, it stops at once and has nothing left to play.
  EXPECT_EQ(s->Play(), 1);
  sound.FreeSamplesFrom(0);
  // `s` still points at its entry, which was emptied in place, so Play can be asked again and
  // answers 0.
  EXPECT_FALSE(s->own);
  EXPECT_EQ(s->Play(), 0);
  EXPECT_EQ(SoundSample{}.Play(), 0) << "an empty entry";
  sound.Shutdown();
  host::Install(nullptr);
}

TEST(SampleBlock, ReleaseFromAnEntryOnStoresItAsTheCount) {
  std::shared_ptr<const host::PcmData> pcm;
  host::PcmFormat f;
  ASSERT_EQ(host::Mixer::CreateSample(f, Bytes(8, 0), pcm), host::AudioResult::Ok);
  // `n` is clamped to 0..64 before it is stored: -5 counts as 0 and 100 as 64.
  struct Case {
    int32_t n, count, kept;
  } cases[] = {{10, 10, 10}, {0, 0, 0}, {63, 63, 63}, {64, 64, 64}, {-5, 0, 0}, {100, 64, 64}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    SampleBlock block;
    for (SoundSample& s : block.entries) {
      s.buffer = pcm;
      s.loaded = 1;
    }
    block.ReleaseSamplesFrom(c.n);
    // The test does not set `count` beforehand, so this value comes from the call.
    EXPECT_EQ(block.count, c.count);
    int kept = 0;
    for (int i = 0; i < SAMPLES_PER_BLOCK; ++i) {
      EXPECT_EQ(block.entries[i].loaded != 0, i < c.kept) << i;
      EXPECT_EQ(block.entries[i].buffer != nullptr, i < c.kept) << i;
      // Adds the flags themselves, so the total also checks that the kept entries still hold
      // exactly 1.
      kept += block.entries[i].loaded;
    }
    EXPECT_EQ(kept, c.kept);
  }
}

TEST_F(SoundEffects, ChannelQueriesOutsideTheChannelsAnswerNo) {
  const int32_t s = Load("a.wav", Beep(500));
  EXPECT_EQ(sound.PlaySample(s, 15, 100, 100, 0), 15);
  EXPECT_EQ(sound.IsChannelPlaying(15), 1);
  EXPECT_EQ(sound.IsChannelPlaying(0), 0);
  for (int32_t c : {-1, 16, 1000}) EXPECT_EQ(sound.IsChannelPlaying(c), 0) << c;
  EXPECT_EQ(sound.CountPlaying(), 1);
  // The 500 ms sound has not run out, as the clock has not moved; it is the shutdown that turns
  // these answers to 0.
  sound.Shutdown();
  EXPECT_EQ(sound.IsChannelPlaying(15), 0);
  EXPECT_EQ(sound.CountPlaying(), 0);
}

TEST(SoundResults, EveryNamedResultAndTheRest) {
  using host::AudioResult;
  // Ok and a value without a name share the fallback text, so the returned name alone cannot tell
  // success from an unknown error.
  const std::pair<AudioResult, const char*> names[] = {
      {AudioResult::Unsupported, "DSERR_UNSUPPORTED"},
      {AudioResult::Generic, "DSERR_GENERIC"},
      {AudioResult::NoAggregation, "DSERR_NOAGGREGATION"},
      {AudioResult::OutOfMemory, "DSERR_OUTOFMEMORY"},
      {AudioResult::InvalidParam, "DSERR_INVALIDPARAM"},
      {AudioResult::Allocated, "DSERR_ALLOCATED"},
      {AudioResult::ControlUnavail, "DSERR_CONTROLUNAVAIL"},
      {AudioResult::InvalidCall, "DSERR_INVALIDCALL"},
      {AudioResult::PrioLevelNeeded, "DSERR_PRIOLEVELNEEDED"},
      {AudioResult::BadFormat, "DSERR_BADFORMAT"},
      {AudioResult::NoDriver, "DSERR_NODRIVER"},
      {AudioResult::AlreadyInitialized, "DSERR_ALREADYINITIALIZED"},
      {AudioResult::BufferLost, "DSERR_BUFFERLOST"},
      {AudioResult::OtherAppHasPrio, "DSERR_OTHERAPPHASPRIO"},
      {AudioResult::Uninitialized, "DSERR_UNINITIALIZED"},
      {AudioResult::Ok, "Unknown HRESULT"},
      {static_cast<AudioResult>(200), "Unknown HRESULT"},
  };
  for (const auto& [result, name] : names) EXPECT_STREQ(GetDsErrorName(result), name);
}
