// The real program on the headless host, run as qv-headless on a copy of the
// generated data.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/Game.h"
#include "support/HeadlessProgram.h"

namespace fs = std::filesystem;

namespace {

struct TraceLine {
  int frame, scene, next, wipe, counter;
};

class HeadlessProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("qv-e2e-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    qvtest::CopyGeneratedData(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs qv-headless with the arguments; returns its exit status and stdout.
  int Run(const std::string& args, std::string& out) { return qvtest::RunHeadless(dir_, args, out); }

  static std::vector<TraceLine> Parse(const std::string& out) {
    std::vector<TraceLine> lines;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
      TraceLine t{};
      char end = 0;
      if (std::sscanf(line.c_str(), "frame %d scene %d next %d wipe %d/%d%c", &t.frame, &t.scene, &t.next, &t.wipe,
                      &t.counter, &end) == 5)
        lines.push_back(t);
    }
    return lines;
  }

  std::string Script(const std::string& text) {
    fs::path p = dir_ / "input.txt";
    std::ofstream(p) << text;
    return p.string();
  }

  fs::path dir_;
};

}  // namespace

// The opening plays for several seconds and ends by itself.
TEST_F(HeadlessProgram, BootsIntoTheOpeningThenWipesToTheTitle) {
  std::string out;
  ASSERT_EQ(Run("--frames 900 --trace", out), 0) << out;
  std::vector<TraceLine> t = Parse(out);
  ASSERT_EQ(t.size(), 900u) << out;
  EXPECT_EQ(t.front().frame, 1);
  EXPECT_EQ(t.front().scene, 1);  // the opening demo, without an opening wipe
  EXPECT_EQ(t.front().wipe, 0);
  // The demo ends with a ten-frame closing wipe, then the title opens in ten.
  int closing = 0, opening = 0, firstClosing = 0;
  for (const TraceLine& l : t) {
    if (l.wipe == 2 && !firstClosing) firstClosing = l.frame;
    if (l.wipe == 2) ++closing;
    if (l.wipe == 1 && l.scene == SCENE_TITLE) ++opening;
  }
  EXPECT_EQ(closing, 9);  // the tenth closing update already runs the title's entry
  EXPECT_EQ(opening, 10);
  EXPECT_GT(firstClosing, 8 * 60) << "the opening is worth watching";
  EXPECT_EQ(t.back().scene, 2);
  EXPECT_EQ(t.back().wipe, 0);
}

TEST_F(HeadlessProgram, AEndsTheOpening) {
  std::string out;
  ASSERT_EQ(Run("--frames 60 --trace --input " + Script("20 down A\n22 up A\n"), out), 0) << out;
  std::vector<TraceLine> t = Parse(out);
  ASSERT_EQ(t.size(), 60u);
  EXPECT_EQ(t[18].scene, 1);
  EXPECT_EQ(t[18].wipe, 0);
  EXPECT_EQ(t[19].wipe, 2);  // A pressed in frame 20
  EXPECT_EQ(t[19].next, 2);
  EXPECT_EQ(t.back().scene, 2);
}

TEST_F(HeadlessProgram, F1InTheInputScriptReturnsToTheTitle) {
  std::string out;
  // A ends the opening; A on the title goes to the mode select; F1 there goes back.
  std::string script = Script("20 down A\n22 up A\n150 down A\n152 up A\n200 down F1\n201 up F1\n");
  ASSERT_EQ(Run("--frames 240 --trace --input " + script, out), 0) << out;
  std::vector<TraceLine> t = Parse(out);
  ASSERT_EQ(t.size(), 240u);
  EXPECT_EQ(t[149].next, 3);  // A pressed in frame 150
  EXPECT_EQ(t[170].scene, 3);
  EXPECT_EQ(t[199].next, 2);  // F1 in frame 200
  EXPECT_EQ(t[199].wipe, 2);
  EXPECT_EQ(t.back().scene, 2);
}

TEST_F(HeadlessProgram, ABadInputScriptIsRefused) {
  std::string out;
  std::string script = Script("12 down NoSuchKey\n");
  EXPECT_EQ(Run("--frames 10 --input " + script, out), 2);
  EXPECT_NE(out.find("unknown key"), std::string::npos) << out;
}

