// A battle file's computer levels as the battle's preparation takes them:
// survival keeps each computer line's level, a battle starts all at 1.
#include <gtest/gtest.h>

#include <string>

#include "app/BattleFile.h"
#include "app/BattleRun.h"
#include "battle/Battle.h"
#include "data/BattleSetup.h"
#include "data/Roster.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "support/GeneratedBattleTest.h"

namespace {

class BattleRunLevels : public qvtest::GeneratedBattleTest {
 protected:
  void TearDown() override {
    GeneratedBattleTest::TearDown();
    for (Fighter& f : g_Fighters) f.SetLevel(0);
  }
  // The file's levels placed, then the preparation of `mode` for a human
  // and `cpus` computer players in two teams.
  void Prepare(const std::string& text, PlayMode mode, int cpus) {
    BattleFile file;
    std::string error;
    ASSERT_TRUE(ParseBattleFile(text, file, error)) << error;
    SetFileLevels(file);
    g_Game.playMode = mode;
    g_Game.lineUp.teamSizes[0] = 1;
    g_Game.lineUp.teamSizes[1] = static_cast<uint8_t>(mode == PLAY_MODE_SURVIVAL ? 7 : cpus);
    g_BattleSetup.teamCount = 2;
    g_BattleSetup.fighterCount = static_cast<uint8_t>(1 + cpus);
    g_BattleSetup.humanCount = 1;
    g_BattleSetup.cpuCount = static_cast<uint8_t>(cpus);
    for (int p = 0; p < 8; ++p) {
      g_BattleSetup.participantOrder[p] = static_cast<uint8_t>(p);
      g_Game.lineUp.characters[p] = static_cast<uint16_t>(p % g_RosterCount);
      g_Game.lineUp.styles[p] = g_Roster[p % g_RosterCount].GetStyle();
      g_Game.lineUp.kinds[p] = 0;
    }
    g_Battle.EnterBattle(g_Game);
    ASSERT_EQ(g_Game.scene, SCENE_FIGHT_START);
  }
};

constexpr const char* LINES = "fighter 0 0 pad 1\nfighter 1 1 cpu 40\nfighter 2 1 cpu 7\nfighter 3 1 idle\n";

TEST_F(BattleRunLevels, SurvivalKeepsEachComputerLinesLevel) {
  Prepare(std::string("mode survival\n") + LINES, PLAY_MODE_SURVIVAL, 7);
  const uint16_t expected[8] = {1, 40, 7, 1, 1, 1, 1, 1};
  for (int s = 0; s < 8; ++s) EXPECT_EQ(g_Fighters[s].GetLevel(), expected[s]) << "slot " << s;
  EXPECT_EQ(g_Game.meanLevel, (1 + 40 + 7 + 5) / 8);
}

TEST_F(BattleRunLevels, ABattleStartsEveryoneAtLevelOne) {
  Prepare(LINES, PLAY_MODE_BATTLE, 3);
  for (int s = 0; s < 4; ++s) EXPECT_EQ(g_Fighters[s].GetLevel(), 1) << "slot " << s;
  EXPECT_EQ(g_Game.meanLevel, 1);
}

}  // namespace
