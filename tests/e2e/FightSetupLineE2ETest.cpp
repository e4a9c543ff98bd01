// qv-headless --trace tells every fight of a run with its "fight setup" line,
// also those the results' menu starts again without asking for the fight
// anew: the rematch of a battle and a replay played again.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "game/Game.h"
#include "support/BattleTrace.h"
#include "support/HeadlessProgram.h"
#include "support/TestHost.h"

namespace {

namespace fs = std::filesystem;

// A "fight setup" line with the scenes of the two frame lines before it.
struct SetupLine {
  std::string text;
  int scene = -1, sceneBefore = -1;
};

std::vector<SetupLine> SetupLines(const std::string& out) {
  std::vector<SetupLine> found;
  std::istringstream in(out);
  int scene = -1, sceneBefore = -1;
  qvtest::TraceLine frame;
  for (std::string line; std::getline(in, line);) {
    if (qvtest::ParseTraceLine(line, frame)) {
      sceneBefore = scene;
      scene = frame.scene;
    } else if (line.rfind("fight setup ", 0) == 0) {
      found.push_back({line, scene, sceneBefore});
    }
  }
  return found;
}

class FightSetupLine : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = dir_.Path() / "data";
    qvtest::CopyGeneratedData(data_);
  }
  std::string Run(const std::string& args) {
    std::string out;
    EXPECT_EQ(qvtest::RunHeadless(data_, args, out), 0) << out.substr(0, 2000);
    return out;
  }
  std::string File(const std::string& name, const std::string& text) {
    qvtest::WriteText(dir_.Path() / name, text);
    return "'" + dir_.File(name) + "'";
  }
  qvtest::TempDir dir_;
  fs::path data_;
};

// The results' menu is up 240 frames after the results begin: continue is
// its first entry after a battle; after a replay the first goes to the
// title and the second plays the replay again.
TEST_F(FightSetupLine, TheFightsTheResultsStartAgainAreToldAsTheFirst) {
  const struct {
    const char* what;
    const char* battle;
    bool replay;  // the battle is recorded, and its replay played
    const char* menuKeys;
  } cases[] = {
      {"a rematch", "stage 3\nseed 5\nfighter 0 0 pad 1\nfighter 1 1 cpu 1\nhit 1 0 1 500\n", false, "A"},
      {"a replay played again",
       "stage 1\nseed 17\nrecord\nterrain 1 1\nfighter 0 0 pad 1\nfighter 1 1 cpu 1\nfighter 2 1 cpu 1\n"
       "fighter 3 1 cpu 1\n",
       true, "DA"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string source = "--battle " + File("b.txt", c.battle);
    const std::string battle = Run(source + " --fast --trace --until-results --frames 4000");
    const std::vector<SetupLine> fought = SetupLines(battle);
    ASSERT_EQ(fought.size(), 1u) << battle.substr(0, 2000);
    std::string first = battle;
    if (c.replay) {
      ASSERT_TRUE(fs::exists(data_ / "Replay.bin"));
      fs::rename(data_ / "Replay.bin", dir_.Path() / "fought.rec");
      source = "--replay '" + dir_.File("fought.rec") + "'";
      first = Run(source + " --fast --trace --until-results --frames 4000");
    }
    const std::vector<qvtest::TraceLine> frames = qvtest::ParseTraceLines(first);
    ASSERT_FALSE(frames.empty());
    ASSERT_EQ(frames.back().scene, SCENE_RESULTS) << "the fight ends in time";
    int frame = frames.back().frame + 260;
    const std::string keys = qvtest::PlayerTaps(c.menuKeys, frame);
    const std::string out =
        Run(source + " --input " + File("keys.txt", keys) + " --trace --frames " + std::to_string(frame + 200));

    const std::vector<SetupLine> told = SetupLines(out);
    ASSERT_EQ(told.size(), 2u) << out.substr(out.size() > 3000 ? out.size() - 3000 : 0);
    // Both fights of the run are the fight the battle file made.
    EXPECT_EQ(told[0].text, fought[0].text);
    EXPECT_EQ(told[1].text, fought[0].text);
    // The second is told on the first frame of its fight start, straight from the results.
    EXPECT_EQ(told[1].scene, SCENE_FIGHT_START);
    EXPECT_EQ(told[1].sceneBefore, SCENE_RESULTS);
  }
}

}  // namespace
