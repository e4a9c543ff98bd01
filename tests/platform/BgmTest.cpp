// The streamed music: the refill over a ring whose play cursor the test moves,
// the end of a piece, wraps to the loop point, files that must not hang the
// refill, fades, pausing, and the worker on the virtual clock.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/SoundSystem.h"
#include "platform/SoundTestSupport.h"

using namespace soundtest;

namespace {

// Data bytes that tell their position: byte i of the data is i mod 251 + 1
// (never 0 and never the 8-bit silence 0x80 twice in a row).
Bytes Pattern(size_t n) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(i % 251 + 1);
  return b;
}

class Bgm : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    auto mixer = std::make_unique<FakeRingMixer>();
    ringOf_ = mixer->ring;
    ASSERT_EQ(sound.Init(true, std::move(mixer)), 1);
  }
  void TearDown() override {
    sound.Shutdown();
    HeadlessTest::TearDown();
  }
  FakeRing& Ring() { return **ringOf_; }

  // Starts `data` as 8-bit mono music at 1000 Hz: the ring is 2000 bytes.
  int Play(const Bytes& file, int loop, uint32_t loopMs = 0) {
    const std::string path = dir.Write("m" + std::to_string(serial_++) + ".wav", file);
    sound.SetLoopPos(loopMs);
    return sound.PlayBgm(path.c_str(), loop);
  }

  // Moves the play cursor on by `step` bytes and refills; checks that what
  // the refill wrote is the next stretch of `expected`, read from `*pos` on.
  void Advance(uint32_t step, const Bytes& expected, size_t* pos) {
    FakeRing& r = Ring();
    const uint32_t from = r.cursor;
    r.cursor = (r.cursor + step) % r.Size();
    ASSERT_EQ(sound.FillBgm(0), 1);
    for (uint32_t i = 0; i < step; ++i) {
      ASSERT_EQ(r.ring[(from + i) % r.Size()], expected[(*pos + i) % expected.size()])
          << "byte " << i << " of the refill at stream position " << *pos;
    }
    *pos += step;
  }

  TempDir dir;
  SoundSystem sound;

 private:
  std::shared_ptr<FakeRing*> ringOf_;
  int serial_ = 0;
};

// What a looping piece sounds like: the data once, then from the loop point on for ever.
Bytes LoopedStream(const Bytes& data, size_t loopBytes, size_t length) {
  Bytes s(data);
  while (s.size() < length) s.insert(s.end(), data.begin() + static_cast<std::ptrdiff_t>(loopBytes), data.end());
  return s;
}

}  // namespace

TEST_F(Bgm, FirstFillAndLoopAtTheStart) {
  const Bytes data = Pattern(5000);
  ASSERT_EQ(Play(PcmWave(1, 1000, 8, data), 1), 1);
  EXPECT_TRUE(sound.IsBgmPlaying());
  EXPECT_EQ(Ring().Size(), 2000u);
  EXPECT_EQ(Bytes(Ring().ring.begin(), Ring().ring.end()), Bytes(data.begin(), data.begin() + 2000));
  const Bytes expected = LoopedStream(data, 0, 20000);
  size_t pos = 2000;
  // Steps that wrap the ring in the middle of a refill, and a wrap of the data inside one.
  for (uint32_t step : {700u, 900u, 1300u, 1999u, 1u, 1500u, 1100u, 1800u}) Advance(step, expected, &pos);
  EXPECT_TRUE(sound.IsBgmPlaying());
}

TEST_F(Bgm, LoopsAtTheLoopPointInWholeBlocks) {
  // 16-bit stereo at 1003 Hz: 4012 bytes a second, so 1234 ms are 4950.8
  // bytes, lowered to the whole block 4948.
  const Bytes data = Pattern(16000);
  ASSERT_EQ(Play(PcmWave(2, 1003, 16, data), 1, 1234), 1);
  const Bytes expected = LoopedStream(data, 4948, 60000);
  size_t pos = Ring().Size();
  for (int i = 0; i < 12; ++i) Advance(3000, expected, &pos);
}

TEST_F(Bgm, APieceThatDoesNotLoopEndsInSilence) {
  const Bytes data = Pattern(3000);
  ASSERT_EQ(Play(PcmWave(1, 1000, 8, data), 0), 1);
  Bytes expected = data;
  expected.resize(10000, 0x80);
  size_t pos = 2000;
  Advance(1000, expected, &pos);  // meets the end of the data
  EXPECT_TRUE(sound.IsBgmPlaying());
  Advance(1000, expected, &pos);  // silence
  EXPECT_TRUE(sound.IsBgmPlaying());
  Advance(900, expected, &pos);
  EXPECT_TRUE(sound.IsBgmPlaying()) << "1900 bytes played since the end was met";
  Ring().cursor = (Ring().cursor + 100) % 2000;
  EXPECT_EQ(sound.FillBgm(0), 1);
  EXPECT_FALSE(sound.IsBgmPlaying()) << "one ring length played since";
  EXPECT_FALSE(Ring().playing);
}

