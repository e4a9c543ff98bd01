// The results' music as the program plays it: a battle won by a human, one
// lost to the computer and one lost with the special character in slot 2, each
// mixed to a file and measured from the results' music frame on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "data/MusicTitles.h"
#include "host/Files.h"
#include "support/DataDirTest.h"
#include "support/HeadlessProgram.h"

namespace {

constexpr double FRAME_SECONDS = 0.017;
constexpr int RESULT_MUSIC_FRAME = 25;  // of the results scene, counted from 1

struct Capture {
  uint32_t rate = 0, channels = 0;
  std::vector<int16_t> samples;
  // RMS of the first channel from `from` for `length` seconds, as a fraction of full scale.
  double Level(double from, double length) const {
    const size_t a = static_cast<size_t>(from * rate), b = static_cast<size_t>((from + length) * rate);
    double sum = 0;
    size_t n = 0;
    for (size_t i = a; i < b && i * channels < samples.size(); ++i, ++n)
      sum += static_cast<double>(samples[i * channels]) * samples[i * channels];
    return n ? std::sqrt(sum / static_cast<double>(n)) / 32768.0 : 0.0;
  }
};

bool ReadCapture(const std::filesystem::path& path, Capture& c) {
  std::vector<uint8_t> b;
  if (!host::ReadWholeFile(path.string(), b) || b.size() < 44) return false;
  c.channels = b[22] | b[23] << 8;
  c.rate = b[24] | b[25] << 8 | b[26] << 16 | static_cast<uint32_t>(b[27]) << 24;
  c.samples.resize((b.size() - 44) / 2);
  for (size_t i = 0; i < c.samples.size(); ++i) c.samples[i] = static_cast<int16_t>(b[44 + 2 * i] | b[45 + 2 * i] << 8);
  return c.channels > 0 && c.rate > 0;
}

// The length of a generated piece in seconds, from its WAVE header.
double PieceSeconds(const std::filesystem::path& dir, const char* name) {
  std::vector<uint8_t> b;
  if (!host::ReadWholeFile((dir / "BGM" / name).string(), b) || b.size() < 44) return 0;
  const uint32_t bytesPerSecond = b[28] | b[29] << 8 | b[30] << 16 | static_cast<uint32_t>(b[31]) << 24;
  return bytesPerSecond ? static_cast<double>(b.size() - 44) / bytesPerSecond : 0;
}

class ResultsMusicE2E : public qvtest::DataDirTest {
 protected:
  ResultsMusicE2E() : DataDirTest("qv-results-music") {}
};

// The piece the results pick sounds through the whole of its length, once,
// and the output then falls quiet: a missing piece leaves the results silent,
// another piece sounds for another length.
TEST_F(ResultsMusicE2E, EachOutcomePlaysItsOwnPieceOnce) {
  struct Case {
    const char* outcome;
    const char* battle;
    const char* piece;
  };
  const Case cases[] = {
      {"a human wins", "fighter 0 0 pad 1\nfighter 1 1 idle\nhit 5 0 1 999\n", music::RESULT_WIN},
      {"the computer wins", "fighter 0 0 pad 1\nfighter 1 1 cpu 1\nhit 5 1 0 999\n", music::RESULT_LOSE},
      {"the special character's side wins",
       "fighter 0 0 pad 1\nfighter 1 1 cpu 1\nfighter 2 1 cpu 1 kind=1\nhit 5 1 0 999\n", music::RESULT_LOSE_SPECIAL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outcome);
    const double length = PieceSeconds(dir_, c.piece);
    ASSERT_GT(length, 1.0) << c.piece << " is missing from the data";
    const std::filesystem::path wav = dir_ / "results.wav";
    const int frames = 300 + RESULT_MUSIC_FRAME + static_cast<int>((length + 1.5) / FRAME_SECONDS);
    std::string out;
    ASSERT_EQ(qvtest::RunHeadless(dir_,
                                  "--battle " + File("b.txt", std::string("stage 1\nseed 3\n") + c.battle) +
                                      " --frames " + std::to_string(frames) + " --trace --audio '" + wav.string() + "'",
                                  out),
              0)
        << out.substr(0, 2000);
    const size_t at = out.find(" scene 12 ");
    ASSERT_NE(at, std::string::npos) << "no results";
    int resultsFrame = 0;
    ASSERT_EQ(std::sscanf(out.c_str() + out.rfind("frame ", at), "frame %d", &resultsFrame), 1);
    Capture capture;
    ASSERT_TRUE(ReadCapture(wav, capture));
    const double start = (resultsFrame + RESULT_MUSIC_FRAME - 1) * FRAME_SECONDS;
    for (double t = start + 0.1; t + 0.25 < start + length - 0.3; t += 0.25)
      EXPECT_GT(capture.Level(t, 0.25), 0.004) << "silent " << t - start << " s into the music";
    double quietest = 1.0;
    for (double t = start + length + 0.2; t < start + length + 1.2; t += 0.25)
      quietest = std::min(quietest, capture.Level(t, 0.25));
    EXPECT_LT(quietest, 0.002) << "still sounding after the piece's end";
  }
}

}  // namespace
