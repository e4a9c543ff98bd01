// The generated sounds and music of the default data set, as the game reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "data/MusicTitles.h"
#include "data/SystemResources.h"
#include "host/Files.h"
#include "platform/SoundSystem.h"
#include "platform/SoundTestSupport.h"
#include "platform/WaveReader.h"

namespace {

std::string DataPath(const std::string& gamePath) { return std::string(QV_TEST_DATA_DIR) + "\\" + gamePath; }

struct LoadedWave {
  WaveFormat format;
  std::vector<uint8_t> data;
};

bool ReadWave(const std::string& path, LoadedWave& out) {
  std::unique_ptr<WaveFile> file;
  std::unique_ptr<WaveFormat> format;
  ChunkInfo riff, data;
  if (OpenWaveForRead(path, file, format, riff) != 0 || FindWaveData(file.get(), data, riff) != 0) return false;
  out.format = *format;
  const uint32_t size = data.cksize;
  out.data.resize(size);
  uint32_t read = 0;
  return ReadWaveData(file.get(), size, out.data.data(), data, read) == 0 && read == size;
}

// The sample at frame i, first channel, as -1..1.
double SampleAt(const LoadedWave& w, size_t frame) {
  const size_t at = frame * w.format.blockAlign;
  if (w.format.bitsPerSample == 8) return (w.data[at] - 128) / 128.0;
  return static_cast<int16_t>(w.data[at] | w.data[at + 1] << 8) / 32768.0;
}

// The loudest sample of every channel, as a fraction of full scale, the way
// the mixer scales it (8-bit samples by 256, 16-bit ones as they are).
double Peak(const LoadedWave& w) {
  const size_t bytes = w.format.bitsPerSample == 8 ? 1 : 2;
  double top = 0;
  for (size_t at = 0; at + bytes <= w.data.size(); at += bytes) {
    const double v = bytes == 1 ? (w.data[at] - 128) / 128.0
                                : static_cast<int16_t>(w.data[at] | w.data[at + 1] << 8) / 32768.0;
    top = std::max(top, std::fabs(v));
  }
  return top;
}

double Rms(const LoadedWave& w) {
  const size_t frames = w.data.size() / w.format.blockAlign;
  double sum = 0;
  for (size_t i = 0; i < frames; ++i) sum += SampleAt(w, i) * SampleAt(w, i);
  return std::sqrt(sum / static_cast<double>(frames));
}

}  // namespace

class DefaultSounds : public soundtest::HeadlessTest {};

TEST_F(DefaultSounds, TheSystemSoundsLoadInTableOrderAndDiffer) {
  SoundSystem sound;
  ASSERT_EQ(sound.Init(true), 1);
  std::set<std::vector<uint8_t>> distinct;
  for (int i = 0; i < SYSTEM_SOUND_COUNT; ++i) {
    SCOPED_TRACE(SYSTEM_SOUND_FILES[i]);
    EXPECT_EQ(sound.LoadSample(DataPath(SYSTEM_SOUND_FILES[i]).c_str()), i);
    LoadedWave w;
    ASSERT_TRUE(ReadWave(DataPath(SYSTEM_SOUND_FILES[i]), w));
    host::PcmFormat pcm;
    EXPECT_TRUE(ToPcmFormat(w.format, pcm));
    const double seconds = static_cast<double>(w.data.size()) / w.format.avgBytesPerSec;
    EXPECT_GT(seconds, 0.02);
    EXPECT_LT(seconds, 1.5) << "an effect is short";
    EXPECT_GT(Rms(w), 0.025) << "and audible";
    distinct.insert(w.data);
  }
  EXPECT_EQ(distinct.size(), static_cast<size_t>(SYSTEM_SOUND_COUNT));
  EXPECT_TRUE(headless.Messages().empty());
  sound.Shutdown();
}

TEST(DefaultMusic, EveryPieceOutlastsTheRingAndLoopsCleanly) {
  std::vector<std::string> names = {"Title", "Menu", "CharSel", "Stage00"};
  for (int s = 1; s <= 8; ++s) {
    char name[16];
    std::snprintf(name, sizeof name, "Stage%02d", s);
    names.push_back(name);
  }
  int nonZeroLoops = 0;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    LoadedWave w;
    ASSERT_TRUE(ReadWave(DataPath("BGM\\" + name + ".wav"), w));
    host::PcmFormat pcm;
    ASSERT_TRUE(ToPcmFormat(w.format, pcm));
    const double seconds = static_cast<double>(w.data.size()) / w.format.avgBytesPerSec;
    EXPECT_GT(seconds, 5.0) << "several seconds, longer than the 2-second ring";
    EXPECT_LT(seconds, 12.0);
    EXPECT_GT(Rms(w), 0.025);

    std::vector<uint8_t> text;
    ASSERT_TRUE(host::ReadWholeFile(DataPath("BGM\\" + name + ".txt"), text));
    const std::string t(text.begin(), text.end());
    const size_t at = t.find("#LOOPPOS ");
    ASSERT_NE(at, std::string::npos);
    const int loopMs = std::atoi(t.c_str() + at + 9);
    if (loopMs != 0) ++nonZeroLoops;
    if (name == "Title") {
      EXPECT_GT(loopMs, 0) << "the title music loops after its opening";
    }
    const size_t loopFrame = static_cast<size_t>(loopMs) * w.format.samplesPerSec / 1000;
    const size_t frames = w.data.size() / w.format.blockAlign;
    ASSERT_LT(loopFrame, frames);
    // The end runs into the loop point without a jump: both are near silence.
    EXPECT_LT(std::fabs(SampleAt(w, frames - 1)), 0.02);
    EXPECT_LT(std::fabs(SampleAt(w, loopFrame)), 0.02);
  }
  EXPECT_GE(nonZeroLoops, 1);
}

