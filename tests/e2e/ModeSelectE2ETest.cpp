// The mode select in the real program, run headless in a copy of the
// generated data: player 1's keys from the title through the setup pages to
// the scenes they lead to, and the mode list's picture.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/HeadlessProgram.h"
#include "support/TestHost.h"

namespace {

namespace fs = std::filesystem;

class ModeSelectRun : public ::testing::Test {
 protected:
  void SetUp() override { FreshData(); }

  // The program writes its settings at exit: each route starts from the generated ones.
  void FreshData() {
    data = dir.Path() / "data";
    qvtest::CopyGeneratedData(data);
  }

  // From the demo through the title into the mode select, then one tap of
  // each key of the script every 12 frames; returns the frame after the last.
  int Script(const std::string& keys) {
    std::string text = "15 down A\n17 up A\n60 down A\n62 up A\n";
    int frame = 90;
    for (char k : keys) {
      if (k == ' ') continue;
      if (k == 'C') {  // A while C (Trigger3, "D") is held
        text += std::to_string(frame - 2) + " down D\n" + std::to_string(frame) + " down A\n" +
                std::to_string(frame + 2) + " up A\n" + std::to_string(frame + 4) + " up D\n";
      } else {
        const std::string key = qvtest::PlayerKeyName(k);
        text += std::to_string(frame) + " down " + key + "\n" + std::to_string(frame + 2) + " up " + key + "\n";
      }
      frame += 12;
    }
    qvtest::WriteText(dir.Path() / "keys.txt", text);
    return frame;
  }

  int Run(const std::string& options) {
    output.clear();
    return qvtest::RunHeadless(data, "--input '" + (dir.Path() / "keys.txt").string() + "' " + options, output);
  }

  // The scene and the next scene of the last traced frame.
  std::pair<int, int> LastScenes() const {
    std::istringstream lines(output);
    int scene = -1, next = -1;
    for (std::string line; std::getline(lines, line);) {
      int frame = 0;
      if (std::sscanf(line.c_str(), "frame %d scene %d next %d", &frame, &scene, &next) != 3) continue;
    }
    return {scene, next};
  }

  qvtest::TempDir dir;
  fs::path data;
  std::string output;
};

struct Route {
  const char* keys;
  int scene;  // where the keys lead
};

TEST_F(ModeSelectRun, EveryModeReachesItsScene) {
  const Route routes[] = {
      {"", 3},                       // the mode list
      {"UA", 5},                     // configuration: the options
      {"DAA A", 8},                  // battle: player count, battle list, character select
      {"DC A", 8},                   // battle with C held: straight on from the player count
      {"DA RU A DA DD A RA UA", 8},  // team count and assignment, then the character select
      {"DA A DDA B UUA", 8},         // the battle options and back
      {"DDA DA", 8},                 // survival
      {"A DA", 20},                  // story, continue: the save menu
      {"A A A", 4},                  // story, a new game for one player
      {"DDDA A", 22},                // tournament, single matches: the team edit
      {"DDDA DRDR A A", 22},         // tournament, tag matches, through the team settings
      {"DDDA DRDR A UA A DA", 22},   // ... and the assignment page
  };
  for (const Route& r : routes) {
    SCOPED_TRACE(r.keys);
    FreshData();
    const int frames = Script(r.keys) + 30;
    ASSERT_EQ(Run("--trace --frames " + std::to_string(frames)), 0) << output;
    const auto [scene, next] = LastScenes();
    EXPECT_EQ(next == 0 ? scene : next, r.scene) << output.substr(output.size() > 600 ? output.size() - 600 : 0);
  }
}

TEST_F(ModeSelectRun, TheModeListLooksAsItShould) {
  const int frames = Script("") + 30;
  const fs::path shot = dir.Path() / "shot.png";
  ASSERT_EQ(Run("--frames " + std::to_string(frames) + " --shot '" + shot.string() + "'"), 0) << output;
  std::vector<uint8_t> got, want;
  uint32_t gw = 0, gh = 0, ww = 0, wh = 0;
  ASSERT_TRUE(qvtest::ReadPicture(shot, got, gw, gh));
  ASSERT_TRUE(qvtest::ReadPicture(fs::path(QV_SOURCE_DIR) / "tests/fixtures/screens/ModeSelect.png", want, ww, wh));
  ASSERT_EQ(gw, ww);
  ASSERT_EQ(gh, wh);
  // Close, not identical: small changes of shade in the art pass, a missing
  // window or help line does not.
  size_t differing = 0;
  double total = 0;
  for (size_t i = 0; i < got.size(); i += 4) {
    int d = 0;
    for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(got[i + c] - want[i + c]));
    total += d;
    if (d > 48) ++differing;
  }
  const size_t count = got.size() / 4;
  EXPECT_LT(differing, count / 1000) << differing << " of " << count << " pixels differ";
  EXPECT_LT(total / static_cast<double>(count), 3.0);
}

}  // namespace
