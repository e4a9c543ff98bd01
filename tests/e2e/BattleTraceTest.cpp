// The course of a headless battle, compared frame by frame: the same battle
// and input give the same course, and a different input is found where it
// first shows.
#include "support/BattleTrace.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "support/HeadlessProgram.h"

namespace fs = std::filesystem;

namespace {

class BattleTrace : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("qv-trace-" + std::to_string(::getpid()));
    qvtest::CopyGeneratedData(dir_);
    std::ofstream(dir_ / "b.txt") << "stage 1\nseed 3\nfighter 0 0 pad 1\nfighter 1 1 idle\n";
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::vector<qvtest::FrameTrace> Run(const std::string& keys) {
    std::ofstream(dir_ / "k.txt") << keys;
    std::string out;
    EXPECT_EQ(qvtest::RunHeadless(dir_, "--battle '" + (dir_ / "b.txt").string() + "' --input '" +
                                            (dir_ / "k.txt").string() + "' --frames 220 --trace",
                                  out),
              0)
        << out;
    return qvtest::ParseBattleTrace(out);
  }

  fs::path dir_;
};

TEST_F(BattleTrace, TheSameBattleRunsTheSameCourseAndADifferentInputIsFound) {
  const std::string keys = "130 down J\n160 up J\n170 down Z\n200 up Z\n";
  const auto first = Run(keys);
  ASSERT_EQ(first.size(), 220u);
  ASSERT_EQ(first[0].size(), 2u);
  EXPECT_EQ(qvtest::FirstDifference(first, Run(keys)), "");
  const std::string d = qvtest::FirstDifference(first, Run("131 down J\n160 up J\n170 down Z\n200 up Z\n"));
  int frame = -1;
  ASSERT_EQ(std::sscanf(d.c_str(), "frame %d: f0 ", &frame), 1) << d;
  // Input frames count from 1: the 130th traced frame, index 129, is the
  // first on which the two inputs differ.
  EXPECT_EQ(frame, 129) << d;
  EXPECT_EQ(d.find("f1"), std::string::npos) << d;
}

}  // namespace
