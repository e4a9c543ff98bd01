// A recorded battle of eight computer players whose moves draw random
// numbers plays back the same on every step: the launched teammate and the
// joint move pick their targets, the special character's throw and the
// transformation pick a fighter, skill 6's move and skill 40's catch are
// chosen on a draw, and the held enemy sent spinning takes 1 to 10 damage at
// random. A draw taken in the recording and not in the replay (or on
// another frame) parts the two from there on. The battle file's skills are
// the fighters' own in both: a brain that kept the preferences of the drawn
// skills in the recording would think otherwise in the replay.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "fighter/ActionIds.h"
#include "support/BattleTrace.h"
#include "support/DataDirTest.h"
#include "support/HeadlessProgram.h"

namespace fs = std::filesystem;

namespace {

// Two teams of four on the third stage, with the combination moves on as the
// generated "QV.ini" has them: skill 6 and a special character (kind 1) on
// one side, skill 38 (the transformation) on the other, skill 40 on both.
// This seed and line-up were found to hold every move below within the
// recorded steps; a change of the battle's course may need another.
constexpr char BATTLE[] =
    "stage 3\nseed 892\nrecord\nterrain 1 1\n"
    "fighter 11 0 cpu 4 skills=6\nfighter 13 1 cpu 5 skills=40\nfighter 13 0 cpu 4 skills=6\n"
    "fighter 10 1 cpu 4 skills=38\nfighter 7 0 cpu 1 kind=1\nfighter 12 1 cpu 2\n"
    "fighter 16 0 cpu 4 skills=40\nfighter 16 1 cpu 2 skills=38\n";
constexpr int RECORD_FRAMES = 1700;

class RandomMovesReplayE2E : public qvtest::DataDirTest {
 protected:
  RandomMovesReplayE2E() : DataDirTest("qv-random-replay") {}
  std::string Run(const std::string& args) {
    std::string out;
    EXPECT_EQ(qvtest::RunHeadless(dir_, args, out), 0) << out.substr(0, 2000);
    return out;
  }
};

// How many times each action was entered, by any fighter, over the steps.
std::map<int, int> Entries(const std::vector<qvtest::FrameTrace>& steps) {
  std::map<int, int> entries;
  std::map<int, int> last;
  for (const qvtest::FrameTrace& step : steps)
    for (const auto& [slot, f] : step) {
      const auto was = last.find(slot);
      if (was == last.end() || was->second != f.action) ++entries[f.action];
      last[slot] = f.action;
    }
  return entries;
}

TEST_F(RandomMovesReplayE2E, ABattleOfRandomDrawingMovesPlaysBackTheSame) {
  // Undrawn, the recording takes the same steps as drawn and is quicker.
  const std::string recorded = Run("--battle " + File("b.txt", BATTLE) + " --fast --trace --frames " +
                                   std::to_string(RECORD_FRAMES));
  ASSERT_TRUE(fs::exists(dir_ / "Replay.bin")) << "the program's end finishes the recording";
  const std::vector<qvtest::FrameTrace> original = qvtest::ParseBattleSteps(recorded);
  ASSERT_GT(original.size(), 1500u);
  ASSERT_EQ(original[0].size(), 8u);

  // The replay could only part from the recording where a draw was taken:
  // every one of these moves was.
  std::map<int, int> entries = Entries(original);
  struct Move {
    int id;
    const char* what;
  };
  const Move moves[] = {
      {ACT_TOSSED_HOMING, "the launched teammate"},
      {ACT_JOINT_MOVE, "the joint move"},
      {ACT_KIND1_THROW, "the special character's throw"},
      {ACT_TRANSFORM, "the transformation"},
      {ACT_TORNADO_ATTACK, "skill 6's move"},
      {ACT_SENT_SPINNING, "the held enemy sent spinning"},
      {ACT_RUNNING_CATCH, "skill 40's catch"},
  };
  for (const Move& m : moves) EXPECT_GT(entries[m.id], 0) << m.what << " (" << m.id << ")";

  const std::string replay = "--replay '" + (dir_ / "Replay.bin").string() + "' --trace --frames " +
                             std::to_string(RECORD_FRAMES + 100);
  for (const std::string& how : {std::string(""), std::string(" --fast")}) {
    SCOPED_TRACE(how.empty() ? "drawn" : "undrawn");
    std::vector<qvtest::FrameTrace> replayed = qvtest::ParseBattleSteps(Run(replay + how));
    ASSERT_GE(replayed.size(), original.size());
    replayed.resize(original.size());
    EXPECT_EQ(qvtest::FirstDifference(original, replayed), "");
  }
}

}  // namespace
