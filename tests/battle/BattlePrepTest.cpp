// Setting a battle up on the generated data: where the fighters stand by
// their count, who is on which team, the survival counters, and a hundred
// battles in a row that leave nothing behind.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstring>

#include "battle/Battle.h"
#include "battle/Survival.h"
#include "data/BattleSetup.h"
#include "data/Roster.h"
#include "fighter/CpuBrain.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "platform/Screen.h"
#include "platform/SoundSystem.h"
#include "support/GeneratedBattleTest.h"

namespace {

// Sets battles up through the global battle object and reads the result back from the global
// fighters, game state and setup record. Tests that enter a battle call LineUp first, since it
// writes the mode, team sizes, player counts and characters that the battle starts from; the start
// position and survival level tests write just the few globals they need. This state outlives a
// test, so some tests put back by hand what they changed.
class BattlePrepTest : public qvtest::GeneratedBattleTest {
 protected:
  void TearDown() override {
    GeneratedBattleTest::TearDown();
    // g_Battle is global, so a fixed seed left on would carry over into later tests of the same
    // process.
    g_Battle.useFixedSeed = false;
  }
  // `humans` then computer players, teams as sized, in slot order.
  void LineUp(PlayMode mode, int humans, std::initializer_list<int> sizes) {
    g_Game.playMode = mode;
    std::memset(g_Game.lineUp.teamSizes, 0, sizeof g_Game.lineUp.teamSizes);
    int count = 0, t = 0;
    // Sizes {2, 2} give t = 2 teams and count = 4; with two humans cpuCount becomes 4 - 2 = 2. The
    // humans must not outnumber the sum, or the difference wraps in its byte.
    for (int s : sizes) {
      g_Game.lineUp.teamSizes[t++] = static_cast<uint8_t>(s);
      count += s;
    }
    g_BattleSetup.teamCount = static_cast<uint8_t>(t);
    g_BattleSetup.fighterCount = static_cast<uint8_t>(count);
    g_BattleSetup.humanCount = static_cast<uint8_t>(humans);
    g_BattleSetup.cpuCount = static_cast<uint8_t>(count - humans);
    // All eight places are filled even for a smaller line-up, as survival grows one fighter to
    // eight. The modulo repeats characters when the roster is short and needs at least one
    // profile.
    for (int p = 0; p < 8; ++p) {
      g_BattleSetup.participantOrder[p] = static_cast<uint8_t>(p);
      g_Game.lineUp.characters[p] = static_cast<uint16_t>(p % g_RosterCount);
      g_Game.lineUp.styles[p] = g_Roster[p % g_RosterCount].GetStyle();
      g_Game.lineUp.kinds[p] = 0;
    }
  }
};

TEST_F(BattlePrepTest, FightersStandByTheirCountOnTheStartLines) {
  struct Case {
    int count;
    int x[8];
    int line[8];
    int facingPlus;
  };
  // facingPlus counts the leading places that face +x: with five fighters, places 0 to 2 do and
  // places 3 and 4 face the other way.
  const Case cases[] = {
      {2, {80, 240}, {0, 0}, 1},
      {3, {80, 96, 240}, {1, 2, 1}, 2},
      {4, {80, 96, 240, 224}, {1, 2, 1, 2}, 2},
      {5, {48, 64, 160, 160, 272}, {1, 2, 1, 2, 1}, 3},
      {6, {48, 64, 160, 160, 272, 256}, {1, 2, 1, 2, 1, 2}, 3},
      {7, {32, 44, 112, 116, 192, 188, 272}, {1, 2, 1, 2, 1, 2, 1}, 4},
      {8, {32, 44, 112, 116, 192, 188, 272, 260}, {1, 2, 1, 2, 1, 2, 1, 2}, 4},
  };
  ASSERT_EQ(g_Game.stage.LoadBattleStage(1, nullptr), 1);
  ASSERT_NE(g_Game.stage.GetStartLine(1), g_Game.stage.GetStartLine(2)) << "the lines must tell apart";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    g_BattleSetup.fighterCount = static_cast<uint8_t>(c.count);
    // A line-up whose order is not the slots' own: place k is slot 7 - k.
    for (int k = 0; k < 8; ++k) g_BattleSetup.participantOrder[k] = static_cast<uint8_t>(7 - k);
    g_Battle.SetStartPositions(g_Game);
    for (int k = 0; k < c.count; ++k) {
      const Fighter& f = g_Fighters[7 - k];
      int32_t px = 0, py = 0;
      // The expected spot is given on screen and converted to world pixels; fighters hold
      // hundredths of a pixel, hence the factor 100 below.
      g_Game.stage.ScreenToWorld(c.x[k], g_Game.stage.GetStartLine(c.line[k]) + g_Game.stage.GetScrollY(), px, py);
      EXPECT_EQ(f.GetX(), px * 100) << k;
      EXPECT_EQ(f.GetY(), py * 100) << k;
      EXPECT_EQ(f.GetFacing(), k < c.facingPlus ? 1 : 0) << k;
    }
  }
}

