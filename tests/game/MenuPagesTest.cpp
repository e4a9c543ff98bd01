// The battle-setup pages: the counts they edit in the setup in force, their
// clamps and refusals, their result codes, and the records they mirror.
#include <gtest/gtest.h>

#include <string>

#include "data/BattleSetup.h"
#include "data/Roster.h"
#include "game/Game.h"
#include "game/MenuPage.h"
#include "support/TestHost.h"

namespace {

MenuKeys Keys(int h, int v, bool a = false, bool b = false) {
  MenuKeys k;
  k.h = h;
  k.v = v;
  k.a = a;
  k.b = b;
  return k;
}
const MenuKeys UP = Keys(0, -1), DOWN = Keys(0, 1), LEFT = Keys(-1, 0), RIGHT = Keys(1, 0);
const MenuKeys A = Keys(0, 0, true), B = Keys(0, 0, false, true);

class SetupPages : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::HeadlessScreen();
    g_BattleSetup = BattleSetup{};
  }
  static void Column(MenuPage& page, int column) {
    for (int i = 0; i < 10 && page.GetCursor() != column; ++i) page.Respond(g_Game, RIGHT);
    ASSERT_EQ(page.GetCursor(), column);
  }
  static void Counts(int f, int h, int c) {
    g_BattleSetup.fighterCount = static_cast<uint8_t>(f);
    g_BattleSetup.humanCount = static_cast<uint8_t>(h);
    g_BattleSetup.cpuCount = static_cast<uint8_t>(c);
  }
};

struct CountCase {
  PlayMode mode;
  int column, f, h, c;
  bool up;
  int f2, h2, c2;
};

TEST_F(SetupPages, PlayerCountColumns) {
  const CountCase cases[] = {
      // a battle: the total moves the CPUs first
      {PLAY_MODE_BATTLE, 0, 4, 1, 3, true, 5, 1, 4},
      {PLAY_MODE_BATTLE, 0, 2, 1, 1, false, 2, 1, 1},  // the total stays at 2 or more
      {PLAY_MODE_BATTLE, 0, 3, 3, 0, false, 2, 2, 0},  // no CPU left to take away: a human goes
      {PLAY_MODE_BATTLE, 0, 8, 1, 7, true, 8, 1, 7},
      {PLAY_MODE_BATTLE, 0, 7, 0, 7, true, 8, 0, 8},
      {PLAY_MODE_BATTLE, 1, 4, 1, 3, true, 4, 2, 2},
      {PLAY_MODE_BATTLE, 1, 4, 4, 0, true, 4, 4, 0},
      {PLAY_MODE_BATTLE, 1, 4, 0, 4, false, 4, 0, 4},
      {PLAY_MODE_BATTLE, 2, 4, 1, 3, false, 4, 2, 2},
      // the humans against the computers: at least one of each
      {PLAY_MODE_BATTLE_VS_CPU, 0, 7, 1, 6, true, 8, 1, 7},
      {PLAY_MODE_BATTLE_VS_CPU, 0, 8, 1, 7, false, 7, 1, 6},
      {PLAY_MODE_BATTLE_VS_CPU, 0, 3, 2, 1, false, 2, 1, 1},  // the last CPU stays
      {PLAY_MODE_BATTLE_VS_CPU, 0, 7, 0, 7, true, 8, 1, 7},   // seven CPUs are the most
      {PLAY_MODE_BATTLE_VS_CPU, 1, 4, 3, 1, true, 4, 3, 1},
      {PLAY_MODE_BATTLE_VS_CPU, 1, 4, 1, 3, false, 4, 1, 3},
      {PLAY_MODE_BATTLE_VS_CPU, 2, 4, 1, 3, true, 4, 1, 3},
      {PLAY_MODE_BATTLE_VS_CPU, 2, 4, 1, 3, false, 4, 2, 2},
  };
  PlayerCountMenu& page = g_Game.menus.playerCountMenu;
  for (const CountCase& c : cases) {
    g_Game.playMode = c.mode;
    Column(page, c.column);
    Counts(c.f, c.h, c.c);
    EXPECT_EQ(page.Respond(g_Game, c.up ? UP : DOWN), 3);
    EXPECT_EQ(g_BattleSetup.fighterCount, c.f2) << "mode " << c.mode << " column " << c.column << " " << c.f << "/" << c.h
                                                << "/" << c.c;
    EXPECT_EQ(g_BattleSetup.humanCount, c.h2) << "mode " << c.mode << " column " << c.column;
    EXPECT_EQ(g_BattleSetup.cpuCount, c.c2) << "mode " << c.mode << " column " << c.column;
  }
  EXPECT_EQ(page.Respond(g_Game, RIGHT), 4);  // a column move is 4, a count change 3
  EXPECT_EQ(page.Respond(g_Game, A), 1);
  EXPECT_EQ(page.Respond(g_Game, B), 2);
  EXPECT_EQ(page.Respond(g_Game, Keys(0, 0)), 0);
}

