// A tournament bout through the battle: the cheer girls' stats and moves as
// the preparation gives them, the teams' colours and carried weapons and hit
// points, and the members' statistics the results scene writes back.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "battle/Battle.h"
#include "battle/Weapon.h"
#include "data/BattleSetup.h"
#include "data/CheerGirl.h"
#include "data/Roster.h"
#include "data/Skills.h"
#include "fighter/ActionIds.h"
#include "fighter/ControlFixture.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "platform/Random.h"
#include "support/GeneratedBattleTest.h"

namespace {

class TournamentBout : public qvtest::GeneratedBattleTest {
 protected:
  void SetUp() override {
    GeneratedBattleTest::SetUp();
    ASSERT_EQ(LoadCheerGirls(), 1);
    g_Game.tournament.Init();
    g_Game.tournament.IsTag = 0;
    g_Battle.useFixedSeed = true;
    g_Battle.fixedSeed = 5;
  }
  void TearDown() override {
    GeneratedBattleTest::TearDown();
    FreeCheerGirls();
  }
  // Four teams of one computer member each, characters as given, in the
  // mode given (4 the tournament, 1 a battle to compare with).
  static void LineUp(PlayMode mode, const int (&characters)[4]) {
    g_Game.playMode = mode;
    std::memset(g_Game.lineUp.teamSizes, 0, sizeof g_Game.lineUp.teamSizes);
    for (int t = 0; t < 4; ++t) g_Game.lineUp.teamSizes[t] = 1;
    g_BattleSetup.teamCount = 4;
    g_BattleSetup.fighterCount = 4;
    g_BattleSetup.humanCount = 0;
    g_BattleSetup.cpuCount = 4;
    for (int p = 0; p < 8; ++p) {
      g_BattleSetup.participantOrder[p] = static_cast<uint8_t>(p);
      const int c = characters[p % 4];
      g_Game.lineUp.characters[p] = static_cast<uint16_t>(c);
      g_Game.lineUp.styles[p] = g_Roster[c].GetStyle() < 4 ? g_Roster[c].GetStyle() : 0;
      g_Game.lineUp.kinds[p] = 0;
      g_BattleSetup.startHp[p] = static_cast<uint16_t>(40 + p);
    }
  }
  static void Enter() {
    SeedRandom(9);
    g_Battle.EnterBattle(g_Game);
    ASSERT_EQ(g_Game.scene, SCENE_FIGHT_START);
  }
};

int FindGirl(const char* name) {
  for (int32_t i = 0; i < g_CheerGirlCount; ++i)
    if (std::strcmp(g_CheerGirls[i].GetName(), name) == 0) return i;
  return -1;
}

TEST_F(TournamentBout, EachTeamsCheerGirlAddsHerStatusesToItsFighters) {
  const int characters[4] = {0, 1, 2, 3};
  LineUp(PLAY_MODE_BATTLE, characters);
  Enter();
  uint16_t before[4][FIGHTER_STAT_COUNT];
  for (int s = 0; s < 4; ++s)
    for (int i = 0; i < FIGHTER_STAT_COUNT; ++i) before[s][i] = g_Fighters[s].GetStat(i);
  g_Battle.FreeBattle(g_Game);

  const int mika = FindGirl("ミカ"), yui = FindGirl("ユイ"), anna = FindGirl("アンナ"), haruka = FindGirl("ハルカ");
  ASSERT_GE(mika, 0);
  ASSERT_GE(yui, 0);
  ASSERT_GE(anna, 0);
  ASSERT_GE(haruka, 0);
  TeamRecord* teams = g_Game.tournament.teams;
  teams[0].cheerGirl = static_cast<int16_t>(mika);
  teams[1].cheerGirl = static_cast<int16_t>(yui);
  teams[1].lastPlace = 3;  // her place skill (2, 2): + (3 - 1) x 3 on each status she has, x 5 on HP
  teams[2].cheerGirl = static_cast<int16_t>(anna);
  teams[3].cheerGirl = static_cast<int16_t>(haruka);
  LineUp(PLAY_MODE_TOURNAMENT, characters);
  Enter();
  // Max HP, punch, kick, throw, weapon, weapon throw, defence, speed, jump,
  // reversal, from the girls' tables (HP, punch, kick, throw, weapon,
  // weapon throw, speed, jump, reversal, defence).
  const int added[4][FIGHTER_STAT_COUNT] = {
      {10, 3, 3, 0, 0, 0, 0, 2, 2, 0},
      {5 + 30, 0, 5 + 6, 0, 3 + 6, 0, 0, 0, 5 + 6, 2 + 6},
      {-5, 8, 0, 8, 0, 0, 4, -3, 0, 0},
      {0, 2, 2, 2, 2, 2, 2, 2, 2, 2},  // her place skill does nothing before a first ranking
  };
  for (int s = 0; s < 4; ++s)
    for (int i = 0; i < FIGHTER_STAT_COUNT; ++i)
      EXPECT_EQ(g_Fighters[s].GetStat(i), before[s][i] + added[s][i]) << "fighter " << s << " stat " << i;
}

TEST_F(TournamentBout, HerMovesGoIntoFreeSlotsUnlessASkillHeldConflicts) {
  const int mika = FindGirl("ミカ");  // moves 1 and 20
  ASSERT_GE(mika, 0);
  ASSERT_EQ(g_CheerGirls[mika].GetSpecialMove(0), 1);
  ASSERT_EQ(g_CheerGirls[mika].GetSpecialMove(1), 20);
  ASSERT_FALSE(SkillsConflict(1, 20));
  ASSERT_FALSE(SkillsConflict(30, 1));
  ASSERT_FALSE(SkillsConflict(30, 20));
  struct Case {
    uint8_t skills[3];
    uint8_t after[3];
  };
  const Case cases[] = {
      {{0, 0, 0}, {1, 20, 0}},     // both into the first free slots
      {{30, 0, 0}, {30, 1, 20}},   // after a skill of its own
      {{1, 0, 0}, {1, 20, 0}},     // the same move held: left out, the next goes on
      {{30, 31, 32}, {30, 31, 32}}, // no room
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::vector<int>(c.skills, c.skills + 3)));
    for (int k = 0; k < 3; ++k) g_Roster[4].SetSkill(k, c.skills[k]);
    for (TeamRecord& t : g_Game.tournament.teams) t.cheerGirl = static_cast<int16_t>(mika);
    const int characters[4] = {4, 5, 6, 7};
    LineUp(PLAY_MODE_TOURNAMENT, characters);
    Enter();
    for (int k = 0; k < 3; ++k) EXPECT_EQ(g_Fighters[0].GetSkill(k), c.after[k]) << k;
    g_Battle.FreeBattle(g_Game);
  }
}

