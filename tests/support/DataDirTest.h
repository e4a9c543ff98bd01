// A test with its own copy of the generated data, for runs of the real
// program that write into their start directory.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/BattleTrace.h"
#include "support/HeadlessProgram.h"

namespace qvtest {

class DataDirTest : public ::testing::Test {
 protected:
  // The folder's name carries the process and the test, so that tests run
  // side by side never share one.
  explicit DataDirTest(const std::string& prefix)
      : dir_(std::filesystem::temp_directory_path() /
             (prefix + "-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    CopyGeneratedData(dir_);
  }
  ~DataDirTest() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // Writes `text` to `name` in the folder; its path, quoted for a command line.
  std::string File(const std::string& name, const std::string& text) const {
    const std::filesystem::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << text;
    return "'" + p.string() + "'";
  }
  // A battle file and an input script played for `frames` with the trace;
  // the program's output, its exit status checked.
  std::string RunBattle(const std::string& battle, const std::string& keys, int frames) const {
    std::string out;
    const int status = RunHeadless(dir_,
                                   "--battle " + File("b.txt", battle) + " --input " + File("k.txt", keys) +
                                       " --frames " + std::to_string(frames) + " --trace",
                                   out);
    EXPECT_EQ(status, 0) << out.substr(0, 2000);
    return out;
  }
  // The same run fast, the keys pressed only when there are any; the
  // program's output.
  std::string RunFastBattleText(const std::string& battle, const std::string& keys, int frames) const {
    std::string args = "--battle " + File("b.txt", battle) + " --fast --trace --frames " + std::to_string(frames);
    if (!keys.empty()) args += " --input " + File("k.txt", keys);
    std::string out;
    EXPECT_EQ(RunHeadless(dir_, args, out), 0) << out.substr(0, 400);
    return out;
  }
  // Its trace.
  std::vector<TraceLine> RunFastBattle(const std::string& battle, const std::string& keys, int frames) const {
    return ParseTraceLines(RunFastBattleText(battle, keys, frames));
  }
  // The soak's checker over `trace`: what it flags, empty when nothing.
  std::string SoakCheckFlags(const std::string& trace) const {
    const std::string command = "awk -v what=check -f '" + std::string(QV_SOURCE_DIR) + "/tools/battle-check.awk' " +
                                File("trace", trace) + " 2>&1";
    std::string flagged;
    const int status = qvtest::RunCommand(command, flagged);
    if (flagged.empty() && status != 0) flagged = "the checker fails with status " + std::to_string(status);
    return flagged;
  }

  const std::filesystem::path dir_;
};

}  // namespace qvtest