// The game plays its music and its effects at full volume and adds them up:
// every piece and every effect keeps below its level, so that the music and
// three effects at their peaks at once still stay below full scale. Neither
// is so low that a battle turns quiet.
TEST(DefaultSoundLevels, TheMusicAndThreeEffectsAtOnceStayBelowFullScale) {
  constexpr double MUSIC_LEVEL = 0.23;    // -12.8 dBFS
  constexpr double EFFECT_LEVEL = 0.255;  // -11.9 dBFS
  constexpr double LOWEST_LEVEL = 0.2;    // -14.0 dBFS
  static_assert(MUSIC_LEVEL + 3 * EFFECT_LEVEL < 1.0);

  std::vector<std::string> pieces;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(QV_TEST_DATA_DIR) + "/BGM")) {
    const std::string name = entry.path().filename().string();
    if (name.size() > 4 && name.substr(name.size() - 4) == ".wav") pieces.push_back(name);
  }
  ASSERT_FALSE(pieces.empty());
  double loudestMusic = 0;
  for (const std::string& name : pieces) {
    SCOPED_TRACE(name);
    LoadedWave w;
    ASSERT_TRUE(ReadWave(DataPath("BGM\\" + name), w));
    const double peak = Peak(w);
    EXPECT_LE(peak, MUSIC_LEVEL);
    EXPECT_GE(peak, LOWEST_LEVEL);
    loudestMusic = std::max(loudestMusic, peak);
  }

  std::vector<double> effects;
  for (int i = 0; i < SYSTEM_SOUND_COUNT; ++i) {
    SCOPED_TRACE(SYSTEM_SOUND_FILES[i]);
    LoadedWave w;
    ASSERT_TRUE(ReadWave(DataPath(SYSTEM_SOUND_FILES[i]), w));
    const double peak = Peak(w);
    EXPECT_LE(peak, EFFECT_LEVEL);
    EXPECT_GE(peak, LOWEST_LEVEL);
    effects.push_back(peak);
  }
  std::sort(effects.rbegin(), effects.rend());
  EXPECT_LT(loudestMusic + effects[0] + effects[1] + effects[2], 1.0);
}

// Every piece the program asks for by name is in the default data and plays:
// the table the program's calls take their names from, and the piece of every
// stage the stage list offers. A name without its file plays nothing.
TEST(DefaultMusic, EveryPieceTheProgramAsksForIsThereAndPlays) {
  std::vector<std::string> names(std::begin(music::ALL), std::end(music::ALL));
  int stages = 0;
  for (int n = 1; n < 100; ++n) {
    char map[32], piece[32];
    std::snprintf(map, sizeof map, "Stage\\Stage%02d.dat", n);
    if (!host::ResolveExisting(DataPath(map))) break;
    std::snprintf(piece, sizeof piece, music::STAGE_PATTERN, n);
    names.push_back(piece);
    ++stages;
  }
  EXPECT_GE(stages, 12);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    LoadedWave w;
    ASSERT_TRUE(ReadWave(DataPath("BGM\\" + name), w));
    host::PcmFormat pcm;
    EXPECT_TRUE(ToPcmFormat(w.format, pcm));
    EXPECT_GT(static_cast<double>(w.data.size()) / w.format.avgBytesPerSec, 2.0);
    EXPECT_GT(Rms(w), 0.025);
  }
}

// The results' three pieces play once: each a few seconds long, at the level
// of the rest of the music for most of its length, and ending on a chord that
// dies away into silence rather than stopping short.
TEST(DefaultMusic, TheResultsPiecesEndOnAChordThatDiesAway) {
  std::set<std::vector<uint8_t>> distinct;
  for (const char* name : {music::RESULT_WIN, music::RESULT_LOSE, music::RESULT_LOSE_SPECIAL}) {
    SCOPED_TRACE(name);
    LoadedWave w;
    ASSERT_TRUE(ReadWave(DataPath(std::string("BGM\\") + name), w));
    const size_t frames = w.data.size() / w.format.blockAlign;
    const double seconds = static_cast<double>(frames) / w.format.samplesPerSec;
    EXPECT_GT(seconds, 3.0);
    EXPECT_LT(seconds, 9.0);
    // Quarter seconds: sound in every one, the last well below the loudest,
    // and a silent final sample.
    const size_t quarter = w.format.samplesPerSec / 4;
    std::vector<double> levels;
    for (size_t at = 0; at + quarter <= frames; at += quarter) {
      double sum = 0;
      for (size_t i = at; i < at + quarter; ++i) sum += SampleAt(w, i) * SampleAt(w, i);
      levels.push_back(std::sqrt(sum / static_cast<double>(quarter)));
    }
    ASSERT_GT(levels.size(), 8u);
    const double loudest = *std::max_element(levels.begin(), levels.end());
    for (size_t k = 0; k + 1 < levels.size(); ++k) EXPECT_GT(levels[k], 0.004) << "quarter " << k;
    EXPECT_LT(levels.back(), 0.6 * loudest) << "the last chord dies away";
    EXPECT_LT(std::fabs(SampleAt(w, frames - 1)), 0.01);
    distinct.insert(w.data);
  }
  EXPECT_EQ(distinct.size(), 3u);
}
