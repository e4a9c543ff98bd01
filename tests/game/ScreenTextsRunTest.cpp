// The whole program on the headless host, started in a copy of the default
// data set: the glyph sheets load at start, and the notice of F3 and the frame
// rate show as the sheets' glyphs in the presented frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "game/KanaTable.h"
#include "host/HeadlessHost.h"
#include "host/VirtualKeys.h"
#include "mkdata/SheetReader.h"
#include "platform/FrameLoop.h"
#include "app/ProgramMain.h"
#include "support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

// The data set's entries linked into a fresh directory, so that what the
// program writes at exit ("QV.ini") stays out of the build's data.
class DataCopy {
 public:
  DataCopy() {
    dir_ = fs::temp_directory_path() / ("qv-text-run-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const auto& entry : fs::directory_iterator(QV_TEST_DATA_DIR)) {
      const fs::path to = dir_ / entry.path().filename();
      if (entry.path().filename() == "QV.ini")
        fs::copy_file(entry.path(), to);
      else
        fs::create_symlink(entry.path(), to);
    }
  }
  ~DataCopy() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  const fs::path& Dir() const { return dir_; }

 private:
  fs::path dir_;
};

struct RunResult {
  std::vector<uint16_t> frame;
  int width = 0;
  int32_t fps = 0;
  uint16_t At(int x, int y) const { return frame[static_cast<size_t>(y) * width + x]; }
};

// The program runs in a child process: what its frames leave behind stays
// there.
RunResult RunProgram(uint32_t frames, std::vector<host::ScriptedKey> keys, bool showFps) {
  DataCopy data;
  std::string bytes, error;
  const bool ran = qvtest::RunInChildProcess(
      [&] {
        fs::current_path(data.Dir());
        host::HeadlessHost headless;
        headless.SetEchoMessages(false);
        headless.SetFrameLimit(frames);
        headless.SetInput(std::move(keys));
        // The settings are read at start; the switch goes on once the loop runs.
        headless.SetFrameCallback([showFps](uint32_t) { g_ShowFPS = showFps ? 1 : 0; });
        host::Install(&headless);
        ProgramMain();
        const std::string message = headless.Messages().empty() ? "" : headless.Messages().front();
        qvtest::Findings out;
        out.Put(std::vector<char>(message.begin(), message.end())).Put(headless.PresentedFrames());
        out.Put(headless.LastFrame()).Put(headless.LastFrameWidth()).Put(g_Fps);
        return out.Bytes();
      },
      bytes, error);
  EXPECT_TRUE(ran) << error;
  qvtest::Findings run(bytes);
  const std::vector<char> message = run.Take<std::vector<char>>();
  EXPECT_TRUE(message.empty()) << std::string(message.begin(), message.end());
  EXPECT_EQ(run.Take<uint32_t>(), frames);
  RunResult result;
  result.frame = run.Take<std::vector<uint16_t>>();
  result.width = run.Take<int>();
  result.fps = run.Take<int32_t>();
  EXPECT_TRUE(run.Complete());
  return result;
}

// Counts the ink pixels of kana cell `cell` drawn at (x, y) that are not white.
int MissingInk(const RunResult& run, const qvtest::Sheet& sheet, int cell, int x, int y) {
  int missing = 0;
  for (int cy = 0; cy < 8; ++cy)
    for (int cx = 0; cx < 8; ++cx)
      if (sheet.CellAt(cell, cx, cy) != 0 && run.At(x + cx, y + cy) != 0xFFFF) ++missing;
  return missing;
}

TEST(ScreenTextsRun, TheRecordingNoticeShowsOnTheTitle) {
  const qvtest::Sheet sheet = qvtest::ReadSheet("Font00.bmp");
  ASSERT_EQ(sheet.width, 128);
  // The title is up well before frame 200; the notice lasts 120 updates.
  const RunResult run = RunProgram(230, {{200, true, host::VK_F3}, {202, false, host::VK_F3}}, false);
  ASSERT_EQ(run.width, 320);
  const char* text = "リプレイデータの　ほぞんを　かいしします$1";
  int glyphs = 0;
  for (int i = 0; text[i] && text[i + 1]; i += 2) {
    const KanaSplit split = SplitVoicedKana(KanaPair(text[i], text[i + 1]));
    const int cell = FindKanaCell(split.base);
    ASSERT_GE(cell, 0);
    EXPECT_EQ(MissingInk(run, sheet, cell, i * 4, 232), 0) << "glyph " << i / 2;
    if (split.markCell >= 0) {
      EXPECT_EQ(MissingInk(run, sheet, split.markCell, i * 4, 224), 0) << "mark " << i / 2;
    }
    ++glyphs;
  }
  EXPECT_EQ(glyphs, 21);
}

TEST(ScreenTextsRun, TheFrameRateShowsAtTheTopLeft) {
  const qvtest::Sheet sheet = qvtest::ReadSheet("Font00.bmp");
  ASSERT_EQ(sheet.width, 128);
  const RunResult run = RunProgram(90, {}, true);
  ASSERT_EQ(run.width, 320);
  ASSERT_GT(run.fps, 9);  // measured by then, and of two digits
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", run.fps);
  for (int i = 0; digits[i]; ++i) EXPECT_EQ(MissingInk(run, sheet, digits[i] + 15, i * 8, 0), 0) << digits;
}

}  // namespace
