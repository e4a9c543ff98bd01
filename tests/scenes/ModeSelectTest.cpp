// The mode select's flow: a script of player 1's presses from the mode list,
// and what the decisions wrote into the setup in force.
#include "scenes/ModeSelect.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/BattleSetup.h"
#include "game/Game.h"
#include "scenes/FrontEndScenes.h"
#include "support/TestHost.h"

namespace {

// Participant numbers in team order: each team takes as many entries in a row as its size in
// Sizes(). With sizes 2 and 2, the order 1, 2, 0, 3 puts 1 and 2 in the first team and 0 and 3 in
// the second. Pointers do not convert to int, so the braces pick the range constructor and copy
// eight values.
std::vector<int> Order() { return {g_BattleSetup.participantOrder, g_BattleSetup.participantOrder + 8}; }
std::vector<int> Sizes() { return {g_Game.lineUp.teamSizes, g_Game.lineUp.teamSizes + 8}; }

class ModeSelectFlow : public ::testing::Test {
 protected:
  // Rebuilds all the state the decisions are checked against. The case table also calls it
  // directly before each case, so nothing here may rely on running once per test.
  void SetUp() override {
    qvtest::HeadlessScreen();
    g_BattleSetup = BattleSetup{};
    g_Game.tournament = TournamentState{};
    BattleSetup& d = g_Game.defaultSetup;
    d = BattleSetup{};
    // Values that differ from an empty BattleSetup, so a test can tell a copied default from a
    // field that was merely cleared.
    d.weaponCount = 6;
    d.UseItem = 1;
    d.HitSameTeam = 1;
    d.UseCombineMove = 1;
    d.GroundDamage = 1;
    d.BlackHoleType = 1;
    d.weaponRates[3] = 77;
    // A story played before: a new one starts afresh, a continued one keeps it.
    StoryState& st = g_Game.story;
    st.clearCount = 3, st.defeatCount = 5, st.levelBonus = 9;
    st.carriedWeapon[0] = 4, st.carriedWeapon[1] = 6, st.carriedWeaponValue[0] = 30, st.carriedWeaponValue[1] = 31;
    g_Game.cast.chars[0].SetRosterNo(7);
    g_Game.cast.chars[1].SetRosterNo(8);
    g_Game.nextScene = SCENE_NONE;
    // Has to come after the defaults are filled in, since entering copies part of them into
    // g_BattleSetup.
    EnterModeSelect(g_Game);
    g_Game.wipe.state = WIPE_NONE;
  }

  // U D L R: directions; A, B: buttons; C: A while C is held; 0: the active
  // page's cursor back to 0 (right presses, or down on the difficulty).
  void Play(const std::string& script) {
    for (char key : script) {
      if (key == ' ') continue;
      // Looked up again for each key, because the press before may have opened another page.
      MenuPage* page = g_Game.menus.activePage;
      // A failed assertion returns from Play alone: the rest of the script is dropped and the
      // caller's own expectations still run.
      ASSERT_NE(page, nullptr) << "no page takes input before '" << key << "' of " << script;
      // Presses in one direction until the cursor reads 0, and gives up after ten so that a page
      // that never gets there cannot hang the test.
      if (key == '0') {
        for (int i = 0; i < 10 && page->GetCursor() != 0; ++i)
          Press(page, page == &g_Game.menus.difficultyMenu ? 0 : 1, page == &g_Game.menus.difficultyMenu ? 1 : 0, false, false);
        continue;
      }
      Press(page, key == 'L' ? -1 : key == 'R' ? 1 : 0, key == 'U' ? -1 : key == 'D' ? 1 : 0, key == 'A' || key == 'C',
            key == 'B', key == 'C');
    }
  }

  // One press taken through both halves of the flow: the page turns the keys into a result, then
  // ActOnModeSelect acts on it. The help entry is taken from the cursor in between, so the action
  // already sees where this press moved it.
  void Press(MenuPage* page, int h, int v, bool a, bool b, bool c = false) {
    MenuKeys k;
    k.h = h, k.v = v, k.a = a, k.b = b;
    const int result = page->Respond(g_Game, k);
    g_Game.modeSelect.helpEntry = page->GetCursor();
    last = ActOnModeSelect(g_Game, result, c);
  }

