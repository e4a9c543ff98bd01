// The bout entry: the computer's choice of a member, scripted pads through
// the cursor, the views and the choices, the figures running off before the
// fight is asked for, the line-up it writes, and that line-up as the battle's
// preparation takes it (members, colours, hit points, carried weapons and
// the cheer girls' help).
#include "modes/BoutEntry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "battle/Battle.h"
#include "battle/Weapon.h"
#include "data/BattleSetup.h"
#include "data/CheerGirl.h"
#include "data/Palette.h"
#include "data/Roster.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "modes/ModeScenes.h"
#include "platform/ColorTable.h"
#include "platform/InputPad.h"
#include "platform/Random.h"
#include "support/GeneratedBattleTest.h"
#include "support/JoystickPlayers.h"
#include "support/PadReset.h"
#include "support/TestHost.h"
#include "support/TournamentFixture.h"

namespace {

constexpr uint32_t UP = qvtest::PAD_UP, DOWN = qvtest::PAD_DOWN, LEFT = qvtest::PAD_LEFT, RIGHT = qvtest::PAD_RIGHT;
constexpr uint32_t A = qvtest::PAD_A, B = qvtest::PAD_B, C = qvtest::PAD_C;

// A team of six members of 100 HP (no cheer girl) with the hit points and
// defence values given.
TeamRecord TeamOf(const int (&hp)[6], const int (&defence)[6]) {
  TeamRecord team;
  for (int m = 0; m < 6; ++m) {
    team.members[m].roster = m;
    team.members[m].hp = static_cast<int16_t>(hp[m]);
    g_Roster[m].SetDefence(static_cast<uint8_t>(defence[m]));
  }
  return team;
}

TEST(BoutEntryPick, TheComputerPrefersFreshToughMembers) {
  qvtest::TournamentWorld world{12, 0};
  struct Case {
    const char* what;
    int hp[6], defence[6];
    int skip;
    uint8_t want;
  };
  const Case cases[] = {
      {"equal hp: the higher defence", {100, 100, 100, 100, 100, 100}, {10, 30, 20, 0, 5, 29}, -1, 1},
      {"full beats half", {50, 100, 20, 30, 40, 10}, {20, 20, 20, 20, 20, 20}, -1, 1},
      {"the member chosen first is left out", {100, 100, 10, 10, 10, 10}, {10, 30, 0, 0, 0, 0}, 1, 0},
      {"a tough member low on hp loses to a weak fresh one", {30, 90, 0, 0, 0, 0}, {90, 0, 0, 0, 0, 0}, -1, 1},
  };
  for (const Case& c : cases) {
    const TeamRecord team = TeamOf(c.hp, c.defence);
    SeedRandom(3);
    EXPECT_EQ(PickBoutMember(team, c.skip), c.want) << c.what;
  }
}

TEST(BoutEntryPick, EqualValuesAreSettledByACoinAndNobodyLeftIsNeverTheAnswer) {
  qvtest::TournamentWorld world{12, 0};
  const TeamRecord tie = TeamOf({100, 100, 10, 10, 10, 10}, {20, 20, 0, 0, 0, 0});
  int firsts = 0;
  for (uint32_t seed = 0; seed < 200; ++seed) {
    SeedRandom(seed);
    const uint8_t pick = PickBoutMember(tie, -1);
    ASSERT_TRUE(pick == 0 || pick == 1) << int(pick);
    firsts += pick == 0;
  }
  EXPECT_GT(firsts, 60);
  EXPECT_LT(firsts, 140);
  // Every value 0 (members knocked out with 1 hp keep none): still a member
  // that may fight, never the one chosen first.
  const TeamRecord spent = TeamOf({0, 0, 0, 0, 0, 0}, {50, 50, 50, 50, 50, 50});
  for (uint32_t seed = 0; seed < 50; ++seed) {
    SeedRandom(seed);
    const uint8_t pick = PickBoutMember(spent, 0);
    EXPECT_GE(pick, 1);
    EXPECT_LT(pick, 6);
  }
  TeamRecord empty;
  EXPECT_EQ(PickBoutMember(empty, -1), NO_PICK);
}

class BoutEntryScene : public qvtest::TournamentSceneTest {
 protected:
  void TearDown() override {
    g_Battle.ReleaseBodyGraphicsAndTeams(g_Game);
    TournamentSceneTest::TearDown();
  }
  // Four teams of six: team t holds roster characters 6t to 6t + 5 in
  // styles 0 to 3, girl t and colour t; `humans` players on joysticks lead
  // the first teams. Teams() and the tests may change the records before
  // Start() enters the scene with its wipe open.
  void Teams(int humans, int tag = 0, int boutIndex = 0) {
    TournamentState& z = g_Game.tournament;
    z.Init();
    z.IsTag = tag;
    z.GameNum = 3;
    z.boutIndex = static_cast<uint8_t>(boutIndex);
    z.boutStages[0] = 2;
    z.boutStages[1] = 0;
    for (int t = 0; t < 4; ++t) {
      TeamRecord& team = z.teams[t];
      for (int m = 0; m < 6; ++m) {
        team.members[m].roster = 6 * t + m;
        team.members[m].style = static_cast<uint8_t>(m % 4);
      }
      team.cheerGirl = static_cast<int16_t>(t);
      team.colour = static_cast<int16_t>(t);
      std::strcpy(team.name, "あかぐみ");
    }
    g_Game.playMode = PLAY_MODE_TOURNAMENT;
    BattleSetup& s = g_BattleSetup;
    s.humanCount = static_cast<uint8_t>(humans);
    s.fighterCount = static_cast<uint8_t>(4 * tag + 4);
    s.cpuCount = static_cast<uint8_t>(s.fighterCount - humans);
    s.teamCount = 4;
    s.weaponCount = 4;
    for (int k = 0; k < 8; ++k) s.participantOrder[k] = static_cast<uint8_t>(k);
    for (int t = 0; t < 8; ++t) g_Game.lineUp.teamSizes[t] = static_cast<uint8_t>(t < 4 ? tag + 1 : 0);
    z.setup = s;
    qvtest::PlugPlayers(*host_, humans);
  }
  void Start() {
    SeedRandom(7);
    EnterBoutEntry(g_Game);
    g_Game.wipe.state = WIPE_NONE;
  }
  void Enter(int humans, int tag = 0) {
    Teams(humans, tag);
    Start();
  }
  void Frame(int p = 0, uint32_t buttons = 0) {
    qvtest::PadFrame(*host_, [] { UpdateBoutEntry(g_Game); }, p, buttons);
  }
  void Press(uint32_t buttons, int p = 0) {
    Frame(p);
    Frame(p, buttons);
  }
  // Frames until the fight is asked for (at most `limit`); the frames run.
  int RunUntilFight(int limit = 400) {
    int n = 0;
    while (g_Game.nextScene != SCENE_FIGHT && n < limit) {
      Frame();
      ++n;
    }
    return n;
  }
  static TeamRecord& Team(int t) { return g_Game.tournament.teams[t]; }
};

TEST_F(BoutEntryScene, ThePlayerMovesTheCursorSwitchesViewsAndChoosesAndTakesBack) {
  Enter(1);
  EXPECT_EQ(BoutController(g_Game, 0), 1);
  for (int t = 1; t < 4; ++t) EXPECT_EQ(BoutController(g_Game, t), 0) << t;
  Frame();
  // The computer's teams send their member at once; the player's waits.
  EXPECT_EQ(BoutChosen(g_Game, 0), 0);
  for (int t = 1; t < 4; ++t) {
    EXPECT_EQ(BoutChosen(g_Game, t), 1) << t;
    EXPECT_EQ(BoutWalkState(g_Game, 2 * t), WALK_RUNNING_OUT) << t;
  }
  Press(RIGHT);
  EXPECT_EQ(BoutCursor(g_Game, 0), 1);
  Press(LEFT);
  Press(LEFT);
  EXPECT_EQ(BoutCursor(g_Game, 0), ENTRY_GIRL_SLOT);  // the six members and the girl wrap
  Press(A);
  EXPECT_EQ(BoutChosen(g_Game, 0), 0) << "the girl does not fight";
  Press(RIGHT);
  EXPECT_EQ(BoutCursor(g_Game, 0), 0);
  Press(DOWN);
  EXPECT_EQ(BoutSkillPage(g_Game, 0), 0) << "pages turn in the skills view only";
  for (int i = 0; i < 3 && BoutView(g_Game, 0) != 2; ++i) Press(C);
  ASSERT_EQ(BoutView(g_Game, 0), 2);
  Press(DOWN);
  EXPECT_EQ(BoutSkillPage(g_Game, 0), 1);
  Press(UP);
  Press(UP);
  EXPECT_EQ(BoutSkillPage(g_Game, 0), 3);
  Press(C);
  EXPECT_EQ(BoutView(g_Game, 0), 0);
  EXPECT_EQ(BoutSkillPage(g_Game, 0), 0);
  Press(RIGHT);
  Press(RIGHT);
  Press(A);
  EXPECT_EQ(BoutChosen(g_Game, 0), 1);
  EXPECT_EQ(BoutWalkState(g_Game, 0), WALK_RUNNING_OUT);
  const int32_t left = g_Fighters[0].GetX();
  Frame();
  EXPECT_LT(g_Fighters[0].GetX(), left) << "the figure runs off to the left";
  Press(B);
  EXPECT_EQ(BoutChosen(g_Game, 0), 0);
  EXPECT_EQ(BoutWalkState(g_Game, 0), WALK_RUNNING_BACK);
  // It had not gone yet: it comes back in from the right, 5 pixels a frame.
  Frame();
  EXPECT_GT(g_Fighters[0].GetX() / 100, 300);
  for (int i = 0; i < 80 && BoutWalkState(g_Game, 0) != WALK_STANDING; ++i) Frame();
  EXPECT_EQ(BoutWalkState(g_Game, 0), WALK_STANDING);
  Frame();
  EXPECT_EQ(g_Fighters[0].GetX() / 100, 20) << "back at its place";
  Press(A);
  EXPECT_EQ(BoutChosen(g_Game, 0), 1);
  EXPECT_EQ(BoutCursor(g_Game, 0), 2);
}

TEST_F(BoutEntryScene, TheFightIsAskedForSixtyOneFramesAfterTheLastParticipantHasGone) {
  Enter(0);
  int gone = -1, frames = 0;
  while (g_Game.nextScene != SCENE_FIGHT && frames < 400) {
    Frame();
    ++frames;
    if (gone < 0 && AllParticipantsGone(g_Game)) gone = frames;
  }
  ASSERT_GT(gone, 0);
  ASSERT_EQ(g_Game.nextScene, SCENE_FIGHT);
  EXPECT_EQ(frames - gone, BOUT_READY_FRAMES);
  // The figures ran out at 4 pixels a frame until past x = -32, then were
  // just out for a frame; the right-hand teams' from x = 180 took longest.
  EXPECT_EQ(gone, (180 + 32) / 4 + 2);
}

TEST_F(BoutEntryScene, TheLineUpTakesTheChosenMembersIntoTheSetupAndTheCarriedWeapons) {
  Teams(1);
  for (int m = 0; m < 6; ++m) {
    Team(2).members[m].carriedWeapon = static_cast<uint8_t>(m + 1);
    Team(2).members[m].carriedWeaponPower = static_cast<uint8_t>(40 + m);
  }
  Start();
  Press(RIGHT);
  Press(A);  // the player sends member 1
  RunUntilFight();
  ASSERT_EQ(g_Game.nextScene, SCENE_FIGHT);
  for (int c = 0; c < 4; ++c) {
    const uint8_t slot = BoutCursor(g_Game, 2 * c);
    ASSERT_LT(slot, 6) << c;
    const TeamMember& m = Team(c).members[slot];
    EXPECT_EQ(Team(c).boutSlots[0], slot) << c;
    EXPECT_EQ(m.fought, 1) << c;
    EXPECT_EQ(g_Game.lineUp.characters[c], m.roster) << c;
    EXPECT_EQ(g_Game.lineUp.styles[c], m.style) << c;
    EXPECT_EQ(g_BattleSetup.startHp[c], m.hp) << c;
    EXPECT_EQ(m.hp, m.GetMemberMaxHp()) << "the first bout starts at full hit points";
    EXPECT_EQ(g_Game.tournament.setup.carriedWeapon[c], m.carriedWeapon) << c;
    EXPECT_EQ(g_Game.tournament.setup.carriedWeaponPower[c], m.carriedWeaponPower) << c;
  }
  EXPECT_EQ(BoutCursor(g_Game, 0), 1);
  for (int t = 0; t < 4; ++t)
    for (int m = 0; m < 6; ++m)
      EXPECT_EQ(Team(t).members[m].fought, m == BoutCursor(g_Game, 2 * t) ? 1 : 0) << t << " " << m;
  EXPECT_EQ(g_BattleSetup.stage, 2);
  EXPECT_EQ(g_Game.defaultSetup.stage, 2);
}

TEST_F(BoutEntryScene, TheEntryRanksTheTeamsAndRestsTheMembersWhoSatOut) {
  Teams(0, 0, 1);
  TournamentState& z = g_Game.tournament;
  const int points[4] = {300, 100, 100, -20};
  for (int t = 0; t < 4; ++t) {
    z.teams[t].points = points[t];
    for (TeamMember& m : z.teams[t].members) m.hp = 10;
    z.teams[t].members[4].fought = 1;
  }
  Start();
  const uint8_t ranks[4] = {1, 2, 2, 4};
  for (int t = 0; t < 4; ++t) {
    EXPECT_EQ(z.teams[t].rank, ranks[t]) << t;
    // A resting member gets at least 32 back; one that fought gets nothing,
    // and both are ready to rest after this bout.
    EXPECT_GE(z.teams[t].members[5].hp, 10 + 32) << t;
    EXPECT_LE(z.teams[t].members[5].hp, z.teams[t].members[5].GetMemberMaxHp()) << t;
    EXPECT_EQ(z.teams[t].members[4].hp, 10) << t;
    EXPECT_EQ(z.teams[t].members[4].fought, 0) << t;
  }
  // The same character resting in the last team gets its rank's 64 over the first's 0.
  z.teams[3].members[0].roster = z.teams[0].members[0].roster;
  z.teams[3].cheerGirl = z.teams[0].cheerGirl;
  z.teams[3].members[0].hp = z.teams[0].members[0].hp = 10;
  g_Battle.ReleaseBodyGraphicsAndTeams(g_Game);
  Start();
  const int first = z.teams[0].members[0].hp, max = z.teams[3].members[0].GetMemberMaxHp();
  EXPECT_EQ(z.teams[3].members[0].hp, std::min(first + 64, max));
}

TEST_F(BoutEntryScene, InTagBoutsTheComputerSendsTwoDifferentMembersTheSecondOnceTheFirstIsOut) {
  Enter(0, 1);
  bool secondBeforeFirstOut = false;
  int frames = 0;
  while (g_Game.nextScene != SCENE_FIGHT && frames < 600) {
    Frame();
    ++frames;
    for (int t = 0; t < 4; ++t) {
      const uint8_t first = BoutWalkState(g_Game, 2 * t), second = BoutWalkState(g_Game, 2 * t + 1);
      if (second != WALK_STANDING && first != WALK_GONE) secondBeforeFirstOut = true;
    }
  }
  ASSERT_EQ(g_Game.nextScene, SCENE_FIGHT);
  EXPECT_FALSE(secondBeforeFirstOut);
  for (int t = 0; t < 4; ++t) {
    EXPECT_EQ(BoutChosen(g_Game, t), 2) << t;
    EXPECT_NE(Team(t).boutSlots[0], Team(t).boutSlots[1]) << t;
    // Participant c of the bout is team c / 2's participant c % 2.
    for (int k = 0; k < 2; ++k)
      EXPECT_EQ(g_Game.lineUp.characters[2 * t + k], Team(t).members[Team(t).boutSlots[k]].roster) << t << " " << k;
  }
}

TEST_F(BoutEntryScene, InTagBoutsBTakesBackTheSecondFirstAndTheFirstMemberCannotBeSentTwice) {
  Enter(1, 1);
  Press(A);  // member 0
  Press(A);
  EXPECT_EQ(BoutChosen(g_Game, 0), 1) << "the member chosen first is refused";
  Press(RIGHT);
  Press(A);
  EXPECT_EQ(BoutChosen(g_Game, 0), 2);
  EXPECT_EQ(BoutCursor(g_Game, 1), 1);
  Press(B);
  EXPECT_EQ(BoutChosen(g_Game, 0), 1);
  EXPECT_EQ(BoutWalkState(g_Game, 1), WALK_RUNNING_BACK);
  EXPECT_NE(BoutWalkState(g_Game, 0), WALK_RUNNING_BACK);
  Press(B);
  EXPECT_EQ(BoutChosen(g_Game, 0), 0);
  EXPECT_EQ(BoutWalkState(g_Game, 0), WALK_RUNNING_BACK);
}

TEST_F(BoutEntryScene, TheBattleTakesTheBoutsMembersColoursHitPointsWeaponsAndCheerGirls) {
  Teams(0);
  Team(1).members[0].carriedWeapon = 3;
  Team(1).members[0].carriedWeaponPower = 25;
  for (int m = 1; m < 6; ++m) Team(1).members[m].roster = -1;  // team 1 has one member to send
  Start();
  RunUntilFight();
  ASSERT_EQ(g_Game.nextScene, SCENE_FIGHT);
  g_Battle.ReleaseBodyGraphicsAndTeams(g_Game);
  g_Battle.EnterBattle(g_Game);
  ASSERT_EQ(g_Game.scene, SCENE_FIGHT_START);
  for (int c = 0; c < 4; ++c) {
    const Fighter& f = g_Fighters[c];
    const TeamRecord& team = Team(c);
    const TeamMember& m = team.members[team.boutSlots[0]];
    ASSERT_TRUE(f.IsActive()) << c;
    EXPECT_EQ(f.GetCharacterNo(), m.roster) << c;
    EXPECT_EQ(f.GetTeam(), c) << c;
    EXPECT_EQ(g_Game.lineUp.colours[c], team.colour) << c;
    EXPECT_EQ(f.GetHp(), m.hp) << c;
    // The girl's HP status is in the fighter's maximum as in the member's.
    EXPECT_EQ(f.GetMaxHp(), m.GetMemberMaxHp()) << c;
  }
  EXPECT_EQ(g_BattleSetup.stage, 2);
  EXPECT_EQ(g_BattleSetup.carriedWeapon[1], 3);
  EXPECT_EQ(g_BattleSetup.carriedWeaponPower[1], 25);
}

TEST_F(BoutEntryScene, EachTeamDrawsInItsPaletteAndOneThatCannotBeReadFallsBackToTheFirst) {
  Teams(0);
  Team(2).colour = 200;  // no such palette file
  Start();
  const auto same = [](const ColorTable& a, const ColorTable& b) {
    return a.GetCount() == b.GetCount() && a.GetCount() > 0 &&
           std::equal(a.GetEntries(), a.GetEntries() + a.GetCount(), b.GetEntries());
  };
  ColorTable first, second;
  LoadColorTableFile(0, first);
  LoadColorTableFile(1, second);
  ASSERT_FALSE(same(first, second)) << "the generated palettes differ";
  EXPECT_TRUE(same(g_PanelColorTables[1], second));
  EXPECT_TRUE(same(g_PanelColorTables[2], first));
}

}  // namespace