TEST_F(SetupPages, TeamCountSplitsEvenlyAndRefusesALeftover) {
  TeamCountMenu& page = g_Game.menus.teamCountMenu;
  uint8_t* sizes = g_Game.lineUp.teamSizes;
  Counts(8, 1, 7);
  g_BattleSetup.teamCount = 4;
  Column(page, 0);
  EXPECT_EQ(page.Respond(g_Game, DOWN), 4);
  EXPECT_EQ(g_BattleSetup.teamCount, 3);
  EXPECT_EQ(std::string(sizes, sizes + 8), std::string("\3\3\2\0\0\0\0\0", 8));
  page.Respond(g_Game, DOWN);
  page.Respond(g_Game, DOWN);  // 2 is the fewest
  EXPECT_EQ(g_BattleSetup.teamCount, 2);
  EXPECT_EQ(sizes[0], 4);
  EXPECT_EQ(sizes[1], 4);

  EXPECT_EQ(page.Respond(g_Game, RIGHT), 3);  // to the first team's size
  page.Respond(g_Game, UP);                   // 5 + 4 > 8: refused
  EXPECT_EQ(sizes[0], 4);
  for (int i = 0; i < 5; ++i) page.Respond(g_Game, DOWN);
  EXPECT_EQ(sizes[0], 1);  // never below 1
  EXPECT_EQ(page.Respond(g_Game, A), 0);
  EXPECT_EQ(page.Respond(g_Game, B), 0);
  page.Respond(g_Game, UP), page.Respond(g_Game, UP), page.Respond(g_Game, UP);
  EXPECT_EQ(sizes[0], 4);
  EXPECT_EQ(page.Respond(g_Game, A), 1);
  EXPECT_EQ(page.Respond(g_Game, B), 2);

  // Up on the count redoes the split even where it cannot grow.
  Column(page, 0);
  Counts(2, 1, 1);
  sizes[0] = 1, sizes[1] = 0;
  page.Respond(g_Game, UP);
  EXPECT_EQ(g_BattleSetup.teamCount, 2);
  EXPECT_EQ(sizes[1], 1);
}

TEST_F(SetupPages, TeamAssignmentCodesAndDefaults) {
  TeamAssignMenu& page = g_Game.menus.teamAssignMenu;
  Counts(6, 3, 3);
  g_BattleSetup.teamCount = 3;
  for (int i = 0; i < 8; ++i) g_BattleSetup.participantOrder[i] = static_cast<uint8_t>(7 - i);
  const int sizes[8] = {1, 2, 3, 0, 0, 0, 0, 0};
  for (int t = 0; t < 8; ++t) page.SetTeamSize(t, sizes[t]);
  page.SetTeamSize(8, 1);  // ignored
  page.SetTeamSize(0, 8);  // ignored
  page.AssignDefault();
  // Places 0 | 1 2 | 3 4 5 | beyond: participants 7 | 6 5 | 4 3 2 | 1 0.
  const int expected[8] = {8, 8, 2, 2, 2, 1, 1, 0};
  for (int p = 0; p < 8; ++p) EXPECT_EQ(page.GetTeam(p), expected[p]) << p;

  page.ResetCursor();
  EXPECT_FALSE(page.CheckTeams());  // humans beyond every team's places crowd none of them
  page.SetAssignment(0, 0);
  page.SetAssignment(1, 1);
  page.SetAssignment(2, 1);
  page.SetAssignment(9, 0);  // ignored
  EXPECT_FALSE(page.CheckTeams());
  EXPECT_EQ(page.Respond(g_Game, RIGHT), 3);  // a team change is 3 here, a cursor move 4
  EXPECT_EQ(page.GetTeam(0), 1);
  EXPECT_EQ(page.Respond(g_Game, A), 0);  // three humans in a team of two
  EXPECT_EQ(page.Respond(g_Game, LEFT), 3);
  EXPECT_EQ(page.Respond(g_Game, A), 1);
  EXPECT_EQ(page.Respond(g_Game, UP), 4);
  EXPECT_EQ(page.GetCursor(), 2);
  EXPECT_EQ(page.Respond(g_Game, LEFT), 3);  // team 1 to team 0
  EXPECT_EQ(page.Respond(g_Game, LEFT), 3);  // and round to team 2
  EXPECT_EQ(page.GetTeam(2), 2);
  EXPECT_EQ(page.Respond(g_Game, B), 2);
}