  // The outcome of the latest press only; each Press overwrites it.
  ModeSelectOutcome last;
};

TEST_F(ModeSelectFlow, EntryCopiesTheBattleDefaults) {
  EXPECT_EQ(g_BattleSetup.weaponCount, 6);
  EXPECT_EQ(g_BattleSetup.weaponRates[3], 77);
  EXPECT_EQ(g_BattleSetup.HitSameTeam, 1);
  EXPECT_EQ(g_BattleSetup.GroundDamage, 0);  // not among the copied rules
  EXPECT_EQ(g_Game.survival.difficulty, 2);
  EXPECT_EQ(g_Game.menus.activePage, &g_Game.menus.pages[1]);
  EXPECT_EQ(g_Game.menus.pages[0].GetState(), 0);
  EXPECT_EQ(g_Game.menus.pages[0].IsActive(), 0);
  EXPECT_EQ(g_Game.menus.pages[2].GetState(), 1);
}

// A script played from a fresh entry and what must hold after it: the page the mode select is on,
// the scene asked for (SCENE_NONE while it stays here), and further checks on the fields written.
struct FlowCase {
  const char* name;
  const char* script;
  int subPage;
  int nextScene;
  std::function<void()> check;
};

TEST_F(ModeSelectFlow, DecisionsAndTheFieldsTheyWrite) {
  const FlowCase cases[] = {
      {"battle with C held: two teams of humans and CPUs", "DC A", MODE_PLAYER_COUNT, SCENE_CHARACTER_SELECT,
       [] {
         EXPECT_EQ(g_Game.playMode, PLAY_MODE_BATTLE_VS_CPU);
         EXPECT_EQ(g_BattleSetup.teamCount, 2);
         // One human against the three CPUs, hence sizes 1 and 3.
         EXPECT_EQ(Sizes(), (std::vector<int>{1, 3, 0, 0, 0, 0, 0, 0}));
         // Off in this mode although the defaults hold 1; the weapon count below keeps its default
         // of 6.
         EXPECT_EQ(g_BattleSetup.UseItem, 0);
         EXPECT_EQ(g_BattleSetup.UseCombineMove, 0);
         EXPECT_EQ(g_BattleSetup.weaponCount, 6);
       }},
      {"battle straight to the character select: four teams of one", "DA A A", MODE_BATTLE_LIST, SCENE_CHARACTER_SELECT,
       [] {
         EXPECT_EQ(g_Game.playMode, PLAY_MODE_BATTLE);
         EXPECT_EQ(g_BattleSetup.fighterCount, 4);
         EXPECT_EQ(g_BattleSetup.teamCount, 4);
         EXPECT_EQ(Sizes(), (std::vector<int>{1, 1, 1, 1, 0, 0, 0, 0}));
         EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
         // Entering left this at 0, so the 1 was written by the decisions of this script.
         EXPECT_EQ(g_BattleSetup.GroundDamage, 1);
         EXPECT_EQ(g_BattleSetup.BlackHoleType, 1);
       }},
      {"team settings with one human go back to the battle list", "DA0 A DA 0A", MODE_BATTLE_LIST, SCENE_NONE, [] {}},
      {"battle options come back to the battle list", "DA0 A DDA B", MODE_BATTLE_LIST, SCENE_NONE, [] {}},
      {"cancelling the player count returns to the mode list", "DA B", MODE_LIST, SCENE_NONE,
       [] { EXPECT_EQ(g_Game.menus.activePage, &g_Game.menus.pages[1]); }},
      {"survival", "DDA 0D A", MODE_DIFFICULTY, SCENE_CHARACTER_SELECT,
       [] {
         EXPECT_EQ(g_Game.playMode, PLAY_MODE_SURVIVAL);
         // Entry sets 2; the script's 0 brings the cursor to 0 and D moves it to 1.
         EXPECT_EQ(g_Game.survival.difficulty, 1);
         EXPECT_EQ(g_BattleSetup.survivalDifficulty, 1);
         EXPECT_EQ(g_BattleSetup.fighterCount, 1);
         EXPECT_EQ(g_BattleSetup.humanCount, 1);
         EXPECT_EQ(g_BattleSetup.cpuCount, 1);
         EXPECT_EQ(g_BattleSetup.UseItem, 0);
       }},
      {"configuration", "UA", MODE_LIST, SCENE_OPTIONS, [] {}},
      {"story, a new game for two players", "A A DA", MODE_STORY_PLAYERS, SCENE_STORY_CONFIG,
       [] {
         EXPECT_EQ(g_Game.playMode, PLAY_MODE_STORY);
         EXPECT_EQ(g_Game.cast.playerCount, 2);
         EXPECT_EQ(g_BattleSetup.UseItem, 1);
         // Entry had copied a 1 here, so the story itself turns it off.
         EXPECT_EQ(g_BattleSetup.HitSameTeam, 0);
         const StoryState& st = g_Game.story;
         // SetUp left 3, 5 and 9 here, and weapons and roster numbers below that were not 0
         // either, so zeros prove the reset.
         EXPECT_EQ(st.clearCount, 0);
         EXPECT_EQ(st.defeatCount, 0);
         EXPECT_EQ(st.levelBonus, 0);
         for (int p = 0; p < 2; ++p) {
           EXPECT_EQ(st.carriedWeapon[p], 0) << p;
           EXPECT_EQ(st.carriedWeaponValue[p], 0) << p;
           EXPECT_EQ(g_Game.cast.chars[p].GetRosterNo(), 0) << p;
         }
       }},
      {"story, continue", "A DA", MODE_LIST, SCENE_SAVE_MENU,
       [] {
         // Continuing must leave the earlier story as SetUp made it.
         EXPECT_EQ(g_Game.story.clearCount, 3);
         EXPECT_EQ(g_Game.story.carriedWeapon[1], 6);
         EXPECT_EQ(g_Game.cast.chars[0].GetRosterNo(), 7);
       }},
      {"story, back from the players to new or continue", "A A B", MODE_NEW_OR_CONTINUE, SCENE_NONE,
       [] { EXPECT_EQ(g_Game.menus.pages[2].IsActive(), 1); }},
      {"tournament, single match", "DDDA A", MODE_TOURNAMENT_BATTLE, SCENE_TEAM_EDIT,
       [] {
         EXPECT_EQ(g_Game.playMode, PLAY_MODE_TOURNAMENT);
         EXPECT_EQ(g_BattleSetup.fighterCount, 4);
         EXPECT_EQ(g_BattleSetup.cpuCount, 3);
         EXPECT_EQ(g_BattleSetup.teamCount, 4);
         // The tournament keeps a setup of its own, which must agree with the one in force.
         EXPECT_EQ(g_Game.tournament.setup.fighterCount, 4);
         EXPECT_EQ(g_Game.tournament.GameNum, 5);
       }},
      {"tournament, tag match of 2 humans", "DDDA DRDR A", MODE_TOURNAMENT_TEAM, SCENE_NONE,
       [] {
         EXPECT_EQ(g_BattleSetup.fighterCount, 8);
         EXPECT_EQ(g_BattleSetup.cpuCount, 6);
         EXPECT_EQ(Sizes(), (std::vector<int>{2, 2, 2, 2, 0, 0, 0, 0}));
         // Humans are dealt one to a team in turn, then CPUs fill the gaps from the first team on.
         // Humans 0 and 1 open the first two teams, CPUs 2 and 3 join them, and 4 to 7 make up the
         // other two.
         EXPECT_EQ(Order(), (std::vector<int>{0, 2, 1, 3, 4, 5, 6, 7}));
         EXPECT_EQ(g_Game.menus.activePage, &g_Game.menus.zwTeamMenu);
       }},
      {"tournament, tag match of 8 humans", "DDDA DRDRRRRRRR A", MODE_TOURNAMENT_TEAM, SCENE_NONE,
       [] {
         EXPECT_EQ(g_BattleSetup.cpuCount, 0);
         // With no CPUs the deal goes round twice: 0 to 3 open the four teams and 4 to 7 join
         // them, giving the pairs 0 4, 1 5, 2 6 and 3 7.
         EXPECT_EQ(Order(), (std::vector<int>{0, 4, 1, 5, 2, 6, 3, 7}));
       }},
      {"tournament team settings decide", "DDDA DRDR A DR UA", MODE_TOURNAMENT_TEAM, SCENE_TEAM_EDIT,
       [] {
         // The script switched this off from its default of 1; both setups must show it, while
         // HitSameTeam stays as it was.
         EXPECT_EQ(g_BattleSetup.UseCombineMove, 0);
         EXPECT_EQ(g_Game.tournament.setup.UseCombineMove, 0);
         EXPECT_EQ(g_Game.tournament.setup.HitSameTeam, 1);
         EXPECT_EQ(g_Game.tournament.setup.fighterCount, 8);
       }},
      {"tournament assignment refused for one human", "DDDA DR A UA", MODE_TOURNAMENT_TEAM, SCENE_NONE, [] {}},
      {"tournament assignment for two humans", "DDDA DRDR A UA", MODE_TOURNAMENT_ASSIGN, SCENE_NONE,
       [] { EXPECT_EQ(g_Game.menus.activePage, &g_Game.menus.teamAssignMenu); }},
      {"tournament edits dropped by B", "DDDA DR B", MODE_LIST, SCENE_NONE,
       [] { EXPECT_EQ(g_Game.tournament.IsTag, 0); }},
  };
  for (const FlowCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture is built once for the whole table, so the page, scene and setup left by the case
    // before are reset here.
    SetUp();
    Play(c.script);
    EXPECT_EQ(g_Game.modeSelect.page, c.subPage);
    EXPECT_EQ(g_Game.nextScene, c.nextScene);
    c.check();
  }
}

TEST_F(ModeSelectFlow, AssignmentOrderForMixedTeams) {
  // 2 humans and 2 CPUs in 2 teams of 2; 1P moves to the second team.
  Play("DA0 RU A DA 0DD A");
  ASSERT_EQ(g_Game.modeSelect.page, MODE_TEAM_ASSIGN);
  EXPECT_EQ(g_BattleSetup.humanCount, 2);
  EXPECT_EQ(Sizes(), (std::vector<int>{2, 2, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(g_Game.menus.teamAssignMenu.GetTeam(0), 0);
  EXPECT_EQ(g_Game.menus.teamAssignMenu.GetTeam(1), 0);
  Play("R A");
  EXPECT_EQ(g_Game.modeSelect.page, MODE_BATTLE_LIST);
  // Human 0 moved over, so the first team is human 1 with CPU 2 and the second is human 0 with CPU
  // 3.
  EXPECT_EQ(Order(), (std::vector<int>{1, 2, 0, 3, 4, 5, 6, 7}));
}

TEST_F(ModeSelectFlow, OverFullTeamIsRefused) {
  // Teams of 2, 1 and 1; both humans into the second team.
  Play("DA0 RU A DA 0D A DR UR A");
  EXPECT_EQ(g_Game.modeSelect.page, MODE_TEAM_ASSIGN);
  // CheckTeams returns true while a team holds more humans than its size, here two in a team of
  // one.
  EXPECT_TRUE(g_Game.menus.teamAssignMenu.CheckTeams());
  Play("L A");
  EXPECT_EQ(g_Game.modeSelect.page, MODE_BATTLE_LIST);
  // L takes 1P back to the first team, where CPU 2 joins it; human 1 fills the second team alone
  // and CPU 3 the third.
  EXPECT_EQ(Order(), (std::vector<int>{0, 2, 1, 3, 4, 5, 6, 7}));
}

TEST_F(ModeSelectFlow, HelpFollowsTheCursorAtOnce) {
  Play("D");
  EXPECT_EQ(last.part, MODE_SELECT_HELP);
  const char* first = nullptr;
  const char* second = nullptr;
  ASSERT_TRUE(GetModeSelectHelp(0, g_Game.modeSelect.helpEntry, &first, &second));
  EXPECT_EQ(std::string(first), "さいごの　ひとりに　なるまで　たたかうモードです");
  EXPECT_NE(second, nullptr);
  EXPECT_FALSE(GetModeSelectHelp(MODE_TOURNAMENT_ASSIGN, 0, &first, &second));
  ASSERT_TRUE(GetModeSelectHelp(MODE_TEAM_COUNT, 5, &first, &second));
  // A help text of one line must give a null second line, not the pointer an earlier call stored.
  EXPECT_EQ(second, nullptr);
}

}  // namespace