// A command line the runner refuses says which option and which value it
// refused, above the usage, and ends before the program starts.
TEST_F(HeadlessProgram, ARefusedOptionIsNamedAboveTheUsage) {
  struct Case {
    const char* args;
    const char* named;
  };
  const Case cases[] = {
      {"--bogus", "unknown option --bogus"},
      {"--frames abc", "--frames takes a number from 1 to 100000000, not \"abc\""},
      {"--frames 0", "--frames takes a number from 1 to 100000000, not \"0\""},
      {"--shot-every x shots", "--shot-every takes a number from 1 to 100000000, not \"x\""},
      {"--nav-fill often", "--nav-fill takes memo, every-step or check, not \"often\""},
      {"--status-panel never", "--status-panel takes kept, redraw or check, not \"never\""},
      {"--sheet 9 sheet.png", "--sheet takes a set from 0 to 8, not \"9\""},
      {"--stage 100 stage.png", "--stage takes a stage from 1 to 99, not \"100\""},
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(Run(std::string("--trace ") + c.args, out), 2) << c.args;
    EXPECT_NE(out.find(std::string("qv-headless: ") + c.named + "\nusage: qv-headless"), std::string::npos)
        << c.args << "\n" << out;
    EXPECT_EQ(out.find("frame 1 "), std::string::npos) << c.args << ": the program ran";
  }
}

// Made-up keys come from the seed alone: two runs on fresh data trace the
// same frames and pictures, and they get past the title. A save that the
// game cannot load is named at the end and fails the run.
TEST_F(HeadlessProgram, RandomInputRepeatsItselfAndLoadsTheSaves) {
  std::string first, second;
  ASSERT_EQ(Run("--random-input 2 --frames 900 --trace", first), 0) << first.substr(0, 2000);
  qvtest::CopyGeneratedData(dir_);
  ASSERT_EQ(Run("--random-input 2 --frames 900 --trace", second), 0) << second.substr(0, 2000);
  EXPECT_EQ(first, second);
  EXPECT_NE(first.find("frame 900 scene "), std::string::npos);
  EXPECT_NE(first.find(" picture="), std::string::npos);
  const std::vector<int> scenes = qvtest::ScenesOf(first);
  EXPECT_NE(std::find(scenes.begin(), scenes.end(), 3), scenes.end()) << "the mode select";

  qvtest::CopyGeneratedData(dir_);
  std::ofstream(dir_ / "Save03.dat", std::ios::binary) << "not a save";
  std::string out;
  EXPECT_EQ(Run("--random-input 2 --frames 30", out), 1) << out;
  EXPECT_NE(out.find("does not load its own Save03.dat"), std::string::npos) << out;
  EXPECT_EQ(Run("--random-input 0 --frames 30", out), 2) << "seeds start at 1";
}

TEST_F(HeadlessProgram, ScreenshotOfTheLastFrame) {
  std::string out;
  fs::path shot = dir_ / "shot.png";
  ASSERT_EQ(Run("--frames 20 --shot " + shot.string(), out), 0) << out;
  std::ifstream in(shot, std::ios::binary);
  char sig[8] = {};
  in.read(sig, 8);
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
}

TEST_F(HeadlessProgram, EndsCleanlyOnSigterm) {
  // The data set comes with a settings file: only one written at the end shows the shutdown ran.
  ASSERT_TRUE(fs::remove(dir_ / "QV.ini"));
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::dup2(out[1], 1);
    ::close(out[0]);
    std::string data = dir_.string();
    ::execl(QV_HEADLESS_EXE, QV_HEADLESS_EXE, "--data", data.c_str(), "--frames", "100000000", "--trace",
            (char*)nullptr);
    ::_exit(127);
  }
  ::close(out[1]);
  // Wait until the loop runs (its first trace lines), however slow the start.
  std::string seen;
  char buf[512];
  ssize_t n;
  while (seen.find("frame 5 ") == std::string::npos && (n = ::read(out[0], buf, sizeof buf)) > 0)
    seen.append(buf, static_cast<size_t>(n));
  ::kill(pid, SIGTERM);
  while (::read(out[0], buf, sizeof buf) > 0) {
  }
  ::close(out[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(fs::exists(dir_ / "QV.ini"));
}
