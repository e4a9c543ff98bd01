// The mode select in the real program, run headless in a copy of the
// generated data: player 1's keys from the title through the set-up pages to
// the scenes they lead to, and the pictures of the mode list and the pages.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/HeadlessProgram.h"
#include "support/ScreenFixture.h"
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
  // Close, not identical: a missing window or help line does not pass.
  qvtest::ExpectLooksLike(shot, "ModeSelect.png", 75);
}

// The pages that draw themselves, each with its cursor and figures no two
// of which are alike, so that a label, a figure or a cursor out of place
// fails. Not a pixel may differ by more than a shade.
TEST_F(ModeSelectRun, TheSetUpPagesLookAsTheyShould) {
  struct Page {
    const char* name;
    const char* keys;
    const char* fixture;
  };
  const Page pages[] = {
      // From 4 fighters (1 human, 3 computers) up to 7 on the total, which
      // adds computers, then up twice on the humans, which takes computers.
      {"7 fighters, 3 humans, 4 computers, the cursor on the humans", "DA UUU R UU", "SetupPlayerCount.png"},
      {"the five records, the cursor on the hard one", "DDA DDD", "SetupDifficulty.png"},
      // 8 fighters, 8 teams of one; down to 3 teams splits them 3, 3 and 2.
      {"3 teams of 3, 3 and 2, the cursor on the second's size", "DA UUUU A DA DDDDD RR", "SetupTeamCount.png"},
      // 3 humans of 8 in 3 teams, all in the first at first: 2P goes left
      // round to the third, the cursor rests on 3P, second in the first.
      {"1P and 3P in the first team, 2P in the third, the cursor on 3P", "DA UUUU R UU A DA DDDDD A DL D",
       "SetupTeamAssign.png"},
  };
  for (const Page& p : pages) {
    SCOPED_TRACE(p.name);
    FreshData();
    // Survival records for the difficulty page.
    qvtest::WriteText(data / "QV.ini", qvtest::ReadText(data / "QV.ini") +
                                           "[Config]\r\nSurvivalRecordVeryEasy = 120\r\nSurvivalRecordEasy = 45\r\n"
                                           "SurvivalRecordNormal = 8\r\nSurvivalRecordHard = 203\r\n"
                                           "SurvivalRecordVeryHard = 0\r\n");
    const int frames = Script(p.keys) + 30;
    const fs::path shot = dir.Path() / "shot.png";
    ASSERT_EQ(Run("--frames " + std::to_string(frames) + " --shot '" + shot.string() + "'"), 0) << output;
    qvtest::ExpectLooksLike(shot, p.fixture, 0);
  }
}

}  // namespace