TEST_F(TournamentBout, FightersTakeTheirTeamsColourTheirMembersHpAndTheirWeapons) {
  TournamentState& z = g_Game.tournament;
  const int16_t colours[4] = {5, 2, 7, 0};
  for (int t = 0; t < 4; ++t) {
    z.teams[t].cheerGirl = static_cast<int16_t>(t);
    z.teams[t].colour = colours[t];
  }
  z.setup.carriedWeapon[1] = 3;  // kind 2
  z.setup.carriedWeaponPower[1] = 44;
  g_BattleSetup.carriedWeapon[2] = 5;  // a leftover of the setup in force is no carried weapon
  const int characters[4] = {0, 1, 2, 3};
  LineUp(PLAY_MODE_TOURNAMENT, characters);
  Enter();
  for (int s = 0; s < 4; ++s) {
    EXPECT_EQ(g_Game.lineUp.colours[s], colours[s]) << s;
    EXPECT_EQ(g_Fighters[s].GetHp(), 40 + s) << "the member's carried hit points";
  }
  ASSERT_TRUE(g_Fighters[1].HoldsWeapon());
  EXPECT_EQ(g_Fighters[1].GetHeldWeapon()->GetKind(), 2);
  EXPECT_EQ(g_Fighters[1].GetHeldWeapon()->GetBasePower(), 44);
  EXPECT_FALSE(g_Fighters[0].HoldsWeapon());
  EXPECT_FALSE(g_Fighters[2].HoldsWeapon());
}