TEST_F(BattlePrepTest, ABattleOfHumansAgainstTheComputerSetsTeamsAndStartsTheFightScene) {
  LineUp(PLAY_MODE_BATTLE_VS_CPU, 2, {2, 2});
  g_Battle.useFixedSeed = true;
  g_Battle.fixedSeed = 77;
  g_Battle.EnterBattle(g_Game);
  ASSERT_EQ(g_Game.scene, SCENE_FIGHT_START);
  EXPECT_EQ(g_Game.wipe.state, WIPE_OPENING);
  EXPECT_EQ(g_BattleSetup.randomSeed, 77u);
  for (int s = 0; s < 8; ++s) {
    const Fighter& f = g_Fighters[s];
    EXPECT_EQ(f.IsActive() != 0, s < 4) << s;
    if (s >= 4) continue;
    EXPECT_EQ(f.GetTeam(), s < 2 ? 0 : 1) << s;
    EXPECT_EQ(f.IsCpu() != 0, s >= 2) << s;
    EXPECT_EQ(f.GetHp(), f.GetMaxHp()) << s;
    EXPECT_EQ(g_BattleSetup.startHp[s], f.GetHp()) << s;
  }
  // Both counters start one above the number taking part: two teams give 3, four fighters give 5.
  EXPECT_EQ(g_Game.outcome.teamPlaceCounter, 3);
  EXPECT_EQ(g_Game.outcome.fighterPlaceCounter, 5);
  EXPECT_EQ(g_Game.outcome.standingCounts[0], 2);
  EXPECT_EQ(g_Game.outcome.standingCounts[1], 2);
  EXPECT_EQ(g_Game.pace.speedPercent, 100);
  EXPECT_EQ(g_BattleFrame, 0u);
}

TEST_F(BattlePrepTest, SurvivalDrawsSevenDifferentOpponents) {
  LineUp(PLAY_MODE_SURVIVAL, 1, {1});
  g_BattleSetup.SameChar = 0;
  g_Battle.EnterBattle(g_Game);
  ASSERT_EQ(g_Game.scene, SCENE_FIGHT_START);
  EXPECT_EQ(g_BattleSetup.fighterCount, 8);
  EXPECT_EQ(g_Game.lineUp.teamSizes[0], 1);
  EXPECT_EQ(g_Game.lineUp.teamSizes[1], 7);
  // Eight fighters can be pairwise different only if the roster holds at least eight characters.
  ASSERT_GE(g_RosterCount, 8) << "the generated roster outnumbers the line-up";
  for (int a = 0; a < 8; ++a)
    for (int b = a + 1; b < 8; ++b) EXPECT_NE(g_Fighters[a].GetCharacterNo(), g_Fighters[b].GetCharacterNo());
  for (int s = 1; s < 8; ++s) EXPECT_EQ(g_Fighters[s].GetTeam(), 1) << s;
}