TEST_F(Bgm, APieceThatEndedStaysEndedWhenResumed) {
  ASSERT_EQ(Play(PcmWave(1, 1000, 8, Pattern(3000)), 0), 1);
  // A pause while the silence after the end counts down: the resume goes on counting.
  Ring().cursor = 1000;
  sound.FillBgm(0);  // meets the end
  sound.PauseBgm();
  sound.ResumeBgm();
  EXPECT_TRUE(sound.IsBgmPlaying());
  for (uint32_t c : {0u, 1000u, 0u}) {
    Ring().cursor = c;
    sound.FillBgm(0);
  }
  ASSERT_FALSE(sound.IsBgmPlaying());
  // Losing and regaining the window after the end: nothing starts again.
  sound.PauseBgm();
  sound.ResumeBgm();
  EXPECT_FALSE(sound.IsBgmPlaying());
  EXPECT_FALSE(Ring().playing);
  for (uint32_t c : {1000u, 0u, 1000u}) {
    Ring().cursor = c;
    sound.FillBgm(0);
  }
  EXPECT_FALSE(sound.IsBgmPlaying());
}

TEST_F(Bgm, SilenceOf16BitMusicIsZero) {
  const Bytes data = Pattern(2400);
  ASSERT_EQ(Play(PcmWave(1, 1000, 16, data), 0), 1);  // a 4000-byte ring holds it all
  EXPECT_EQ(Bytes(Ring().ring.begin(), Ring().ring.begin() + 2400), data);
  EXPECT_EQ(Bytes(Ring().ring.begin() + 2400, Ring().ring.end()), Bytes(1600, 0));
}

// Music in a format the voices do not play is converted refill by refill: the
// ring holds 16-bit samples, and the loop point is found in the file's blocks.
TEST_F(Bgm, WideSamplesAreConvertedAtEveryRefillAndLoop) {
  // 24-bit stereo at 1000 Hz, 3000 frames; sample c of frame i sounds as 2i + c + 1.
  std::vector<int32_t> wide;
  std::vector<int16_t> narrow;
  for (int i = 0; i < 3000; ++i) {
    for (int c = 0; c < 2; ++c) {
      wide.push_back((2 * i + c + 1) << 8 | 0x7F);
      narrow.push_back(static_cast<int16_t>(2 * i + c + 1));
    }
  }
  ASSERT_EQ(Play(WaveWithFmt(ExtensibleFmt(2, 1000, 24, 1, 0x3), Pcm24Bytes(wide)), 1, 500), 1);
  EXPECT_EQ(Ring().Format().bitsPerSample, 16);
  EXPECT_EQ(Ring().Size(), 8000u) << "two seconds of 16-bit stereo";
  // 500 ms are 500 frames: 3000 bytes of the file, 2000 of the ring.
  const Bytes expected = LoopedStream(Pcm16Bytes(narrow), 2000, 80000);
  EXPECT_EQ(Bytes(Ring().ring.begin(), Ring().ring.end()), Bytes(expected.begin(), expected.begin() + 8000));
  size_t pos = 8000;
  for (uint32_t step : {2400u, 3000u, 7996u, 4u, 5000u, 4400u, 6000u, 7000u}) Advance(step, expected, &pos);
  EXPECT_TRUE(sound.IsBgmPlaying());
}

TEST_F(Bgm, ManyChannelsFoldToStereoAndEndInSixteenBitSilence) {
  // Three 8-bit channels as sox writes them, without a channel mask: front
  // left, front right and centre. Each side is the mean of its own and the centre.
  Bytes data;
  std::vector<int16_t> folded;
  for (int i = 0; i < 1500; ++i) {
    const int l = i % 50, r = -(i % 40), c = 10;
    for (int v : {l, r, c}) data.push_back(static_cast<uint8_t>(128 + v));
    folded.push_back(static_cast<int16_t>((l + c) * 128));
    folded.push_back(static_cast<int16_t>((r + c) * 128));
  }
  ASSERT_EQ(Play(WaveWithFmt(ExtensibleFmt(3, 1000, 8, 1, 0), data), 0), 1);
  ASSERT_EQ(Ring().Size(), 8000u);
  Bytes expected = Pcm16Bytes(folded);
  expected.resize(8000, 0);  // the silence of 16-bit sound, not the 0x80 of the file's 8 bits
  EXPECT_EQ(Bytes(Ring().ring.begin(), Ring().ring.end()), expected);
  Ring().cursor = 4000;
  ASSERT_EQ(sound.FillBgm(0), 1);
  EXPECT_TRUE(sound.IsBgmPlaying());
  EXPECT_EQ(Bytes(Ring().ring.begin(), Ring().ring.begin() + 4000), Bytes(4000, 0));
  Ring().cursor = 0;
  ASSERT_EQ(sound.FillBgm(0), 1);
  EXPECT_FALSE(sound.IsBgmPlaying()) << "one ring length played since the end";
}

