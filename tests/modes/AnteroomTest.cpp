// The anteroom and the final battles: what the anteroom chooses as it is
// entered after a match, its menu and the coach's pages, where its next match
// leads by the round, the pair's animation, its files cut short or missing,
// the finals' line-ups and what follows a final won or lost.
#include "modes/Anteroom.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/AnteroomFiles.h"
#include "data/BattleSetup.h"
#include "data/ByteStream.h"
#include "data/CharFrameDraw.h"
#include "data/DataDir.h"
#include "data/GraphicFiles.h"
#include "data/GraphicFrame.h"
#include "data/Palette.h"
#include "data/ScriptVars.h"
#include "data/TilePat.h"
#include "fighter/ActionIds.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "game/League.h"
#include "host/Files.h"
#include "modes/ModeScenes.h"
#include "modes/StoryScenes.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "scenes/SceneMachine.h"
#include "support/TestHost.h"
#include "support/TournamentFixture.h"

namespace {

class Anteroom : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::HeadlessScreen();
    base_ = g_Screen.GetPatternCount();
    InstallStoryFinals(g_Game);
    SeedRandom(5);
    g_Game.scene = SCENE_NONE;
    g_Game.nextScene = SCENE_NONE;
    g_Game.previousScene = SCENE_RESULTS;
    g_Game.anteroom.coachScene = 0;
    g_Game.cast.playerCount = 1;
    for (int i = 0; i < 2; ++i) {
      g_Game.cast.chars[i].ClearStoryChar();
      g_Game.cast.chars[i].SetStyle(static_cast<uint8_t>(i));
    }
    MakeLeague(17);
    for (Fighter& f : g_Fighters) {
      f.ResetState();
      f.SetKind(0);
    }
  }
  void TearDown() override {
    g_Screen.ReleasePat(base_);
  }

  // Eight teams, four a fight, at `round`, the players `playersPoints` ahead
  // of (or, negative, behind) the best of the others.
  static void MakeLeague(uint8_t round, int playersPoints = 10) {
    StoryState& st = g_Game.story;
    st.teamCount = 8;
    st.teamsPerFight = 4;
    st.round = round;
    st.defeatCount = 0;
    std::fill(std::begin(st.carriedWeapon), std::end(st.carriedWeapon), 0);
    for (int t = 0; t < STORY_MAX_TEAMS; ++t) {
      st.pairs[t][0] = static_cast<uint16_t>(t == 0 ? 0 : 2 * t + 2);
      st.pairs[t][1] = static_cast<uint16_t>(t == 0 ? 1 : 2 * t + 3);
      st.points[t] = static_cast<uint16_t>(t == 0 ? 50 + playersPoints : 50 - t);
      st.colours[t] = static_cast<uint8_t>(t);
    }
    SortRanking(st, g_Game.league);
  }
  static void Enter(uint8_t place) {
    g_Game.outcome.teamPlaces[0] = place;
    g_Game.anteroom.coachScene = 0;
    EnterAnteroom(g_Game);
    g_Game.wipe.state = WIPE_NONE;
  }
  static void Press(int dx, int dy, bool a = false) {
    PadKeys k;
    k.dx = dx;
    k.dy = dy;
    k.a = a;
    if (const int part = RespondToAnteroom(g_Game, k); part != REDRAW_NOTHING) DrawAnteroom(g_Game, part);
  }
  static AnteroomState& State() { return AnteroomOf(g_Game); }

  qvtest::TournamentWorld world_{40};
  int32_t base_ = 0;
};

