// What the whole program sounds like: qv-headless on the default data set,
// its mixed output written to a file and measured.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/Files.h"
#include "platform/SoundTestSupport.h"

namespace {

struct Capture {
  int rate = 0;
  std::vector<int16_t> samples;  // interleaved stereo
};

// Runs the program for `frames` frames with an optional input script and
// further options.
bool RunHeadless(const soundtest::TempDir& dir, const std::string& name, uint32_t frames, const std::string& input,
                 Capture& out, const std::string& options = "") {
  const std::string wav = (dir.Path() / (name + ".wav")).string();
  // A copy of the data: the program writes its settings at exit, and other
  // tests read the generated directory at the same time.
  const std::filesystem::path data = dir.Path() / (name + "-data");
  std::filesystem::copy(QV_TEST_DATA_DIR, data, std::filesystem::copy_options::recursive);
  std::string command = std::string(QV_HEADLESS_EXE) + " --data " + data.string() + " --frames " +
                        std::to_string(frames) + " --audio " + wav;
  if (!input.empty()) command += " --input " + dir.Write(name + ".txt", input);
  if (!options.empty()) command += " " + options;
  if (std::system((command + " 2>/dev/null").c_str()) != 0) return false;
  std::vector<uint8_t> bytes;
  if (!host::ReadWholeFile(wav, bytes) || bytes.size() < 44) return false;
  out.rate = bytes[24] | bytes[25] << 8 | bytes[26] << 16 | bytes[27] << 24;
  out.samples.resize((bytes.size() - 44) / 2);
  for (size_t i = 0; i < out.samples.size(); ++i)
    out.samples[i] = static_cast<int16_t>(bytes[44 + 2 * i] | bytes[45 + 2 * i] << 8);
  return true;
}

// RMS of the output between two times in seconds.
double Rms(const Capture& c, double from, double to) {
  const size_t a = static_cast<size_t>(from * c.rate) * 2, b = static_cast<size_t>(to * c.rate) * 2;
  double sum = 0;
  for (size_t i = a; i < b && i < c.samples.size(); ++i) sum += static_cast<double>(c.samples[i]) * c.samples[i];
  return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0.0;
}

// FNV-1a over the samples as the file holds them, little-endian.
uint64_t HashOf(const std::vector<int16_t>& samples) {
  uint64_t h = 0xCBF29CE484222325u;
  for (const int16_t s : samples) {
    const uint16_t u = static_cast<uint16_t>(s);
    for (const uint8_t b : {static_cast<uint8_t>(u & 0xFF), static_cast<uint8_t>(u >> 8)}) {
      h ^= b;
      h *= 0x100000001B3u;
    }
  }
  return h;
}

}  // namespace

// Eight seconds of a battle of six computer players on the default data: the
// music, the fighters' voices and hits, weapons and items. The hash was taken
// from the mixer as it stood before it learned to skip silent voices and mix
// a frame in one pass (and taken again with that mixer when the battle itself
// changed its course); any change in how the sounds are summed, stepped,
// interpolated or held at full scale changes it.
TEST(ProgramAudio, ABattleMixesToTheSameBytesAsItAlwaysHas) {
  soundtest::TempDir dir;
  const std::string battle = dir.Write("battle.txt", std::string("stage 2\nseed 7\nweapons 4\nitems\n"
                                                                 "fighter 0 0 cpu 3\nfighter 1 1 cpu 3\n"
                                                                 "fighter 2 0 cpu 3\nfighter 3 1 cpu 3\n"
                                                                 "fighter 4 0 cpu 3\nfighter 5 1 cpu 3\n"));
  Capture c;
  ASSERT_TRUE(RunHeadless(dir, "battle", 480, "", c, "--battle " + battle));
  ASSERT_EQ(c.rate, 44100);
  ASSERT_EQ(c.samples.size(), 2u * 359856);
  EXPECT_EQ(HashOf(c.samples), 0xF99E84C57EBA74CDu);
}

TEST(ProgramAudio, TheOpeningMusicIsHeardAndTheSameOnEveryRun) {
  soundtest::TempDir dir;
  Capture first, second;
  ASSERT_TRUE(RunHeadless(dir, "first", 600, "", first));
  ASSERT_EQ(first.rate, 44100);
  EXPECT_GT(first.samples.size(), 2u * 44100 * 9) << "600 frames of 17 ms";
  for (int s = 1; s < 9; ++s) EXPECT_GT(Rms(first, s, s + 1), 1000.0) << "second " << s;
  ASSERT_TRUE(RunHeadless(dir, "second", 600, "", second));
  EXPECT_TRUE(first.samples == second.samples) << "the worker runs on the virtual clock";
}

TEST(ProgramAudio, DeactivatingTheWindowPausesTheMusic) {
  soundtest::TempDir dir;
  Capture c;
  // Frame 200 is at about 3.4 s; inactive passes come every 16 ms, so frame
  // 400 is at about 6.6 s.
  ASSERT_TRUE(RunHeadless(dir, "focus", 600, "200 deactivate\n400 activate\n", c));
  EXPECT_GT(Rms(c, 2.0, 3.3), 1000.0);
  EXPECT_EQ(Rms(c, 3.6, 6.4), 0.0);
  EXPECT_GT(Rms(c, 7.0, 9.0), 1000.0);
}