TEST_F(Bgm, APieceShorterThanTheRingLoopsInsideTheFirstFill) {
  const Bytes data = Pattern(600);
  ASSERT_EQ(Play(PcmWave(1, 1000, 8, data), 1, 100), 1);
  const Bytes expected = LoopedStream(data, 100, 2000);
  EXPECT_EQ(Bytes(Ring().ring.begin(), Ring().ring.end()), Bytes(expected.begin(), expected.begin() + 2000));
}

TEST_F(Bgm, FilesThatWouldHangTheRefillEndOrLoopWhole) {
  const Bytes data = Pattern(3000);
  // A loop point past the data loops the whole piece.
  ASSERT_EQ(Play(PcmWave(1, 1000, 8, data), 1, 99999), 1);
  size_t pos = 2000;
  const Bytes whole = LoopedStream(data, 0, 20000);
  for (int i = 0; i < 6; ++i) Advance(1500, whole, &pos);

  // A loop point exactly at the end, too.
  ASSERT_EQ(Play(PcmWave(1, 1000, 8, data), 1, 3000), 1);
  pos = 2000;
  for (int i = 0; i < 6; ++i) Advance(1500, whole, &pos);

  // An empty data chunk that should loop: silence, then the end.
  ASSERT_EQ(Play(PcmWave(1, 1000, 8, {}), 1), 1);
  EXPECT_EQ(Bytes(Ring().ring.begin(), Ring().ring.end()), Bytes(2000, 0x80));
  Ring().cursor = 1000;
  sound.FillBgm(0);
  Ring().cursor = 0;
  sound.FillBgm(0);
  EXPECT_FALSE(sound.IsBgmPlaying());

  // A data chunk claiming more than the file holds loops over what is there.
  const Bytes truncated = Riff(Concat({Chunk("fmt ", FmtBody(1, 1000, 8)), Chunk("data", data, 1000000)}));
  ASSERT_EQ(Play(truncated, 1), 1);
  pos = 2000;
  for (int i = 0; i < 6; ++i) Advance(1500, whole, &pos);
}

TEST_F(Bgm, ARefillThatCannotLockTriesTheWholeStretchNextTime) {
  ASSERT_EQ(Play(PcmWave(1, 1000, 8, Pattern(8000)), 1), 1);
  Ring().failLocks = true;
  Ring().cursor = 1000;
  EXPECT_EQ(sound.FillBgm(0), 0);
  Ring().failLocks = false;
  Ring().cursor = 1500;
  EXPECT_EQ(sound.FillBgm(0), 1);
  EXPECT_EQ(Ring().lastLockOffset, 0u);
  EXPECT_EQ(Ring().lastLockBytes, 1500u);
  EXPECT_EQ(Ring().ring[0], Pattern(8000)[2000]);
}

TEST_F(Bgm, FormatsTheRingCannotHoldAreRefused) {
  Bytes zeroAlign = FmtBody(1, 1000, 8);
  zeroAlign[12] = 0;  // nBlockAlign
  Bytes zeroRate = FmtBody(1, 1000, 8);
  zeroRate[8] = zeroRate[9] = 0;  // nAvgBytesPerSec
  Bytes huge = FmtBody(2, 4000000, 16);
  for (const Bytes& fmt : {zeroAlign, zeroRate, huge}) {
    EXPECT_EQ(Play(Riff(Concat({Chunk("fmt ", fmt), Chunk("data", Pattern(100))})), 1), 0);
    EXPECT_FALSE(sound.IsBgmPlaying());
  }
}

