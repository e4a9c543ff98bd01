// A new story in the real program, run headless on a copy of the generated
// data: from the mode select through the rules, the profile entry and the
// status page to the league, for one player typing a name and for two
// players, of whom the second types on the second pad.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/HeadlessProgram.h"
#include "support/ScreenFixture.h"
#include "support/TestHost.h"

namespace {

namespace fs = std::filesystem;

class StoryStartRun : public ::testing::Test {
 protected:
  void SetUp() override {
    data = dir.Path() / "data";
    qvtest::CopyGeneratedData(data);
  }

  // Taps of the keys from the next free frame on; returns the frame of the
  // last tap's press.
  int Keys(const std::string& keys) {
    int last = frame;
    for (size_t i = 0; i < keys.size(); ++i)
      if (keys[i] != ' ') last = frame + 12 * static_cast<int>(i);
    script += qvtest::PlayerTaps(keys, frame);
    return last;
  }
  // Shots are taken on even frames.
  static int Even(int f) { return f & ~1; }
  // Through the demo and the title into the mode select, then a new story.
  void NewStory(bool twoPlayers) { Keys(twoPlayers ? "AA DA   " : "AAA   "); }

  int Run(int frames, const std::string& more = "") {
    qvtest::WriteText(dir.Path() / "keys.txt", script);
    output.clear();
    return qvtest::RunHeadless(
        data, "--input '" + (dir.Path() / "keys.txt").string() + "' --trace --frames " + std::to_string(frames) + more,
        output);
  }

  std::vector<int> Scenes() const { return qvtest::ScenesOf(output); }
  // The scene of a frame, -1 when the trace has none.
  int SceneAt(int wanted) const {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
      int f = 0, scene = 0;
      if (std::sscanf(line.c_str(), "frame %d scene %d", &f, &scene) == 2 && f == wanted) return scene;
    }
    return -1;
  }
  fs::path Shot(int f) const {
    char name[16];
    std::snprintf(name, sizeof name, "%06d.png", f);
    return dir.Path() / "shots" / name;
  }

  qvtest::TempDir dir;
  fs::path data;
  std::string script = "15 down A\n17 up A\n60 down A\n62 up A\n";
  int frame = 90;
  std::string output;
};

TEST_F(StoryStartRun, OnePlayerMakesACharacterChoosesAPartnerAndReachesTheLeague) {
  NewStory(false);
  const int rules = Even(Keys("DRU") + 10);   // friendly fire on, the cursor back on row 0
  Keys("A   ");                               // to the profile entry
  const int question = Even(frame - 6);       // the edit question
  Keys("A");                                  // します
  Keys("ADALUA");                             // あ, か, then the voicing mark: あが
  const int name = Even(Keys("DDDDD") + 6);   // on ＥＮＤ
  Keys("A");                                  // to the birthday
  Keys("DDAUA");                              // 31 March
  const int blood = Even(Keys("D") + 6);      // blood type B
  Keys("A");                                  // the confirmation
  Keys("A   ");                               // いいよ！
  const int confirm = Even(frame - 6);        // the generated character
  Keys("A");                                  // いいです: the partner
  const int partner = Even(Keys("RRA") + 6);  // entry 2, この　ひとで　よろしいですか？
  Keys("A   ");                               // いいです: the league
  const int end = frame + 20;
  ASSERT_EQ(Run(end, " --shot-every 2 '" + (dir.Path() / "shots").string() + "'"), 0) << output;
  EXPECT_EQ(Scenes(), (std::vector<int>{1, 2, 3, 4, 13, 14, 15})) << output.substr(0, 400);
  EXPECT_EQ(SceneAt(rules), 4);
  EXPECT_EQ(SceneAt(question), 13);
  EXPECT_EQ(SceneAt(confirm), 14);
  EXPECT_EQ(SceneAt(partner), 14);
  qvtest::ExpectLooksLike(Shot(rules), "StoryRules.png", 40);
  qvtest::ExpectLooksLike(Shot(question), "ProfileQuestion.png", 40);
  qvtest::ExpectLooksLike(Shot(name), "ProfileName.png", 40);
  qvtest::ExpectLooksLike(Shot(blood), "ProfileBloodType.png", 40);
  qvtest::ExpectLooksLike(Shot(confirm), "StatusConfirm.png", 40);
  qvtest::ExpectLooksLike(Shot(partner), "StatusPartner.png", 40);
}

// Player 1 takes a roster character; player 2's entry answers player 2's
// pad only, so player 1's presses there change nothing.
TEST_F(StoryStartRun, TwoPlayersEachOnTheirOwnPad) {
  NewStory(true);
  Keys("A   ");         // the rules as they are
  Keys("RA   ");        // player 1: しません
  Keys("RA A   ");      // entry 1, よろしいです
  Keys("RA");           // player 1's keys on player 2's question: nothing
  const int stillAsking = frame;
  Keys("a ");           // player 2: します
  Keys("a dd a");       // あ, then さ
  Keys("dddl a");       // ＥＮＤ
  Keys("a a a a   ");   // birthday, blood type, いいよ！
  Keys("a   ");         // いいです: the league
  ASSERT_EQ(Run(frame + 20, " --shot-every 2 '" + (dir.Path() / "shots").string() + "'"), 0) << output;
  EXPECT_EQ(SceneAt(stillAsking), 13);
  // The question is player 2's: the help line and the cursor mark say so.
  qvtest::ExpectLooksLike(Shot(Even(stillAsking - 6)), "ProfileQuestionPlayer2.png", 40);
  EXPECT_EQ(Scenes(), (std::vector<int>{1, 2, 3, 4, 13, 14, 13, 14, 15})) << output.substr(0, 400);
}

}  // namespace
