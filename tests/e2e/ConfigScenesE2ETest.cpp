// The configuration scenes in the real program, run headless in a copy of
// the generated data: player 1 gives itself new keys in the input
// assignment, uses them in the menus at once and after a restart, and the
// weapon rates show every kind in its box.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "game/Game.h"
#include "support/HeadlessProgram.h"
#include "support/TestHost.h"

namespace {

namespace fs = std::filesystem;

class ConfigScenesRun : public ::testing::Test {
 protected:
  void SetUp() override {
    data = dir.Path() / "data";
    qvtest::CopyGeneratedData(data);
  }

  // Taps of SDL key names, 12 frames apart from `frame` on; "_" waits for a
  // scene change (its two wipes) instead. Returns the frame after the last.
  static int Taps(std::string& text, int frame, const std::string& keys) {
    std::istringstream words(keys);
    for (std::string key; words >> key;) {
      if (key == "_") {
        frame += 24;
        continue;
      }
      text += std::to_string(frame) + " down " + key + "\n" + std::to_string(frame + 2) + " up " + key + "\n";
      frame += 12;
    }
    return frame;
  }

  // Runs qv-headless on the script, its first key in frame `first`, until 30
  // frames after its last key.
  int Run(const std::string& keys, const std::string& options = "", int first = 15) {
    std::string script;
    const int end = Taps(script, first, keys) + 30;
    qvtest::WriteText(dir.Path() / "keys.txt", script);
    output.clear();
    const std::string input = "--input '" + (dir.Path() / "keys.txt").string() + "'";
    return qvtest::RunHeadless(data, input + " --trace --frames " + std::to_string(end) + " " + options, output);
  }

  // The scene of the last traced frame, or the one it is leaving for.
  int LastScene() const {
    std::istringstream lines(output);
    int scene = -1, next = -1;
    for (std::string line; std::getline(lines, line);) {
      int frame = 0, s = 0, n = 0;
      if (std::sscanf(line.c_str(), "frame %d scene %d next %d", &frame, &s, &n) == 3) scene = s, next = n;
    }
    return next != 0 ? next : scene;
  }

  std::string Tail() const { return output.substr(output.size() > 400 ? output.size() - 400 : 0); }

