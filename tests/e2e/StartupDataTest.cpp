// The program's start-up on the generated data, and on copies of it with a
// file taken away: a picture ends it with that picture's text, game data
// ends it without a word.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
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

}  // namespace
