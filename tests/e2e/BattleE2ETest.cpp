// The whole program headless, in a copy of the generated data: from the
// title through the battle setup, the character and stage selects, into
// the fight start and the fight, where player 1 walks on; once the other
// three are knocked out the winner poses, the results scene begins, and its
// menu leads back to the title.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ProgramMain.h"
#include "battle/Battle.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "host/HeadlessHost.h"
#include "support/ChildProcess.h"
#include "support/HeadlessProgram.h"
#include "support/TestHost.h"

namespace {

namespace fs = std::filesystem;

// Until attacks land, the test knocks the other three out itself.
constexpr int FIGHT_FRAMES_BEFORE_KNOCK_OUT = 60;

TEST(BattleRun, TwoHumansFightFromTheTitleToTheResultsAndBack) {
  qvtest::TempDir dir;
  const fs::path data = dir.Path() / "data";
  qvtest::CopyGeneratedData(data);
  // To the title and the mode select, then one tap every 12 frames: battle,
  // two humans of four, each picks, player 1 fills the computer places, the
  // stage two to the right.
  std::string text = "15 down A\n17 up A\n60 down A\n62 up A\n";
  int frame = 90;
  text += qvtest::PlayerTaps("DA RU A A  RDA rra A LA    R R D A", frame);
  // In the fight player 1 walks right for a while.
  const char* right = qvtest::PlayerKeyName('R');
  text += std::to_string(frame + 200) + " down " + right + "\n" + std::to_string(frame + 260) + " up " + right + "\n";
  // The results begin about 380 frames later and show their menu 240 frames
  // after that: up to its last entry, back to the title, and A.
  const char* up = qvtest::PlayerKeyName('U');
  const char* a = qvtest::PlayerKeyName('A');
  text += std::to_string(frame + 660) + " down " + up + "\n" + std::to_string(frame + 662) + " up " + up + "\n";
  text += std::to_string(frame + 680) + " down " + a + "\n" + std::to_string(frame + 682) + " up " + a + "\n";
  std::vector<host::ScriptedKey> keys;
  std::string error;
  ASSERT_TRUE(host::ParseInputScript(text, keys, error)) << error;

  // The program runs in a child process: what its frames leave behind stays
  // there.
  std::string bytes;
  const bool ran = qvtest::RunInChildProcess(
      [&] {
        fs::current_path(data);
        host::HeadlessHost headless;
        headless.SetEchoMessages(false);
        headless.SetFrameLimit(static_cast<uint32_t>(frame + 900));
        headless.SetInput(std::move(keys));
        std::vector<int32_t> scenes;
        int fightFrames = 0;
        int32_t startX = 0, walkedX = 0;
        int32_t winner = -2;
        int resultsFrame = 0;
        headless.SetFrameCallback([&](uint32_t f) {
          const int32_t scene = g_Game.scene;
          if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
          if (scene == SCENE_FIGHT_START) startX = g_Fighters[0].GetX();
          if (scene == SCENE_FIGHT && ++fightFrames == FIGHT_FRAMES_BEFORE_KNOCK_OUT + 200) {
            walkedX = g_Fighters[0].GetX();
            for (int s = 1; s < 4; ++s) {
              g_Fighters[s].SetHp(0);
              g_Fighters[s].SetAction(ACT_OUT);
              g_Fighters[s].SetNextAction(ACT_OUT);
            }
          }
          if (scene == SCENE_RESULTS) winner = g_Game.outcome.winnerTeam;
          if (scene == SCENE_RESULTS && resultsFrame == 0) resultsFrame = static_cast<int>(f);
        });
        host::Install(&headless);
        ProgramMain();
        const int32_t team = g_Fighters[0].GetTeam();
        qvtest::Findings out;
        out.Put(scenes).Put(startX).Put(walkedX).Put(winner).Put(resultsFrame);
        out.Put(int32_t{g_BattleSetup.humanCount}).Put(team).Put(int32_t{g_Game.outcome.teamPlaces[team & 7]});
        out.Put(g_Fighters[0].GetAction());
        return out.Bytes();
      },
      bytes, error);
  ASSERT_TRUE(ran) << error;
  qvtest::Findings run(bytes);
  const std::vector<int32_t> scenes = run.Take<std::vector<int32_t>>();
  const int32_t startX = run.Take<int32_t>(), walkedX = run.Take<int32_t>(), winner = run.Take<int32_t>();
  const int resultsFrame = run.Take<int>();
  const int32_t humans = run.Take<int32_t>(), team = run.Take<int32_t>(), place = run.Take<int32_t>();
  const int32_t action = run.Take<int32_t>();
  ASSERT_TRUE(run.Complete());

  const auto at = [&scenes](int32_t s) {
    for (size_t i = 0; i < scenes.size(); ++i)
      if (scenes[i] == s) return static_cast<int>(i);
    return -1;
  };
  ASSERT_GE(at(SCENE_STAGE_SELECT), 0);
  ASSERT_GT(at(SCENE_FIGHT_START), at(SCENE_STAGE_SELECT));
  ASSERT_EQ(at(SCENE_FIGHT), at(SCENE_FIGHT_START) + 1) << "the fight follows its start at once";
  ASSERT_EQ(at(SCENE_RESULTS), at(SCENE_FIGHT) + 1);
  EXPECT_EQ(humans, 2);
  EXPECT_GT(walkedX, startX) << "player 1's keys steer its fighter";
  EXPECT_EQ(winner, team);
  EXPECT_EQ(place, 1);
  EXPECT_EQ(action, ACT_VICTORY);
  EXPECT_LT(resultsFrame, frame + 620) << "the menu is up before the keys come";
  ASSERT_EQ(scenes.back(), SCENE_TITLE) << "and the results' last entry leads back to the title";
  EXPECT_EQ(scenes[scenes.size() - 2], SCENE_RESULTS) << "straight from the results";
}

}  // namespace