// Music the game refuses would only be silence: the line says which file and why.
TEST_F(Bgm, ARefusedPieceIsNamedWithTheReason) {
  Bytes adpcm = FmtBody(2, 44100, 4, 2);
  Put16(adpcm, 0);
  const std::string path = dir.Write("Title.wav", Riff(Concat({Chunk("fmt ", adpcm), Chunk("data", Pattern(100))})));
  EXPECT_EQ(sound.PlayBgm(path.c_str(), 1), 0);
  ASSERT_EQ(headless.Reports().size(), 1u);
  EXPECT_EQ(headless.Reports().back(),
            "qv: " + path + ": a WAVE format the game does not play (format tag 2, 2 channels, 4 bits, 44100 Hz, 1-byte blocks)");
  const std::string noData = dir.Write("NoData.wav", Riff(Chunk("fmt ", FmtBody(1, 1000, 8))));
  EXPECT_EQ(sound.PlayBgm(noData.c_str(), 1), 0);
  ASSERT_EQ(headless.Reports().size(), 2u);
  EXPECT_EQ(headless.Reports().back(), "qv: " + noData + ": no data chunk in the WAVE file");
  EXPECT_EQ(sound.PlayBgm((dir.Path() / "nothing.wav").string().c_str(), 1), 0);
  EXPECT_EQ(headless.Reports().size(), 2u);  // a missing piece stays silent
}

TEST_F(Bgm, AMissingFileStopsTheOldMusicAndFails) {
  ASSERT_EQ(Play(PcmWave(1, 1000, 8, Pattern(3000)), 1), 1);
  EXPECT_EQ(sound.PlayBgm((dir.Path() / "nothing.wav").string().c_str(), 1), 0);
  EXPECT_FALSE(sound.IsBgmPlaying());
  sound.ResumeBgm();  // nothing left to resume
  EXPECT_FALSE(sound.IsBgmPlaying());
}

TEST_F(Bgm, PauseAndResume) {
  sound.PauseBgm();  // nothing plays yet: nothing happens
  sound.ResumeBgm();
  EXPECT_FALSE(sound.IsBgmPlaying());
  ASSERT_EQ(Play(PcmWave(1, 1000, 8, Pattern(3000)), 1), 1);
  Ring().events.clear();
  sound.PauseBgm();
  EXPECT_FALSE(sound.IsBgmPlaying());
  sound.ResumeBgm();
  EXPECT_TRUE(sound.IsBgmPlaying());
  EXPECT_EQ(Ring().events, (std::vector<std::string>{"stop", "play"}));
}