TEST_F(TournamentBout, ATagBoutWithTwoHumansArmsEachMemberWithItsOwnWeapon) {
  TournamentState& z = g_Game.tournament;
  z.IsTag = 1;
  const int characters[4] = {0, 1, 2, 3};
  LineUp(PLAY_MODE_TOURNAMENT, characters);
  g_BattleSetup.fighterCount = 8;
  g_BattleSetup.humanCount = 2;
  g_BattleSetup.cpuCount = 6;
  for (int t = 0; t < 4; ++t) g_Game.lineUp.teamSizes[t] = 2;
  // The tag order of two humans: human 1 leads team 0, human 2 team 1, and the
  // computers fill the places between.
  const uint8_t order[8] = {0, 2, 1, 3, 4, 5, 6, 7};
  std::memcpy(g_BattleSetup.participantOrder, order, sizeof order);
  // The bout entry's weapons, by place: four different kinds for teams 0 and 1.
  const uint8_t kinds[4] = {2, 5, 9, 12};  // kind + 1
  for (int place = 0; place < 4; ++place) {
    z.setup.carriedWeapon[place] = kinds[place];
    z.setup.carriedWeaponPower[place] = static_cast<uint8_t>(20 + place);
  }
  Enter();
  for (int place = 0; place < 4; ++place) {
    SCOPED_TRACE(place);
    const Fighter& f = g_Fighters[order[place]];
    ASSERT_TRUE(f.HoldsWeapon());
    EXPECT_EQ(f.GetHeldWeapon()->GetKind(), kinds[place] - 1);
    EXPECT_EQ(f.GetHeldWeapon()->GetBasePower(), 20 + place);
  }
  for (int place = 4; place < 8; ++place) EXPECT_FALSE(g_Fighters[order[place]].HoldsWeapon()) << place;
}

TEST_F(TournamentBout, TheResultsWriteEachParticipantsBoutIntoItsMember) {
  TournamentState& z = g_Game.tournament;
  z.IsTag = 1;
  for (int t = 0; t < 4; ++t) z.teams[t].cheerGirl = static_cast<int16_t>(t);
  const int characters[4] = {0, 1, 2, 3};
  LineUp(PLAY_MODE_TOURNAMENT, characters);
  g_BattleSetup.fighterCount = 8;
  g_BattleSetup.cpuCount = 8;
  for (int t = 0; t < 4; ++t) g_Game.lineUp.teamSizes[t] = 2;
  Enter();
  // Team 1 sent members 4 and 2; the others members 0 and 1.
  for (int t = 0; t < 4; ++t) {
    z.teams[t].boutSlots[0] = t == 1 ? 4 : 0;
    z.teams[t].boutSlots[1] = t == 1 ? 2 : 1;
    z.teams[t].points = 100;
  }
  TeamMember& first = z.teams[1].members[4];
  TeamMember& second = z.teams[1].members[2];
  first.runningScore = 30;  // from an earlier bout
  first.bestScore = 30;
  second.worstScore = -10;
  Fighter& a = g_Fighters[2];  // position 2: team 1's first participant
  Fighter& b = g_Fighters[3];
  ASSERT_EQ(a.GetTeam(), 1);
  ASSERT_EQ(b.GetTeam(), 1);
  ControlTestAccess::SetPoints(a, 50);
  ControlTestAccess::SetPoints(b, -20);
  ControlTestAccess::SetItemsTaken(a, 2);
  a.SetHp(70);
  b.SetHp(31);
  b.SetAction(ACT_OUT);
  b.SetNextAction(ACT_OUT);
  g_Game.scene = SCENE_RESULTS;
  g_Game.battleScenes.frames = 0;
  g_Game.outcome.winnerTeam = 1;
  g_Game.wipe.state = WIPE_NONE;
  const uint8_t bouts = z.boutIndex;
  while (g_Game.battleScenes.frames < 240) g_Battle.UpdateResults(g_Game);
  EXPECT_EQ(g_Game.nextScene, SCENE_BOUT_RANKING);
  EXPECT_EQ(z.boutIndex, bouts + 1);
  EXPECT_EQ(first.runningScore, 80);
  EXPECT_EQ(first.bestScore, 50);
  EXPECT_EQ(first.worstScore, 0);
  EXPECT_EQ(first.bouts, 1);
  EXPECT_EQ(first.items, 2);
  EXPECT_EQ(first.hp, 70);
  EXPECT_EQ(second.runningScore, -20);
  EXPECT_EQ(second.bestScore, 0);
  EXPECT_EQ(second.worstScore, -20);
  EXPECT_EQ(second.hp, 15) << "half of 31 for a member knocked out";
  // The team gets each member's whole running score, earlier bouts included.
  EXPECT_EQ(z.teams[1].points, 100 + 80 - 20);
  EXPECT_EQ(z.teams[1].members[0].bouts, 0) << "members who did not fight are left alone";
  EXPECT_EQ(z.teams[0].members[0].bouts, 1);
  EXPECT_EQ(z.teams[0].members[1].bouts, 1);
}

}  // namespace
