// The real program, run headless in a copy of the generated data: the
// settings file written at exit and read at start, and scripted keys reaching
// the scenes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "support/HeadlessProgram.h"
#include "support/TestHost.h"

namespace {

namespace fs = std::filesystem;

class HeadlessRun : public ::testing::Test {
 protected:
  void SetUp() override {
    data = dir.Path() / "data";
    qvtest::CopyGeneratedData(data);
    ini = data / "QV.ini";
  }

  // Runs qv-headless in the copy; its output goes to `output`.
  int Run(const std::string& options) {
    output.clear();
    return qvtest::RunHeadless(data, options, output);
  }

  // The scene of a frame in the --trace output, or -1.
  int SceneAt(int frame) const {
    std::istringstream lines(output);
    const std::string prefix = "frame " + std::to_string(frame) + " scene ";
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind(prefix, 0) == 0) return std::atoi(line.c_str() + prefix.size());
    }
    return -1;
  }

  qvtest::TempDir dir;
  fs::path data, ini;
  std::string output;
};

TEST_F(HeadlessRun, SettingsAreWrittenAtExitAndHandEditsKept) {
  ASSERT_EQ(Run("--frames 120"), 0) << output;
  std::string text = qvtest::ReadText(ini);
  for (const char* section : {"[Config]", "[ZWConfig]", "[DirectDrawConfig]", "[InitDevice]", "[WeaponRate]",
                              "[JoyStickAssign1P]", "[KeyBoardAssign1P]", "[JoyStickAssign8P]",
                              "[KeyBoardAssign8P]"})
    EXPECT_NE(text.find(std::string(section) + "\r\n"), std::string::npos) << section;
  EXPECT_NE(text.find("FullScreen = 0\r\n"), std::string::npos);  // the generated file's window
  EXPECT_NE(text.find("Up =  89\r\n"), std::string::npos);

  // Zoom 3 by hand, and a section of someone else's.
  const size_t zoom = text.find("Zoom = 2\r\n");
  ASSERT_NE(zoom, std::string::npos) << text;
  text.replace(zoom, 10, "Zoom=3\r\n");
  text += "[Notes]\r\nowner = me\r\n";
  qvtest::WriteText(ini, text);

  ASSERT_EQ(Run("--frames 30"), 0) << output;
  const std::string after = qvtest::ReadText(ini);
  EXPECT_NE(after.find("Zoom = 3\r\n"), std::string::npos) << after;
  EXPECT_NE(after.find("[Notes]\r\nowner = me\r\n"), std::string::npos);
}

TEST_F(HeadlessRun, AScriptedKeyEndsTheOpeningDemo) {
  ASSERT_EQ(Run("--frames 40 --trace"), 0) << output;
  EXPECT_EQ(SceneAt(40), 1) << output;  // left alone, the demo still plays

  // Player 1's Trigger1 is "A" (the keyboard maps of a first start).
  qvtest::WriteText(dir.Path() / "keys.txt", "15 down A\n17 up A\n");
  ASSERT_EQ(Run("--frames 40 --trace --input '" + (dir.Path() / "keys.txt").string() + "'"), 0) << output;
  EXPECT_EQ(SceneAt(14), 1);
  EXPECT_EQ(SceneAt(40), 2) << output;  // the title
}

}  // namespace