TEST_F(BattlePrepTest, ASurvivalOpponentComesBackWithAFreshBrain) {
  LineUp(PLAY_MODE_SURVIVAL, 1, {1});
  g_Battle.EnterBattle(g_Game);
  ASSERT_EQ(g_Game.scene, SCENE_FIGHT_START);
  CpuBrain& brain = g_CpuBrains.At(3);
  ASSERT_EQ(brain.owner_, &g_Fighters[3]);
  // Each value differs from what a fresh brain holds, so a field the respawn skipped would show.
  // The zero shares add up to 0, not 100.
  brain.mode_ = CPU_MODE_EVADE;
  brain.target_ = &g_Fighters[0];
  brain.timer_ = 77;
  brain.guardCount_ = 30;
  brain.punchShare_ = 0;
  brain.kickShare_ = 0;
  SpawnSurvivalOpponent(g_Game, 3);
  EXPECT_EQ(brain.mode_, CPU_MODE_ATTACK);
  EXPECT_EQ(brain.target_, nullptr);
  EXPECT_EQ(brain.timer_, 0);
  EXPECT_EQ(brain.guardCount_, 0);
  EXPECT_EQ(brain.punchShare_ + brain.kickShare_, 100) << "the shares of the new character";
}

TEST_F(BattlePrepTest, SurvivalLevelsAndRespawnDelaysByDifficulty) {
  struct Case {
    int difficulty, kills, level, delay;
  };
  // The expected delays grow by a tenth of the difficulty's base for each kill: difficulty 2
  // starts at 30, so 25 kills give 30 + 25 * 3 = 105.
  const Case cases[] = {
      {4, 0, 15, 15}, {4, 10, 30, 30}, {0, 0, 5, 60}, {0, 9, 5, 57 * 2}, {1, 0, 8, 45},
      {2, 0, 10, 30}, {3, 0, 12, 22}, {2, 25, 30, 105},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.difficulty * 100 + c.kills);
    g_Game.survival.difficulty = static_cast<uint8_t>(c.difficulty);
    g_Game.survival.kills = c.kills;
    UpdateSurvivalLevel(g_Game);
    EXPECT_EQ(g_Game.survival.level, c.level);
    SetRespawnDelay(g_Game, 5);
    EXPECT_EQ(g_Game.survival.respawnDelays[5], c.delay);
  }
  g_Game.survival.difficulty = 0;
  g_Game.survival.kills = 0;
  g_Game.survival.respawnDelays[5] = 0;
}

TEST_F(BattlePrepTest, AHundredBattlesInARowLeaveNothingBehind) {
  LineUp(PLAY_MODE_BATTLE, 1, {1, 1, 1, 1});
  g_BattleSetup.weaponCount = 3;
  // A failed ASSERT inside the lambda leaves just the lambda; the calling loop goes on to its own
  // checks.
  const auto battle = [] {
    g_Battle.EnterBattle(g_Game);
    ASSERT_EQ(g_Game.scene, SCENE_FIGHT_START);
    for (int i = 0; i < 5; ++i) g_Battle.RunBattleStep(g_Game);
    g_Battle.FreeBattle(g_Game);
  };
  // Three battles run before the baseline is read, so that memory and patterns set up once and
  // kept are not taken for a leak.
  for (int i = 0; i < 3; ++i) battle();
  const int32_t patterns = g_Screen.GetPatternCount();
  const int32_t samples = g_Sound.GetSampleCount();
  // Bytes in use on the heap. The allowance of 64 KB over a hundred battles comes to about 655
  // bytes a battle.
  const size_t heap = mallinfo2().uordblks;
  for (int i = 0; i < 100; ++i) {
    battle();
    ASSERT_EQ(g_Screen.GetPatternCount(), patterns) << "battle " << i;
    ASSERT_EQ(g_Sound.GetSampleCount(), samples) << "battle " << i;
  }
#if !defined(__SANITIZE_ADDRESS__)
  // A battle loads a stage, sheets and scripts of some hundred kilobytes: a
  // leak of any of them would show many times over.
  EXPECT_LT(mallinfo2().uordblks, heap + 64 * 1024);
#else
  (void)heap;
#endif
}

}  // namespace
