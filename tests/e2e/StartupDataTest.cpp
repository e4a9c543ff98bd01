// The program's start-up on the generated data, and on copies of it with a
// file taken away: a picture ends it with that picture's text, game data
// ends it without a word.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/HeadlessProgram.h"

namespace fs = std::filesystem;

namespace {

class StartupData : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("qv-startup-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    qvtest::CopyGeneratedData(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  int Run(const std::string& args, std::string& out) { return qvtest::RunHeadless(dir_, args, out); }

  fs::path dir_;
};

TEST_F(StartupData, BootsThroughTheResourcesToTheTitle) {
  std::string out;
  // The opening plays to its end, then the title.
  ASSERT_EQ(Run("--frames 800 --trace", out), 0) << out;
  EXPECT_NE(out.find("frame 800 scene 2 "), std::string::npos) << out.substr(out.size() > 400 ? out.size() - 400 : 0);
  EXPECT_EQ(out.find("Error"), std::string::npos) << out;
}

TEST_F(StartupData, AMissingPictureEndsTheStartWithItsText) {
  ASSERT_TRUE(fs::remove(dir_ / "Graphic" / "System02.bmp"));
  std::string out;
  EXPECT_NE(Run("--frames 10 --trace", out), 0);
  EXPECT_NE(out.find(reinterpret_cast<const char*>(u8"ライフバーパターン作成に失敗しました。")), std::string::npos) << out;
  EXPECT_EQ(out.find("frame 1 "), std::string::npos);
}

TEST_F(StartupData, MissingGameDataEndsTheStartSilently) {
  ASSERT_TRUE(fs::remove(dir_ / "Data" / "CharGraphic02.dat"));
  std::string out;
  EXPECT_NE(Run("--frames 10 --trace", out), 0);
  EXPECT_EQ(out.find("frame 1 "), std::string::npos) << out;
  EXPECT_EQ(out.find("Error"), std::string::npos) << out;
}

// The cheer girls need their data and the bout-ranking script: the start
// ends naming the one of the two that could not be used, whichever it is.
TEST_F(StartupData, TheCheerGirlsNameTheFileThatFailed) {
  struct Case {
    const char* what;
    void (*spoil)(const fs::path& dir);
    const char* blamed;
    const char* spared;
  };
  const Case cases[] = {
      {"an oversized script",
       [](const fs::path& d) { fs::resize_file(d / "Demo" / "ZW_Result1.txt", uintmax_t{4} << 20 | 1); },
       "Demo\\ZW_Result1.txt: cannot be used", "CheerGirlData.txt"},
      {"no script", [](const fs::path& d) { fs::remove(d / "Demo" / "ZW_Result1.txt"); },
       "Demo\\ZW_Result1.txt: missing", "CheerGirlData.txt"},
      {"no data", [](const fs::path& d) { fs::remove(d / "Data" / "CheerGirlData.txt"); },
       "Data\\CheerGirlData.txt: missing", "ZW_Result1.txt"},
      {"data without a girl",
       [](const fs::path& d) { std::ofstream(d / "Data" / "CheerGirlData.txt", std::ios::binary) << "#START\r\n#END\r\n"; },
       "Data\\CheerGirlData.txt: cannot be used", "ZW_Result1.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qvtest::CopyGeneratedData(dir_);
    c.spoil(dir_);
    std::string out;
    EXPECT_NE(Run("--frames 10", out), 0);
    EXPECT_NE(out.find(c.blamed), std::string::npos) << out;
    EXPECT_EQ(out.find(c.spared), std::string::npos) << out;
  }
}

// A write of the settings or of a replay killed half-way leaves its temporary
// file in the start directory; the next start takes it away, and only it.
TEST_F(StartupData, TheStartRemovesLeftoverTemporariesOfItsOwnWritesOnly) {
  const char* const leftover = ".qvtmp-Ab12Cd";
  const char* const others[] = {".qvtmp-notes.txt", "backup.qvtmp-Ab12Cd", ".qvtmp-Ab12C"};
  std::ofstream(dir_ / leftover, std::ios::binary) << "[Config";
  for (const char* name : others) std::ofstream(dir_ / name, std::ios::binary) << "mine";
  std::string out;
  ASSERT_EQ(Run("--frames 10", out), 0) << out;
  EXPECT_FALSE(fs::exists(dir_ / leftover));
  for (const char* name : others) {
    std::ifstream in(dir_ / name, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "mine") << name;
  }
}

// A stage script of 2 GiB is refused before it is read, with its name and the
// reason on stderr, and the battle goes on without the stage's objects. The
// file is sparse, so the test writes next to nothing.
TEST_F(StartupData, AnOversizedStageScriptIsRefusedUnreadAndTheBattleGoesOn) {
  fs::resize_file(dir_ / "Stage" / "Stage01_Obj.txt", uintmax_t{2} << 30);
  std::ofstream(dir_ / "duel.txt", std::ios::binary) << "stage 1\nseed 1\nfighter 0 0 cpu 1\nfighter 1 1 cpu 1\n";
  std::string out;
  ASSERT_EQ(Run("--battle '" + (dir_ / "duel.txt").string() + "' --frames 200 --trace", out), 0)
      << out.substr(0, 2000);
  EXPECT_NE(out.find("Stage01_Obj.txt: a text file larger than 4 MiB, refused unread"), std::string::npos)
      << out.substr(0, 2000);
  EXPECT_NE(out.find("frame 200 scene 11 "), std::string::npos) << out.substr(out.size() > 600 ? out.size() - 600 : 0);
  EXPECT_NE(out.find(" step=80 "), std::string::npos) << out.substr(out.size() > 600 ? out.size() - 600 : 0);
}

// A stage script and the opening's demo script whose program jumps back for
// ever without a stopping command: its object is halted in its first tick,
// the script is named once, and the battle or the opening goes on.
TEST_F(StartupData, AScriptThatLoopsForEverIsHaltedAndNamedOnce) {
  const std::string loop = "#MOVE\r\n*a 24 0 1 1\r\n17 *a\r\n#MOVEEND\r\n#PUT\r\n0 0 0 0 *a\r\n#PUTEND\r\n";
  std::ofstream(dir_ / "duel.txt", std::ios::binary) << "stage 1\nseed 1\nfighter 0 0 cpu 1\nfighter 1 1 cpu 1\n";
  struct Case {
    const char* script;
    const char* named;
    std::string args;
    const char* going;
  };
  const Case cases[] = {
      {"Stage01_Obj.txt", "Stage\\Stage01_Obj.txt", "--battle '" + (dir_ / "duel.txt").string() + "' --frames 300 --trace",
       "frame 300 scene 11 "},
      {"Opening.txt", "Demo\\Opening.txt", "--frames 120 --trace", "frame 120 scene 1 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    const fs::path folder = std::string(c.named).rfind("Stage", 0) == 0 ? "Stage" : "Demo";
    std::ofstream(dir_ / folder / c.script, std::ios::binary) << loop;
    std::string out;
    ASSERT_EQ(Run(c.args, out), 0) << out.substr(0, 2000);
    const std::string line = std::string(c.named) + ": a program ran";
    const size_t at = out.find(line);
    EXPECT_NE(at, std::string::npos) << out.substr(0, 2000);
    EXPECT_EQ(out.find(line, at + 1), std::string::npos) << "named once";
    EXPECT_NE(out.find(c.going), std::string::npos) << out.substr(out.size() > 600 ? out.size() - 600 : 0);
  }
}

}  // namespace