TEST_F(Bgm, APauseWaitsForARunningRefill) {
  ASSERT_EQ(Play(PcmWave(1, 1000, 8, Pattern(8000)), 1), 1);
  FakeRing& r = Ring();
  r.events.clear();
  r.cursor = 1000;
  r.Hold();
  std::thread refill([&] { sound.FillBgm(0); });  // as the worker does
  r.WaitUntilInLock();
  std::atomic<bool> paused{false};
  std::thread pause([&] {
    sound.PauseBgm();
    paused = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(paused) << "the pause must wait for the refill";
  EXPECT_TRUE(r.events.empty());
  r.Release();
  refill.join();
  pause.join();
  EXPECT_TRUE(paused);
  EXPECT_EQ(r.events, (std::vector<std::string>{"unlock", "stop"}));
}

TEST_F(Bgm, FadesStepTheVolume) {
  ASSERT_EQ(Play(PcmWave(1, 1000, 8, Pattern(3000)), 1), 1);
  EXPECT_EQ(Ring().volumes, (std::vector<int32_t>{0}));
  Ring().volumes.clear();
  sound.StartBgmFade(1, 4);
  for (int i = 0; i < 6; ++i) sound.StepBgmFade();
  // 75, 50, 25 and 0 %; the fade then stands still.
  EXPECT_EQ(std::vector<int32_t>(Ring().volumes.begin(), Ring().volumes.begin() + 4),
            (std::vector<int32_t>{-124, -301, -602, -10000}));
  EXPECT_TRUE(sound.IsBgmPlaying()) << "a fade-out ends silent with the music running";

  Ring().volumes.clear();
  sound.StartBgmFade(2, 2);
  sound.StepBgmFade();
  sound.StepBgmFade();
  EXPECT_EQ(std::vector<int32_t>(Ring().volumes.begin(), Ring().volumes.begin() + 2), (std::vector<int32_t>{-301, 0}));

  Ring().volumes.clear();
  sound.StartBgmFade(1, 0);  // a length of 0 fades in one step
  sound.StepBgmFade();
  EXPECT_EQ(Ring().volumes, (std::vector<int32_t>{-10000}));

  ASSERT_EQ(Play(PcmWave(1, 1000, 8, Pattern(3000)), 1), 1);
  EXPECT_EQ(Ring().Volume(), 0) << "new music starts at full volume";
}

// The worker on the virtual clock with the real mixer: the output is the file,
// the loop and all, sample for sample.
TEST(BgmWorker, StreamsTheFileThroughTheRingInVirtualTime) {
  host::HeadlessHost headless;
  headless.SetEchoMessages(false);
  headless.SetAudioCapture(true);
  host::Install(&headless);
  TempDir dir;
  // 3 s of 16-bit mono at the output rate, every sample different.
  std::vector<int16_t> samples(3 * 44100);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(static_cast<int>(i % 60000) - 30000);
  const std::string path = dir.Write("song.wav", PcmWave(1, 44100, 16, Pcm16Bytes(samples)));
  SoundSystem sound;
  ASSERT_EQ(sound.Init(true), 1);
  sound.SetLoopPos(1000);
  ASSERT_EQ(sound.PlayBgm(path.c_str(), 1), 1);
  for (int i = 0; i < 8000 / 17; ++i) headless.Sleep(17);
  sound.Shutdown();
  host::Install(nullptr);

  const std::vector<int16_t>& out = headless.CapturedAudio();
  ASSERT_GE(out.size(), 2u * 44100 * 7);
  for (size_t i = 0; i < out.size() / 2; ++i) {
    const size_t src = i < samples.size() ? i : 44100 + (i - samples.size()) % (samples.size() - 44100);
    ASSERT_EQ(out[2 * i], samples[src]) << "output frame " << i;
    ASSERT_EQ(out[2 * i + 1], samples[src]);
  }
}

TEST(BgmWorker, APieceThatDoesNotLoopStopsByItself) {
  host::HeadlessHost headless;
  headless.SetEchoMessages(false);
  host::Install(&headless);
  TempDir dir;
  const std::string path = dir.Write("once.wav", PcmWave(1, 8000, 8, Bytes(8000 * 3, 0x90)));
  SoundSystem sound;
  ASSERT_EQ(sound.Init(true), 1);
  ASSERT_EQ(sound.PlayBgm(path.c_str(), 0), 1);
  headless.Sleep(4000);
  EXPECT_TRUE(sound.IsBgmPlaying()) << "3 s of data and less than 2 s past the refill that met the end";
  headless.Sleep(3000);
  EXPECT_FALSE(sound.IsBgmPlaying());
  sound.Shutdown();
  host::Install(nullptr);
}

// The worker's pace on the virtual clock: one refill every 60 ticks of 16 ms,
// one fade step every tick, and nothing while the music is paused.
TEST_F(Bgm, TheWorkerRefillsEvery60TicksAndStepsAFadeEveryTick) {
  // The worker sleeps from 0 to 16 ms waiting for music; music starts at 0.
  ASSERT_EQ(Play(PcmWave(1, 1000, 8, Pattern(8000)), 1), 1);
  FakeRing& r = Ring();
  ASSERT_EQ(r.locks, 1) << "the first fill";
  r.volumes.clear();
  sound.StartBgmFade(1, 10);
  r.cursor = 500;
  // Ticks end at 32, 48, ... ms; the 60th tick's refill comes at 16 + 60 * 16 ms.
  headless.Sleep(16 + 9 * 16 - 1);
  EXPECT_EQ(r.volumes.size(), 8u);
  headless.Sleep(1);
  EXPECT_EQ(r.volumes.size(), 9u);
  headless.Sleep(16);
  ASSERT_EQ(r.volumes.size(), 10u);
  EXPECT_EQ(r.volumes.back(), -10000);
  headless.Sleep(16 * 5);
  EXPECT_EQ(r.volumes.size(), 10u) << "the fade has ended";
  headless.Sleep(976 - 16 - 9 * 16 - 16 - 16 * 5 - 1);
  EXPECT_EQ(r.locks, 1);
  headless.Sleep(1);
  EXPECT_EQ(r.locks, 2);
  EXPECT_EQ(r.lastLockBytes, 500u);
  r.cursor = 1200;
  headless.Sleep(959);
  EXPECT_EQ(r.locks, 2);
  headless.Sleep(1);
  EXPECT_EQ(r.locks, 3);
  EXPECT_EQ(r.lastLockOffset, 500u);
  EXPECT_EQ(r.lastLockBytes, 700u);

  // Paused, the worker neither refills nor fades.
  sound.PauseBgm();
  r.cursor = 1900;
  headless.Sleep(100);
  sound.StartBgmFade(2, 4);
  headless.Sleep(3000);
  EXPECT_EQ(r.locks, 3);
  EXPECT_EQ(r.volumes.size(), 10u);
  sound.ResumeBgm();
  headless.Sleep(100);
  EXPECT_EQ(r.volumes.size(), 14u);
  EXPECT_EQ(r.volumes.back(), 0);
}