// What the entry after a match chooses: the animation by the weapons, the
// place and the teams per fight; the coach's message by the round, the rank
// and the last opponent, unless the story comes from the save menu or the
// story rules.
TEST_F(Anteroom, CoachSceneAndCoachMessageByTheStory) {
  struct Case {
    const char* what;
    uint8_t round;
    int ahead;  // the players' lead over the second team (negative: behind)
    uint8_t place, perFight, weapon, opponentKind;
    int32_t previous;
    int sceneLow, sceneHigh;
    uint8_t message;
    uint8_t roundAfter, defeatsAfter;
  };
  const Case cases[] = {
      {"a won round", 5, 10, 1, 4, 0, 0, SCENE_MATCH_RESULT, 1, 3, 0, 5, 0},
      {"second of four", 5, 10, 2, 4, 0, 0, SCENE_RANKING, 1, 3, 0, 5, 0},
      {"second of two", 5, 10, 2, 2, 0, 0, SCENE_LEVEL_UP, 100, 103, 0, 5, 0},
      {"third", 5, 10, 3, 4, 0, 0, SCENE_RANKING, 100, 103, 0, 5, 0},
      {"a weapon whatever the place", 5, 10, 4, 4, 3, 0, SCENE_RANKING, 4, 4, 0, 5, 0},
      {"the league won", 17, 10, 1, 4, 0, 0, SCENE_LEVEL_UP, 1, 3, 1, 17, 0},
      {"the league lost", 17, -10, 1, 4, 0, 0, SCENE_LEVEL_UP, 1, 3, 2, 17, 0},
      {"loaded in round 17", 17, 10, 1, 4, 0, 0, SCENE_SAVE_MENU, 1, 3, 0, 17, 0},
      {"new season from the rules", 17, -10, 4, 4, 0, 0, SCENE_STORY_CONFIG, 100, 103, 0, 17, 0},
      // (a lost final's place 2 has become 4)
      {"a final lost to the pair", 18, 10, 4, 4, 0, 0, SCENE_RESULTS, 100, 103, 3, 18, 0},
      {"a final lost to the four", 19, 10, 4, 4, 0, 0, SCENE_LEVEL_UP, 100, 103, 3, 19, 0},
      {"a final lost to the special character", 18, 10, 4, 4, 0, KIND_SPECIAL_CHARACTER, SCENE_RESULTS, 100, 103, 4,
       17, 7},
      {"the special team is no special character", 20, 10, 4, 4, 0, KIND_SPECIAL_TEAM_A, SCENE_RESULTS, 100, 103, 3,
       20, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeLeague(c.round, c.ahead);
    g_Game.story.teamsPerFight = c.perFight;
    g_Game.story.carriedWeapon[1] = c.weapon;
    g_Fighters[2].SetKind(c.opponentKind);
    g_Game.previousScene = c.previous;
    Enter(c.place);
    EXPECT_GE(g_Game.anteroom.coachScene, c.sceneLow);
    EXPECT_LE(g_Game.anteroom.coachScene, c.sceneHigh);
    EXPECT_EQ(g_Game.anteroom.coachMessage, c.message);
    EXPECT_EQ(State().linePage, c.message ? 1 : 0);
    EXPECT_EQ(g_Game.story.round, c.roundAfter);
    EXPECT_EQ(g_Game.story.defeatCount, c.defeatsAfter);
    g_Fighters[2].SetKind(0);
  }
}

// Returning from the status, ranking or save screens keeps the animation and
// shows no lines; the pair's animation is drawn anew only after a match.
TEST_F(Anteroom, ReturningFromItsScreensKeepsTheAnimationAndShowsNoLines) {
  Enter(1);
  const uint8_t chosen = g_Game.anteroom.coachScene;
  ASSERT_EQ(g_Game.anteroom.coachMessage, 1);
  g_Game.previousScene = SCENE_STORY_STATUS;
  EnterAnteroom(g_Game);
  EXPECT_EQ(g_Game.anteroom.coachScene, chosen);
  EXPECT_EQ(g_Game.anteroom.coachMessage, 0);
  EXPECT_EQ(State().linePage, 0);
}

TEST_F(Anteroom, TheCoachsLinesArePagedThroughBeforeTheMenu) {
  struct Case {
    int ahead;
    uint8_t round, place, opponentKind;
    uint8_t message;
    int32_t pages;
  };
  const Case cases[] = {{10, 17, 1, 0, 1, 3}, {-10, 17, 1, 0, 2, 2}, {10, 18, 2, 0, 3, 2}, {10, 18, 2, 1, 4, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE("message " + std::to_string(c.message));
    MakeLeague(c.round, c.ahead);
    g_Fighters[2].SetKind(c.opponentKind);
    Enter(c.place);
    ASSERT_EQ(g_Game.anteroom.coachMessage, c.message);
    EXPECT_EQ(CoachMessagePages(c.message), c.pages);
    for (int32_t page = 1; page <= c.pages; ++page) {
      EXPECT_EQ(State().linePage, page);
      EXPECT_NE(CoachLine(c.message, page, 0), nullptr);
      // The cursor does not move while the lines are shown.
      const int32_t cursor = State().cursor;
      Press(1, 1);
      EXPECT_EQ(State().cursor, cursor);
      Press(0, 0, true);
    }
    EXPECT_EQ(State().linePage, 0) << "the menu is active";
    EXPECT_EQ(g_Game.nextScene, SCENE_NONE) << "the last page's A only closes the lines";
    g_Fighters[2].SetKind(0);
  }
  EXPECT_STREQ(CoachLine(1, 2, 1), "きみたち　しだいだ…");
  EXPECT_EQ(CoachLine(2, 3, 0), nullptr);
  EXPECT_EQ(CoachLine(0, 1, 0), nullptr);
}

// Left and right within the row, up and down between the rows, wrapping;
// disabled items are stepped off: the ranking to the next match, the next
// match to the status.
TEST_F(Anteroom, TheCursorWrapsAndSkipsTheDisabledItems) {
  struct Step {
    int dx, dy;
    int32_t cursor;
  };
  struct Case {
    const char* what;
    uint8_t round;
    int ahead;
    int32_t start;
    bool next, ranking;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"a league round", 5, 10, 0, true, true,
       {{-1, 0, 1}, {1, 0, 0}, {0, -1, 2}, {0, 1, 0}, {0, 1, 2}, {1, 0, 3}, {0, 1, 1}, {1, 0, 0}}},
      {"round 17 won", 17, 10, 0, true, false, {{0, 1, 0}, {1, 0, 1}, {0, 1, 3}, {-1, 0, 0}, {0, -1, 0}}},
      {"round 17 lost", 17, -10, 1, false, false, {{1, 0, 1}, {0, 1, 3}, {1, 0, 1}, {0, -1, 3}, {-1, 0, 1}}},
      {"a final", 19, 10, 0, true, false, {{0, 1, 0}, {1, 0, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeLeague(c.round, c.ahead);
    g_Game.previousScene = SCENE_SAVE_MENU;  // no lines
    Enter(1);
    EXPECT_EQ(State().cursor, c.start);
    EXPECT_EQ(State().nextMatchEnabled != 0, c.next);
    EXPECT_EQ(State().rankingEnabled != 0, c.ranking);
    for (const Step& s : c.steps) {
      Press(s.dx, s.dy);
      EXPECT_EQ(State().cursor, s.cursor) << s.dx << "," << s.dy;
    }
  }
}

TEST_F(Anteroom, TheItemsLeadToTheirScreensWithTheirSubPages) {
  struct Case {
    int32_t cursor;
    int32_t scene;
    uint8_t page;  // the page the screen opens on
  };
  for (const Case& c : {Case{ITEM_STATUS, SCENE_STORY_STATUS, STATUS_VIEW},
                        Case{ITEM_RANKING, SCENE_RANKING, RANKING_FROM_ANTEROOM},
                        Case{ITEM_SAVE, SCENE_SAVE_MENU, SAVE_MENU_CHOOSE}}) {
    MakeLeague(5);
    g_Game.previousScene = SCENE_SAVE_MENU;
    Enter(1);
    g_Game.nextScene = SCENE_NONE;
    State().cursor = c.cursor;
    Press(0, 0, true);
    EXPECT_EQ(g_Game.nextScene, c.scene);
    const uint8_t page = c.scene == SCENE_STORY_STATUS ? g_Game.storyStatus.page
                         : c.scene == SCENE_RANKING    ? g_Game.rankingOpener
                                                       : g_Game.saveMenu.page;
    EXPECT_EQ(page, c.page);
  }
  // The ranking is not there from round 17 on.
  MakeLeague(17);
  g_Game.previousScene = SCENE_SAVE_MENU;
  Enter(1);
  g_Game.nextScene = SCENE_NONE;
  State().cursor = ITEM_RANKING;
  Press(0, 0, true);
  EXPECT_EQ(g_Game.nextScene, SCENE_NONE);
}

TEST_F(Anteroom, TheNextMatchByTheRound) {
  struct Case {
    uint8_t round;
    int32_t scene;
    uint8_t roundAfter;
    int32_t demoSelector;
    uint8_t battleType;
  };
  const Case cases[] = {
      {0, SCENE_MATCH_TABLE, 1, 0, 0},    {1, SCENE_MATCH_TABLE, 2, 0, 0}, {16, SCENE_MATCH_TABLE, 17, 0, 0},
      {17, SCENE_DEMO, 17, 3, 0},         {18, SCENE_FIGHT, 18, 0, 1},     {19, SCENE_FIGHT, 19, 0, 2},
      {20, SCENE_FIGHT, 20, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("round " + std::to_string(c.round));
    MakeLeague(c.round);
    g_Game.story.rules.HitSameTeam = 1;
    g_BattleSetup.HitSameTeam = 0;
    g_BattleSetup.UseItem = 0;
    g_BattleSetup.specialBattleType = 9;
    g_Game.demo.selector = 0;
    g_Game.previousScene = SCENE_SAVE_MENU;
    Enter(1);
    g_Game.nextScene = SCENE_NONE;
    Press(0, 0, true);
    EXPECT_EQ(g_Game.nextScene, c.scene);
    EXPECT_EQ(g_Game.story.round, c.roundAfter);
    EXPECT_EQ(g_Game.demo.selector, c.demoSelector);
    EXPECT_EQ(g_BattleSetup.HitSameTeam, 1);
    EXPECT_EQ(g_BattleSetup.UseItem, 1);
    // A league round's bracket clears the finals' type; a final sets its own.
    if (c.scene != SCENE_DEMO) {
      EXPECT_EQ(g_BattleSetup.specialBattleType, c.battleType);
    }
  }
}

// The line-ups of the four final battles.
TEST_F(Anteroom, TheFinalBattlesLineUps) {
  struct Opponent {
    uint16_t character;
    uint8_t style, kind;
    int colour;  // -1: as the last league match left it
  };
  struct Case {
    int32_t type;
    uint8_t defeats;
    uint8_t fighters;
    std::vector<Opponent> opponents;
  };
  const Case cases[] = {
      {1, 0, 4, {{16, 4, 0, -1}, {17, 4, 0, -1}}},
      {2, 0, 6, {{18, 2, 0, 2}, {19, 1, 0, 2}, {20, 0, 0, 2}, {21, 3, 0, 2}}},
      {3, 3, 3, {{0, 0, 2, -1}}},
      {3, 4, 3, {{0, 0, 1, -1}}},
      {4, 0, 4, {{0, 0, 3, -1}, {0, 0, 4, -1}}},
  };
  for (const Case& c : cases) {
    for (uint8_t players : {uint8_t{1}, uint8_t{2}}) {
      SCOPED_TRACE("type " + std::to_string(c.type) + ", defeats " + std::to_string(c.defeats) + ", players " +
                   std::to_string(players));
      g_Game.cast.playerCount = players;
      g_Game.story.defeatCount = c.defeats;
      g_Game.cast.chars[0].SetStyle(3);
      g_Game.cast.chars[1].SetStyle(4);
      for (int k = 0; k < 8; ++k) {
        g_Game.lineUp.colours[k] = 7;
        g_Game.lineUp.kinds[k] = 9;
        g_BattleSetup.participantOrder[k] = static_cast<uint8_t>(7 - k);
        g_Game.lineUp.teamSizes[k] = 9;
      }
      g_Game.defaultSetup.stage = 3;
      SetupStoryFinalBattle(g_Game, c.type);
      EXPECT_EQ(g_BattleSetup.specialBattleType, c.type);
      EXPECT_EQ(g_BattleSetup.fighterCount, c.fighters);
      EXPECT_EQ(g_BattleSetup.humanCount, players);
      EXPECT_EQ(g_BattleSetup.cpuCount, c.fighters - players);
      EXPECT_EQ(g_BattleSetup.teamCount, 2);
      EXPECT_EQ(g_Game.lineUp.teamSizes[0], 2);
      EXPECT_EQ(g_Game.lineUp.teamSizes[1], c.opponents.size());
      for (int k = 2; k < 8; ++k) EXPECT_EQ(g_Game.lineUp.teamSizes[k], 0);
      EXPECT_EQ(g_Game.defaultSetup.stage, 8);
      for (int k = 0; k < 8; ++k) EXPECT_EQ(g_BattleSetup.participantOrder[k], k);
      for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(g_Game.lineUp.characters[k], k);
        EXPECT_EQ(g_Game.lineUp.styles[k], k == 0 ? 3 : 4);
        EXPECT_EQ(g_Game.lineUp.colours[k], 7);
        EXPECT_EQ(g_Game.lineUp.kinds[k], 0);
      }
      for (size_t m = 0; m < c.opponents.size(); ++m) {
        const Opponent& o = c.opponents[m];
        const size_t k = m + 2;
        EXPECT_EQ(g_Game.lineUp.characters[k], o.character) << k;
        EXPECT_EQ(g_Game.lineUp.styles[k], o.style) << k;
        EXPECT_EQ(g_Game.lineUp.kinds[k], o.kind) << k;
        EXPECT_EQ(g_Game.lineUp.colours[k], o.colour < 0 ? 7 : o.colour) << k;
      }
      for (size_t k = c.opponents.size() + 2; k < 8; ++k) EXPECT_EQ(g_Game.lineUp.kinds[k], 0);
    }
  }
}

// The ends of the story demos through the finals' set-up the game installs:
// the second demo picks the final by the defeats, the third by its script.
TEST_F(Anteroom, TheStoryDemosEndsSetUpTheFinals) {
  struct Case {
    const char* what;
    int32_t followUp;
    uint8_t defeats;
    int32_t var7, var3;
    uint8_t roundAfter;
    int32_t next;
    uint8_t type;
    uint8_t opponentKind;
    uint16_t opponent;
  };
  const Case cases[] = {
      {"second demo, 0 defeats: the stronger form", 3, 0, 0, 0, 18, SCENE_FIGHT, 3, 2, 0},
      {"second demo, 3 defeats: the stronger form", 3, 3, 0, 0, 18, SCENE_FIGHT, 3, 2, 0},
      {"second demo, 4 defeats: the weaker form", 3, 4, 0, 0, 18, SCENE_FIGHT, 3, 1, 0},
      {"second demo, 6 defeats: the weaker form", 3, 6, 0, 0, 18, SCENE_FIGHT, 3, 1, 0},
      {"second demo, 7 defeats: the pair", 3, 7, 0, 0, 18, SCENE_FIGHT, 1, 0, 16},
      {"third demo, variable 7: the special team", 4, 0, 1, -1, 20, SCENE_FIGHT, 4, 3, 0},
      {"third demo, variable 3: the four", 4, 0, 0, 0, 19, SCENE_FIGHT, 2, 0, 18},
      {"third demo, neither: the ending", 4, 0, 0, -1, 18, SCENE_DEMO, 9, 9, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_Game.scene = SCENE_DEMO;
    g_Game.nextScene = SCENE_NONE;
    g_Game.demo.followUp = c.followUp;
    g_Game.story.round = c.followUp == 3 ? 17 : 18;
    g_Game.story.defeatCount = c.defeats;
    g_BattleSetup.specialBattleType = 9;
    for (uint8_t& k : g_Game.lineUp.kinds) k = 9;
    g_Game.lineUp.characters[2] = 9;
    ScriptVars[7] = c.var7;
    ScriptVars[3] = c.var3;
    g_Game.EndDemo();
    EXPECT_EQ(g_Game.nextScene, c.next);
    EXPECT_EQ(g_Game.story.round, c.roundAfter);
    EXPECT_EQ(g_BattleSetup.specialBattleType, c.type);
    EXPECT_EQ(g_Game.lineUp.kinds[2], c.opponentKind);
    EXPECT_EQ(g_Game.lineUp.characters[2], c.opponent);
  }
}

// A final battle's result: a win goes on to the next demo or an ending and no
// results page; a loss pays experience without a place bonus, which is always
// a level (100 points or more), so the level-up comes, and the anteroom after
// it tells the coach's lines and retries.
TEST_F(Anteroom, WhatFollowsAFinalBattle) {
  struct Case {
    const char* what;
    uint8_t round;
    uint8_t place;
    uint8_t opponentKind;
    int32_t scene;
    int32_t followUp;
    uint8_t placeAfter;
  };
  const Case cases[] = {
      {"the special character beaten", 18, 1, KIND_SPECIAL_CHARACTER, SCENE_DEMO, 6, 1},
      {"the pair beaten", 18, 1, 0, SCENE_DEMO, 4, 1},
      {"the four beaten", 19, 1, 0, SCENE_DEMO, 5, 1},
      {"the special team beaten", 20, 1, KIND_SPECIAL_TEAM_A, SCENE_DEMO, 7, 1},
      {"lost to the pair", 18, 2, 0, SCENE_LEVEL_UP, 0, 4},
      {"lost to the special character", 18, 2, KIND_SPECIAL_CHARACTER, SCENE_LEVEL_UP, 0, 4},
      {"lost to the four, no place", 19, 0, 0, SCENE_LEVEL_UP, 0, 0},
      {"lost to the special team", 20, 2, KIND_SPECIAL_TEAM_A, SCENE_LEVEL_UP, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeLeague(c.round);
    g_Game.demo.followUp = 0;
    g_Game.previousScene = SCENE_RESULTS;
    g_Game.outcome.teamPlaces[0] = c.place;
    g_Game.outcome.teamPlaces[1] = c.place == 1 ? 2 : 1;
    for (int i = 0; i < 2; ++i) {
      g_Game.cast.chars[i].SetExperience(0);
      g_Game.cast.chars[i].SetLevel(1);
    }
    for (Fighter& f : g_Fighters) {
      f.ResetState();
      f.AddMaxHp(50, 1);
      f.RefillHp();
    }
    g_Fighters[2].SetKind(c.opponentKind);
    if (c.place != 1)
      for (int i = 0; i < 2; ++i) {
        g_Fighters[i].SetAction(ACT_OUT);
        g_Fighters[i].SetHp(0);
      }
    EnterMatchResult(g_Game);
    EXPECT_EQ(g_Game.scene, c.scene);
    EXPECT_EQ(g_Game.demo.followUp, c.followUp);
    EXPECT_EQ(g_Game.outcome.teamPlaces[0], c.placeAfter);
    if (c.place == 1) {
      EXPECT_EQ(g_Game.cast.chars[0].GetLevel(), 1) << "a won final pays nothing here";
      EXPECT_EQ(g_Game.cast.chars[0].GetExperience(), 0);
    } else {
      // Both out: 100 points each, no HP bonus, no place bonus, two defeats.
      EXPECT_EQ(g_Game.league.levelsGained[0], 1);
      EXPECT_EQ(g_Game.league.levelsGained[1], 1);
      EXPECT_EQ(g_Game.cast.chars[0].GetExperience(), 0);
      EXPECT_EQ(g_Game.cast.chars[1].GetExperience(), 0);
      EXPECT_EQ(g_Game.story.defeatCount, 2);
      // The level-up's decision: the anteroom, choosing afresh.
      g_Game.previousScene = SCENE_LEVEL_UP;
      g_Game.anteroom.coachScene = 0;
      EnterAnteroom(g_Game);
      const bool special = c.opponentKind == KIND_SPECIAL_CHARACTER;
      EXPECT_EQ(g_Game.anteroom.coachMessage, special ? 4 : 3);
      EXPECT_EQ(g_Game.story.round, special ? 17 : c.round);
      EXPECT_EQ(g_Game.story.defeatCount, special ? 7 : 2);
      if (c.place == 2) {
        EXPECT_GE(g_Game.anteroom.coachScene, 100) << "no place bonus, no good place";
      }
    }
    g_Fighters[2].SetKind(0);
    g_Game.EndDemoScene();
    g_Game.FreeAnteroomCG();
    g_Game.FreeAnteroomTiles();
  }
}

// Golden positions, mirrorings and frames of the pair's animation at frame
// counts either side of the blinks (A is 1 for (c / 2) mod 10 above 5).
TEST_F(Anteroom, ThePairsAnimationByCoachScene) {
  struct Case {
    uint8_t scene;
    int32_t player;
    uint32_t c;
    std::vector<AnteroomDraw> draws;
  };
  auto D = [](int32_t x, int32_t y, int32_t mirror, int32_t frame, bool icon = false, bool weapon = false) {
    AnteroomDraw d;
    d.x = x, d.y = y, d.mirror = mirror, d.frame = frame, d.headIcon = icon, d.weapon = weapon;
    return d;
  };
  const Case cases[] = {
      {1, 0, 0, {D(144, 112, 0, 0)}},
      {1, 1, 12, {D(176, 112, 1, 1)}},
      {2, 0, 10, {D(152, 112, 1, 3), D(168, 114, 0, 4)}},
      {2, 1, 0, {D(167, 112, 0, 2), D(151, 112, 1, 4)}},
      {2, 1, 25, {D(167, 112, 0, 2), D(151, 112, 1, 4)}},
      {3, 1, 12, {D(176, 112, 1, 6)}},
      {3, 0, 11, {D(144, 112, 0, 5)}},
      {4, 0, 0, {D(144, 112, 0, 13, false, true)}},
      {4, 1, 14, {D(176, 112, 1, 14, false, true)}},
      {100, 0, 12, {D(160, 112, 1, 10, true)}},
      {100, 1, 0, {D(160, 109, 0, 7, true)}},
      {101, 0, 0, {D(144, 112, 0, 11)}},
      {101, 1, 18, {D(176, 112, 1, 12)}},
      {101, 1, 17, {D(176, 112, 1, 11)}},
      {102, 0, 12, {D(144, 112, 1, 16)}},
      {102, 1, 0, {D(176, 112, 0, 15)}},
      {103, 1, 0, {D(160, 112, 1, 9, true)}},
      {103, 0, 12, {D(160, 109, 0, 8, true)}},
      {0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("scene " + std::to_string(c.scene) + ", player " + std::to_string(c.player) + ", c " +
                 std::to_string(c.c));
    AnteroomDraw out[2];
    const int32_t n = AnteroomDraws(c.scene, c.player, c.c, out);
    ASSERT_EQ(n, static_cast<int32_t>(c.draws.size()));
    for (int32_t k = 0; k < n; ++k) {
      EXPECT_EQ(out[k].x, c.draws[k].x);
      EXPECT_EQ(out[k].y, c.draws[k].y);
      EXPECT_EQ(out[k].mirror, c.draws[k].mirror);
      EXPECT_EQ(out[k].frame, c.draws[k].frame);
      EXPECT_EQ(out[k].headIcon, c.draws[k].headIcon);
      EXPECT_EQ(out[k].weapon, c.draws[k].weapon);
    }
  }
  EXPECT_EQ(AnteroomFirstPlayer(103), 1);
  EXPECT_EQ(AnteroomFirstPlayer(100), 0);
}

// ---- the files --------------------------------------------------------------------------

// A tile file of grids 3 x 2 and 1 x 1, and a frame file in format 2 whose
// first frame has a part at x 10 on grid 0, one on grid 1 and one on grid 5,
// which is not there; its second has no parts.
struct AnteroomFixtureFiles {
  std::vector<uint8_t> tiles, frames;
  AnteroomFixtureFiles() {
    TilePat grids[2];
    grids[0].Create(3, 2, nullptr);
    grids[1].Create(1, 1, nullptr);
    tiles = WriteTilePatFile(grids, 2);
    GraphicFrame f[2];
    f[0].parts.Allocate(3);
    f[0].SetPartTile(0, 0);
    f[0].SetPartX(0, 10, 0);
    f[0].SetPartY(0, -20);
    f[0].SetPartTile(1, 1);
    f[0].SetPartX(1, -4, 0);
    f[0].SetPartTile(2, 5);
    f[0].SetPartX(2, 1, 0);
    f[0].SetBodyBox(-5, -30, 7, 0, 0);
    f[0].SetAttackBox(2, -20, 12, -10, 0);
    f[0].SetWeapon(3, 6, -9, 1);
    f[1].SetBodyBox(-1, -2, 3, 4, 0);
    f[1].SetWeapon(1, 5, 5, 0);
    frames = WriteCharGraphicFile(f, 2, CG_FORMAT_WITH_WEAPON);
  }
};

TEST_F(Anteroom, LoadedFramesAreMirroredAgainstTheGridsThereAre) {
  const AnteroomFixtureFiles files;
  qvtest::DataDir dir;
  dir.Write("Data\\AnteroomTilePat.dat", files.tiles);
  dir.Write("Data\\AnteroomCG.dat", files.frames);
  ASSERT_EQ(g_Game.LoadAnteroomTiles("Data\\AnteroomTilePat.dat"), 1);
  ASSERT_EQ(g_Game.LoadAnteroomCG("Data\\AnteroomCG.dat"), 1);
  ASSERT_EQ(g_Game.anteroomArt.tileCount, 2u);
  ASSERT_EQ(g_Game.anteroomArt.frameCount, 2u);
  const GraphicFrame& f = g_Game.anteroomArt.frames[0];
  ASSERT_EQ(f.GetPartCount(), 2) << "the part on a grid the file does not hold is dropped";
  EXPECT_EQ(f.GetPartX(0, 1), -34);  // -10 - 8 x 3
  EXPECT_EQ(f.GetPartX(1, 1), -4);   // 4 - 8 x 1
  EXPECT_EQ(f.GetPartY(0), -20);
  const Rect body = f.GetBodyBox(1), attack = f.GetAttackBox(1);
  EXPECT_EQ((std::vector<int32_t>{body.left, body.top, body.right, body.bottom}), (std::vector<int32_t>{-7, -30, 5, 0}));
  EXPECT_EQ((std::vector<int32_t>{attack.left, attack.top, attack.right, attack.bottom}),
            (std::vector<int32_t>{-12, -20, -2, -10}));
  EXPECT_EQ(f.GetWeaponX(1), -6);
  EXPECT_EQ(f.GetWeaponY(1), 9);
  // A frame without parts keeps its facing-1 data as the file left it.
  const GraphicFrame& empty = g_Game.anteroomArt.frames[1];
  EXPECT_EQ(empty.GetBodyBox(1).left, 0);
  EXPECT_EQ(empty.GetWeaponX(1), 0);
  // Loading again frees first; freeing twice is nothing.
  ASSERT_EQ(g_Game.LoadAnteroomTiles("Data\\AnteroomTilePat.dat"), 1);
  g_Game.FreeAnteroomCG();
  g_Game.FreeAnteroomCG();
  g_Game.FreeAnteroomTiles();
  g_Game.FreeAnteroomTiles();
  EXPECT_EQ(g_Game.anteroomArt.frames, nullptr);
  EXPECT_EQ(g_Game.anteroomArt.tileCount, 0u);
}

TEST_F(Anteroom, AMissingOrShortFileGivesWhatItHolds) {
  const AnteroomFixtureFiles files;
  struct Case {
    const char* what;
    size_t tileBytes, frameBytes;  // SIZE_MAX: missing
    uint32_t grids, frames;
    int tilesOpened, framesOpened;
  };
  const size_t MISSING = SIZE_MAX;
  const size_t firstGrid = 4 + 3 + 2 * 6;
  const Case cases[] = {
      {"both missing", MISSING, MISSING, 0, 0, 0, 0},
      {"frames missing", files.tiles.size(), MISSING, 2, 0, 1, 0},
      {"tiles missing: every part dropped", MISSING, files.frames.size(), 0, 2, 0, 1},
      {"the second grid cut", files.tiles.size() - 1, files.frames.size(), 1, 2, 1, 1},
      {"one grid", firstGrid, files.frames.size(), 1, 2, 1, 1},
      {"the header cut", 3, 14, 0, 0, 1, 1},
      {"the second frame cut", files.tiles.size(), files.frames.size() - 1, 2, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qvtest::DataDir dir;
    if (c.tileBytes != MISSING)
      dir.Write("Data\\AnteroomTilePat.dat", std::vector<uint8_t>(files.tiles.begin(), files.tiles.begin() + c.tileBytes));
    if (c.frameBytes != MISSING)
      dir.Write("Data\\AnteroomCG.dat", std::vector<uint8_t>(files.frames.begin(), files.frames.begin() + c.frameBytes));
    EXPECT_EQ(g_Game.LoadAnteroomTiles("Data\\AnteroomTilePat.dat"), c.tilesOpened);
    EXPECT_EQ(g_Game.LoadAnteroomCG("Data\\AnteroomCG.dat"), c.framesOpened);
    EXPECT_EQ(g_Game.anteroomArt.tileCount, c.grids);
    EXPECT_EQ(g_Game.anteroomArt.frameCount, c.frames);
    for (uint32_t i = 0; i < g_Game.anteroomArt.frameCount; ++i)
      for (uint8_t p = 0; p < g_Game.anteroomArt.frames[i].GetPartCount(); ++p)
        EXPECT_LT(g_Game.anteroomArt.frames[i].GetPartTile(p), g_Game.anteroomArt.tileCount);
    // The pair is drawn from whatever is there: never a frame or grid beyond.
    g_Game.anteroomArt.bodyPattern = g_Screen.CreatePat(-1, 8, 8, 0, 0);
    g_Screen.CreatePat(-1, 8, 8, 0, 0);
    for (uint8_t scene : {1, 2, 3, 4, 100, 101, 102, 103}) {
      g_Game.anteroom.coachScene = scene;
      DrawAnteroomPair(g_Game);
    }
    g_Screen.ReleasePat(g_Game.anteroomArt.bodyPattern);
    g_Game.anteroomArt.bodyPattern = -1;
  }
}

// The anteroom's exit keeps its pictures for its own screens and lets go of
// them otherwise, and whoever comes after lets go of them again harmlessly.
TEST_F(Anteroom, ItsPicturesStayForItsScreensAndGoOtherwise) {
  const AnteroomFixtureFiles files;
  qvtest::DataDir dir;
  dir.Write("Data\\AnteroomTilePat.dat", files.tiles);
  dir.Write("Data\\AnteroomCG.dat", files.frames);
  MakeLeague(5);
  Enter(1);
  ASSERT_EQ(g_Game.anteroomArt.frameCount, 2u);
  g_Game.anteroomArt.bodyPattern = g_Screen.CreatePat(-1, 8, 8, 0, 0);
  const int32_t body = g_Game.anteroomArt.bodyPattern;
  g_Game.nextScene = SCENE_SAVE_MENU;
  g_Game.wipe.state = WIPE_CLOSING;
  g_Game.wipe.counter = WIPE_FRAMES - 1;
  UpdateTransition(g_Game);
  EXPECT_EQ(g_Game.anteroomArt.frameCount, 2u) << "kept for the save menu";
  EXPECT_EQ(g_Game.anteroomArt.bodyPattern, body);
  EXPECT_GT(g_Screen.GetPatternCount(), body);
  // From the save menu back, then on to the match table.
  g_Game.scene = SCENE_ANTEROOM;
  g_Game.nextScene = SCENE_MATCH_TABLE;
  g_Game.wipe.state = WIPE_CLOSING;
  g_Game.wipe.counter = WIPE_FRAMES - 1;
  UpdateTransition(g_Game);
  EXPECT_EQ(g_Game.anteroomArt.frames, nullptr);
  EXPECT_EQ(g_Game.anteroomArt.tiles, nullptr);
  EXPECT_EQ(g_Game.anteroomArt.bodyPattern, -1);
  // The match table's own release after the exit's.
  g_Game.scene = SCENE_ANTEROOM;
  EnterMatchTable(g_Game);
  EXPECT_EQ(g_Game.anteroomArt.frameCount, 0u);
}

// The generated anteroom holds every frame the animation draws, each on grids
// the tile file has, with the head icon where the bad results show it, a face
// elsewhere, and the carried weapon where the weapon scene shows it; the room
// and the body sheets load, and the finals' music is there.
TEST(GeneratedAnteroom, HoldsEveryFrameTheAnimationDraws) {
  qvtest::InGeneratedData here;
  std::unique_ptr<TilePat[]> grids;
  uint16_t gridCount = 0;
  ASSERT_EQ(ReadTilePatFile("Data\\AnteroomTilePat.dat", grids, gridCount), 1);
  std::unique_ptr<GraphicFrame[]> frames;
  uint16_t frameCount = 0;
  ASSERT_EQ(ReadCharGraphicFile("Data\\AnteroomCG.dat", frames, frameCount), 1);
  ASSERT_GE(frameCount, 17);
  for (uint16_t i = 0; i < 17; ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    const GraphicFrame& f = frames[i];
    EXPECT_GE(f.GetPartCount(), 1);
    EXPECT_TRUE(CheckFrameParts(f.parts, grids.get(), gridCount));
    if (i >= 7 && i <= 10) {
      EXPECT_GE(f.GetHeadKind(), HEAD_KIND_FIRST_PATTERN) << "the head icon";
      EXPECT_NE(FindHeadLayout(f.GetHeadKind()), nullptr);
    } else if (i != 4) {
      EXPECT_GE(f.GetHeadKind(), 1) << "a face";
      EXPECT_LE(f.GetHeadKind(), 9);
    } else {
      EXPECT_EQ(f.GetHeadKind(), 0) << "the arm laid over the partner's shoulder has no head";
    }
    const bool weapon = i == 13 || i == 14;
    EXPECT_EQ(f.GetWeaponPose() >= 1 && f.GetWeaponPose() <= 11, weapon);
  }
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(host::ReadWholeFile("Data\\AnteroomCG.dat", bytes));
  EXPECT_EQ(bytes[12], CG_FORMAT_WITH_WEAPON);
  for (int n = 1; n <= 4; ++n)
    EXPECT_GE(LoadPatternWithPalette(("Graphic\\AnteroomBody0" + std::to_string(n) + ".bmp").c_str(), 0, 0), 0) << n;
  EntryPatParam room;
  room.cellWidth = 110;
  room.cellHeight = 78;
  room.count = 1;
  room.keyIndex = -1;
  EXPECT_GE(g_Screen.LoadBmpEntryPat("Graphic\\Anteroom.bmp", room), 1);
  for (const char* music : {"Winner", "Loser", "Boss02", "Boss03", "Pelgrath", "Stage08"})
    EXPECT_TRUE(host::ReadWholeFile(std::string("BGM\\") + music + ".wav", bytes)) << music;
}

}  // namespace