  qvtest::TempDir dir;
  fs::path data;
  std::string output;
};

// A frame by which the opening has ended by itself and the title is open.
constexpr int OPENING_OVER = 800;

// From the opening demo through the title into the mode select, with the
// generated keys (A decides, Y is up).
constexpr const char* TO_MODE_SELECT = "A _ A _ ";
// The mode list's last entry, the options, and up from the first row to the last.
constexpr const char* TO_KEY_CONFIG = "Y A _ Y A _ ";

TEST_F(ConfigScenesRun, NewKeysWorkAtOnceAndAfterARestart) {
  // Player 1 and its keyboard, then Up Down Left Right, A B C, A+B A+C,
  // Select and Start; B (now M) back to the options, where down (V) and
  // right (H) make the game slower, and B again to the mode select.
  const std::string keys = std::string(TO_MODE_SELECT) + TO_KEY_CONFIG +
                           "A A T V F H N M C E R U Return M _ V H M _";
  ASSERT_EQ(Run(keys), 0) << output;
  EXPECT_EQ(LastScene(), SCENE_MODE_SELECT) << Tail();

  const std::string ini = qvtest::ReadText(data / "QV.ini");
  EXPECT_NE(ini.find("[KeyBoardAssign1P]\r\nUp =  84\r\nDown =  86\r\nLeft =  70\r\nRight =  72\r\n"
                     "Trigger1 =  78\r\nTrigger2 =  77\r\nTrigger3 =  67\r\nTrigger4 =  69\r\nTrigger5 =  82\r\n"
                     "Select =  85\r\nStart =  13\r\n"),
            std::string::npos)
      << ini;
  EXPECT_NE(ini.find("GameSpeed = 10\r\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("[KeyBoardAssign2P]\r\nUp =  38\r\n"), std::string::npos);  // the others' keys stay

  // After a restart the old keys do nothing: the opening goes on, then plays
  // to its end, and the title stays ...
  ASSERT_EQ(Run("A _ A A"), 0) << output;
  EXPECT_EQ(LastScene(), SCENE_DEMO) << Tail();
  ASSERT_EQ(Run("A _ _ _ A _ A A", "", OPENING_OVER - 60), 0) << output;
  EXPECT_EQ(LastScene(), SCENE_TITLE) << Tail();
  // ... and the new ones lead through the title to the options.
  ASSERT_EQ(Run("N _ N _ T N _"), 0) << output;
  EXPECT_EQ(LastScene(), SCENE_OPTIONS) << Tail();
}

TEST_F(ConfigScenesRun, OneKeyForEveryInputStillLeavesAWayOut) {
  // Player 1 chooses its keyboard, whose keys are then the device's own (Y B
  // G J, A S D, Q W, E Tab), and presses A, its decide key, for all eleven
  // inputs in turn. Each time the input that held A takes the key the new
  // one had: the A button takes Up's Y, then Up takes Down's B, and so on,
  // until Start holds A and every other input the key of the one after it
  // (Right the Y that the A button held). Decide is then S and back D, which
  // leaves for the options.
  const std::string keys = std::string(TO_MODE_SELECT) + TO_KEY_CONFIG + "A A A A A A A A A A A A A D _";
  ASSERT_EQ(Run(keys), 0) << output;
  EXPECT_EQ(LastScene(), SCENE_OPTIONS) << Tail();

  const std::string ini = qvtest::ReadText(data / "QV.ini");
  EXPECT_NE(ini.find("[KeyBoardAssign1P]\r\nUp =  66\r\nDown =  71\r\nLeft =  74\r\nRight =  89\r\n"
                     "Trigger1 =  83\r\nTrigger2 =  68\r\nTrigger3 =  81\r\nTrigger4 =  87\r\nTrigger5 =  69\r\n"
                     "Select =   9\r\nStart =  65\r\n"),
            std::string::npos)
      << ini;
}

TEST_F(ConfigScenesRun, TheLastInputRowEndsAboveTheWindowsEdge) {
  const fs::path shot = dir.Path() / "keys.png";
  ASSERT_EQ(Run(std::string(TO_MODE_SELECT) + TO_KEY_CONFIG, "--shot '" + shot.string() + "'"), 0) << output;
  ASSERT_EQ(LastScene(), SCENE_KEY_CONFIG) << Tail();
  qvtest::Shot picture;
  ASSERT_TRUE(picture.Read(shot));
  const auto at = [&](uint32_t x, uint32_t y) { return picture.At(x, y); };
  // The window's bottom edge, the cell row from y 176, is the one frame
  // piece repeated every 8 pixels across the labels and the four columns
  // (as at x 16, under the blank that " START" begins with): no glyph of the
  // last row reaches into it.
  for (uint32_t y = 176; y < 184; ++y)
    for (uint32_t x = 16; x < 288; ++x) EXPECT_EQ(at(x, y), at(16 + x % 8, y)) << x << "," << y;
  // And the last row, " START" and its keys, is there above it.
  const uint32_t inside = at(20, 150);
  int ink = 0;
  for (uint32_t y = 160; y < 176; ++y)
    for (uint32_t x = 16; x < 288; ++x) ink += at(x, y) != inside ? 1 : 0;
  EXPECT_GT(ink, 40);
}

TEST_F(ConfigScenesRun, EveryShownWeaponLiesInItsOrangeBox) {
  const fs::path shot = dir.Path() / "rates.png";
  // The options' last row but one leads to the weapon rates.
  ASSERT_EQ(Run(std::string(TO_MODE_SELECT) + "Y A _ Y Y A _", "--shot '" + shot.string() + "'"), 0) << output;
  ASSERT_EQ(LastScene(), SCENE_WEAPON_RATE) << Tail();
  std::vector<uint8_t> px;
  uint32_t w = 0, h = 0;
  ASSERT_TRUE(qvtest::ReadPicture(shot, px, w, h));
  ASSERT_EQ(w, 320u);
  ASSERT_EQ(h, 240u);
  for (int s = 0; s < 8; ++s) {
    SCOPED_TRACE(s);
    const int x0 = (s % 2) * 136 + 36, y0 = (s / 2) * 34 + 44;
    int orange = 0, other = 0;
    for (int y = y0; y < y0 + 24; ++y)
      for (int x = x0; x < x0 + 24; ++x) {
        const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
        const bool isOrange = std::abs(p[0] - 198) <= 8 && std::abs(p[1] - 113) <= 4 && p[2] <= 8;
        (isOrange ? orange : other) += 1;
      }
    EXPECT_GT(orange, 24 * 24 / 2);  // the box
    EXPECT_GT(other, 12);            // and a weapon drawn on it
  }
}

}  // namespace