TEST_F(SetupPages, DifficultyVerticalWinsOverTheButtons) {
  DifficultyMenu& page = g_Game.menus.difficultyMenu;
  const int start = page.GetCursor();
  EXPECT_EQ(page.Respond(g_Game, Keys(0, 1, true, true)), 3);
  EXPECT_EQ(page.GetCursor(), (start + 1) % 5);
  EXPECT_EQ(page.Respond(g_Game, Keys(1, 0)), 0);  // left and right are not read
  EXPECT_EQ(page.Respond(g_Game, A), 1);
  EXPECT_EQ(page.Respond(g_Game, B), 2);
  for (int i = 0; i < 5; ++i) page.Respond(g_Game, UP);
  EXPECT_EQ(page.GetCursor(), (start + 1) % 5);
}

TEST_F(SetupPages, BattleOptionsWriteThroughOnEveryInput) {
  BattleOptionPage& page = g_Game.menus.battleOptionPage;
  BattleSetup& d = g_Game.defaultSetup;
  d.UseItem = 1, d.BlackHoleType = 0, d.weaponCount = 8;
  page.Open(g_Game, 1);
  page.ResetCursor();
  EXPECT_STREQ(page.GetItems()[5].GetChoiceText(), "あり");  // value 0 reads "there is"
  EXPECT_EQ(page.Respond(g_Game, RIGHT), 4);
  EXPECT_EQ(d.UseItem, 0);
  d.UseItem = 1;  // changed elsewhere: the page reloads before it acts
  page.Respond(g_Game, B);
  EXPECT_EQ(d.UseItem, 1);
  page.SetCursor(3);
  page.Respond(g_Game, RIGHT);
  EXPECT_EQ(d.weaponCount, 0);
}

TEST_F(SetupPages, TournamentPlayersFollowTheMatchKind) {
  ZWBattleMenu& page = g_Game.menus.zwBattleMenu;
  g_Game.tournament.IsTag = 0;
  page.Open(g_Game, 1);
  page.Respond(g_Game, Keys(0, 0));  // an input that sees single matches
  g_Game.tournament.IsTag = 1;
  g_Game.tournament.setup.humanCount = 6;
  page.Open(g_Game, 1);
  MenuItem* items = page.GetItems();
  EXPECT_EQ(items[2].GetValue(), 4);  // the maximum is 4 until an input has seen the tag match
  page.Respond(g_Game, Keys(0, 0));
  page.SetCursor(2);
  page.Respond(g_Game, RIGHT);
  page.Respond(g_Game, RIGHT);
  EXPECT_EQ(items[2].GetValue(), 6);
  page.SetCursor(1);
  page.Respond(g_Game, RIGHT);  // to single matches
  EXPECT_EQ(items[1].GetValue(), 0);
  EXPECT_EQ(items[2].GetValue(), 4);
  EXPECT_EQ(g_Game.tournament.setup.humanCount, 6);  // stored only by the mode select
}

TEST_F(SetupPages, StoryLeagueSnapsToWholeFights) {
  StoryRuleMenu& page = g_Game.menus.storyRuleMenu;
  StoryState& st = g_Game.story;
  const int32_t limit = g_RosterTeamLimit;
  g_RosterTeamLimit = 16;
  st.teamCount = 16;
  st.teamsPerFight = 4;
  st.difficulty = 0;
  page.Open(g_Game, 1);
  page.SetCursor(4);
  page.Respond(g_Game, RIGHT);  // 20 wraps to 2, which becomes one fight of 4
  EXPECT_EQ(st.teamCount, 4);
  EXPECT_EQ(page.GetItems()[4].GetValue(), 4);

  st.teamCount = 8;
  page.SetCursor(5);
  page.Respond(g_Game, LEFT);  // 3 teams a fight
  EXPECT_EQ(st.teamsPerFight, 3);
  EXPECT_EQ(st.teamCount, 6);

  g_RosterTeamLimit = 9;
  page.SetCursor(4);
  page.Respond(g_Game, RIGHT);  // 6 + 3 = 9, within the roster
  EXPECT_EQ(st.teamCount, 9);
  page.Respond(g_Game, RIGHT);  // 12 is more than the roster holds: 9 again
  EXPECT_EQ(st.teamCount, 9);

  page.SetCursor(0);
  page.Respond(g_Game, LEFT);
  EXPECT_EQ(st.difficulty, 4);  // wraps from the easiest
  g_RosterTeamLimit = limit;
}

}  // namespace
