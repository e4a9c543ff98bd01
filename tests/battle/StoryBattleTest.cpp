// A story battle on the generated data: the weapons the players kept from the
// last fight are in their hands when the next one begins, and only theirs.
#include <gtest/gtest.h>

#include <cstring>

#include "battle/Battle.h"
#include "battle/Weapon.h"
#include "data/BattleSetup.h"
#include "data/Roster.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "support/GeneratedBattleTest.h"

namespace {

class StoryBattleTest : public qvtest::GeneratedBattleTest {
 protected:
  // The two story characters against a computer pair, the players carrying
  // what the story holds.
  void EnterStoryBattle() {
    g_Game.playMode = PLAY_MODE_STORY;
    std::memset(g_Game.lineUp.teamSizes, 0, sizeof g_Game.lineUp.teamSizes);
    g_Game.lineUp.teamSizes[0] = g_Game.lineUp.teamSizes[1] = 2;
    g_BattleSetup.teamCount = 2;
    g_BattleSetup.fighterCount = 4;
    g_BattleSetup.humanCount = 2;
    g_BattleSetup.cpuCount = 2;
    g_BattleSetup.weaponCount = 0;
    for (int k = 0; k < 8; ++k) {
      g_BattleSetup.participantOrder[k] = static_cast<uint8_t>(k);
      g_Game.lineUp.characters[k] = static_cast<uint16_t>(k < 2 ? k : k + 20);
      g_Game.lineUp.styles[k] = k < 2 ? g_Game.cast.chars[k].GetStyle() : g_Roster[k + 20].GetStyle();
      g_Game.lineUp.kinds[k] = 0;
      g_Game.lineUp.colours[k] = 0;
    }
    for (int i = 0; i < 2; ++i) g_Game.cast.chars[i].CopyRosterToStoryChar(&g_Roster[i + 3]);
    g_Game.story.rules.weaponCount = 0;
    g_Game.story.round = 1;
    g_Game.defaultSetup.stage = 1;
    g_Battle.EnterBattle(g_Game);
    ASSERT_EQ(g_Game.scene, SCENE_FIGHT_START);
  }
};

TEST_F(StoryBattleTest, ThePlayersStartWithTheWeaponsTheyKept) {
  g_Game.story.carriedWeapon[0] = 3;  // kind 2
  g_Game.story.carriedWeaponValue[0] = 41;
  g_Game.story.carriedWeapon[1] = 0;
  g_Game.story.carriedWeaponValue[1] = 77;  // no weapon: the value means nothing
  EnterStoryBattle();
  EXPECT_EQ(g_BattleSetup.carriedWeapon[0], 3);
  EXPECT_EQ(g_BattleSetup.carriedWeaponPower[0], 41);
  for (int s = 1; s < 8; ++s) EXPECT_EQ(g_BattleSetup.carriedWeapon[s], 0) << s;
  EXPECT_EQ(g_BattleSetup.weaponCount, 1) << "the carried weapon raises the count of none";
  const Fighter& first = g_Fighters[0];
  ASSERT_TRUE(first.HoldsWeapon());
  EXPECT_EQ(first.GetHeldWeapon()->GetKind(), 2);
  EXPECT_EQ(first.GetHeldWeapon()->GetBasePower(), 41);
  EXPECT_FALSE(g_Fighters[1].HoldsWeapon());
}

// The weapon comes back out of the fight as the player held it at the end.
TEST_F(StoryBattleTest, TheResultsKeepWhatThePlayersHoldForTheNextFight) {
  g_Game.story.carriedWeapon[0] = 3;
  g_Game.story.carriedWeaponValue[0] = 41;
  g_Game.story.carriedWeapon[1] = 5;  // kept from before, but player 2 ends this fight empty-handed
  g_Game.story.carriedWeaponValue[1] = 12;
  EnterStoryBattle();
  ASSERT_TRUE(g_Fighters[1].HoldsWeapon());
  g_Fighters[1].DropWeapon();
  ASSERT_FALSE(g_Fighters[1].HoldsWeapon());
  g_Game.story.carriedWeapon[0] = 0;
  g_Game.story.carriedWeaponValue[0] = 0;
  g_Game.scene = SCENE_RESULTS;
  g_Game.outcome.winnerTeam = 0;
  g_Game.battleScenes.frames = 0;
  g_Game.nextScene = SCENE_NONE;
  while (g_Game.battleScenes.frames < 240) g_Battle.UpdateResults(g_Game);
  EXPECT_EQ(g_Game.nextScene, SCENE_MATCH_RESULT);
  EXPECT_EQ(g_Game.story.carriedWeapon[0], 3);
  EXPECT_EQ(g_Game.story.carriedWeaponValue[0], 41);
  EXPECT_EQ(g_Game.story.carriedWeapon[1], 0);
  EXPECT_EQ(g_Game.story.carriedWeaponValue[1], 0);
}

TEST_F(StoryBattleTest, AStoryWithoutKeptWeaponsStartsEmptyHanded) {
  g_Game.story.ResetStoryProgress();
  EnterStoryBattle();
  for (int s = 0; s < 8; ++s) EXPECT_EQ(g_BattleSetup.carriedWeapon[s], 0) << s;
  for (int s = 0; s < 4; ++s) EXPECT_FALSE(g_Fighters[s].HoldsWeapon()) << s;
}

}  // namespace
