// The story's opening scenes driven by scripts of one player's fired keys:
// the rules page and where it leads, the profile entry's state machine
// (grid cursor, typing and voicing, birthday and blood type, the walk back
// with B) and the character status with its bounded roster browse.
#include <gtest/gtest.h>

#include <string>

#include "data/Palette.h"
#include "data/Roster.h"
#include "game/Game.h"
#include "modes/ModeScenes.h"
#include "modes/StoryScenes.h"
#include "support/TestHost.h"

namespace {

// Turns a string of letters into single key presses, feeds them to one scene's respond function
// and checks the state left in g_Game. Each scene has a fixture on top of StorySceneTest: its
// Enter writes the fields the scene reads on entry, enters it and clears the wipe, and its Play
// sends the keys. The rules and status fixtures also draw the part a key asks to redraw; the
// profile entry is run without drawing. Since g_Game outlives a scene, nextScene is cleared by
// hand between two scene changes.
class StorySceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::HeadlessScreen();
    g_Game.nextScene = SCENE_NONE;
  }

  static PadKeys Key(char k) {
    PadKeys keys;
    if (k == 'L') keys.dx = -1;
    if (k == 'R') keys.dx = 1;
    if (k == 'U') keys.dy = -1;
    if (k == 'D') keys.dy = 1;
    keys.a = k == 'A';
    keys.b = k == 'B';
    return keys;
  }

  // Reads ten bytes, five characters of two bytes each, so trailing blanks count in the
  // comparison.
  static std::string Name(int i) { return std::string(g_Game.cast.chars[i].GetName(), 10); }
};

// ---- the story's rules ----------------------------------------------------------------

class StoryConfigTest : public StorySceneTest {
 protected:
  void Enter(int32_t from) {
    // Set before entering: it decides where A leads, to the profile entry from the mode select and
    // to the anteroom from the save menu.
    g_Game.previousScene = from;
    EnterStoryConfig(g_Game);
    g_Game.wipe.state = WIPE_NONE;
  }
  // One key on the rule page, and what the scene makes of the result.
  bool Press(char k) {
    MenuKeys keys;
    keys.h = k == 'L' ? -1 : k == 'R' ? 1 : 0;
    keys.v = k == 'U' ? -1 : k == 'D' ? 1 : 0;
    keys.a = k == 'A';
    keys.b = k == 'B';
    // The page turns the key into a result and ActOnStoryConfig acts on it, giving back the part
    // to redraw. Result 1 comes from A: the scene is being left, so nothing more is drawn.
    const int result = g_Game.menus.activePage->Respond(g_Game, keys);
    const int part = ActOnStoryConfig(g_Game, result);
    if (result == 1) return true;
    if (part != REDRAW_NOTHING) DrawStoryConfig(g_Game, part);
    return false;
  }
  void Play(const std::string& keys) {
    // A space goes through as a press without any key and changes no rule; the fixtures below skip
    // it instead.
    for (char k : keys) Press(k);
  }
};

TEST_F(StoryConfigTest, ANewRecordShowsTheDefaultRulesOnTheRulePage) {
  g_Game.story = StoryState();
  Enter(SCENE_MODE_SELECT);
  EXPECT_EQ(g_Game.scene, SCENE_STORY_CONFIG);
  ASSERT_EQ(g_Game.menus.activePage, &g_Game.menus.storyRuleMenu);
  EXPECT_EQ(g_Game.menus.storyRuleMenu.GetCursor(), 0);
  EXPECT_EQ(g_Game.menus.storyRuleMenu.X(), 8);
  EXPECT_EQ(g_Game.menus.storyRuleMenu.Y(), 7);
  EXPECT_EQ(g_Game.menus.pages[0].IsActive(), 0);
  EXPECT_EQ(g_Game.menus.pages[0].GetState(), 0);
  EXPECT_EQ(std::string(g_Game.menus.pages[0].GetItems()[0].GetLabel()), "ストーリーモードコンフィグ");
  MenuItem* items = g_Game.menus.storyRuleMenu.GetItems();
  const char* const shown[9] = {"ふつう", "ＯＦＦ", "ファイル", "4", "8", "4", "ＯＮ", "あり", "あり"};
  for (int i = 0; i < 9; ++i) {
    // A row without choice texts, such as the three counts in rows 3 to 5, shows its number.
    const char* choice = items[i].GetChoiceText();
    EXPECT_EQ(choice ? std::string(choice) : std::to_string(items[i].GetValue()), shown[i]) << "row " << i;
  }
}

TEST_F(StoryConfigTest, TheWriteBackKeepsTheLeagueInWholeFights) {
  // The global limit caps the team count; it is set for the cases and put back at the end.
  const int32_t limit = g_RosterTeamLimit;
  g_RosterTeamLimit = 16;
  struct Case {
    const char* what;
    int teams, perFight;
    const char* keys;  // from row 0
    int teamsAfter, perFightAfter;
  };
  // Row 4 is the team count, row 5 the teams per fight. The team count steps by a whole fight and
  // is brought back to a multiple of it: at 3 a fight, 8 teams become 6. A count that wraps to 2
  // is raised to one full fight of 4.
  const Case cases[] = {
      {"16 right wraps to 2, made one fight of 4", 16, 4, "DDDDR", 4, 4},
      {"4 left wraps to 16", 4, 4, "DDDDL", 16, 4},
      {"8 teams, 4 to 3 a fight", 8, 4, "DDDDDL", 6, 3},
      {"6 teams, 3 to 2 a fight", 6, 3, "DDDDDL", 6, 2},
      {"the team count steps by the fight", 6, 3, "DDDDR", 9, 3},
      {"2 a fight left wraps to 4 and the league follows", 6, 2, "DDDDDL", 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_Game.story.teamCount = static_cast<uint8_t>(c.teams);
    g_Game.story.teamsPerFight = static_cast<uint8_t>(c.perFight);
    Enter(SCENE_MODE_SELECT);
    Play(c.keys);
    EXPECT_EQ(g_Game.story.teamCount, c.teamsAfter);
    EXPECT_EQ(g_Game.story.teamsPerFight, c.perFightAfter);
    EXPECT_EQ(g_Game.menus.storyRuleMenu.GetItems()[4].GetValue(), c.teamsAfter);
  }
  g_RosterTeamLimit = 6;  // a small roster caps the league below what the page offers
  g_Game.story.teamCount = 6;
  g_Game.story.teamsPerFight = 2;
  Enter(SCENE_MODE_SELECT);
  // Two more would make 8, over the limit of 6, so the count stays.
  Play("DDDDR");
  EXPECT_EQ(g_Game.story.teamCount, 6);
  g_RosterTeamLimit = limit;
}

TEST_F(StoryConfigTest, EveryRowWritesItsOwnRule) {
  g_Game.story = StoryState();
  Enter(SCENE_MODE_SELECT);
  // One change a row, except for row 4: D D steps over the team count, which follows from row 5,
  // where 4 a fight becomes 3.
  Play("R D R D R D L D D L D L D L D R");
  const StoryState& st = g_Game.story;
  EXPECT_EQ(st.difficulty, 3);
  EXPECT_EQ(st.rules.HitSameTeam, 1);
  EXPECT_EQ(st.randomPairs, 1);
  EXPECT_EQ(st.rules.weaponCount, 3);
  EXPECT_EQ(st.teamsPerFight, 3);
  EXPECT_EQ(st.rules.UseCombineMove, 0);
  EXPECT_EQ(st.rules.GroundDamage, 0);
  EXPECT_EQ(st.rules.BlackHoleType, 1);
  EXPECT_EQ(g_Game.storyConfig.helpRow, 8) << "the help follows the cursor";
  EXPECT_NE(GetStoryRuleHelp(8).first, nullptr);
  // Row 8 is the last with a help text; past it the first line is null.
  EXPECT_EQ(GetStoryRuleHelp(9).first, nullptr);
}

TEST_F(StoryConfigTest, BIsInertAndALeadsOnByWhereTheStoryCameFrom) {
  Enter(SCENE_MODE_SELECT);
  EXPECT_FALSE(Press('B'));
  EXPECT_EQ(g_Game.nextScene, SCENE_NONE);
  EXPECT_EQ(g_Game.wipe.state, WIPE_NONE);
  EXPECT_TRUE(Press('A'));
  EXPECT_EQ(g_Game.nextScene, SCENE_PROFILE_ENTRY);
  EXPECT_EQ(g_Game.wipe.state, WIPE_CLOSING);

  // Leftovers of an earlier season, different from what the new one starts with, so that a field
  // not reset shows up.
  g_Game.story.round = 5;
  // The staged values are the exception: they are carried over into playerCount and teamPlaces[0].
  g_Game.story.stagedPlayerCount = 2;
  g_Game.story.stagedPlace = 3;
  g_Game.cast.playerCount = 1;
  g_Game.nextScene = SCENE_NONE;
  g_Game.story.points[3] = 40;
  g_Game.story.defeatCount = 4;
  g_Game.story.pairs[0][0] = 7;
  g_Game.anteroom.coachScene = 2;
  Enter(SCENE_SAVE_MENU);
  EXPECT_TRUE(Press('A'));
  EXPECT_EQ(g_Game.nextScene, SCENE_ANTEROOM);
  // A new season: a league drawn afresh, which the anteroom's next match begins.
  EXPECT_EQ(g_Game.story.round, 0);
  EXPECT_EQ(g_Game.story.points[3], 0);
  EXPECT_EQ(g_Game.story.defeatCount, 0);
  EXPECT_EQ(g_Game.story.pairs[0][0], 0);
  EXPECT_EQ(g_Game.league.ranks[3], 1);
  EXPECT_EQ(g_Game.anteroom.coachScene, 0);
  EXPECT_EQ(g_Game.cast.playerCount, 2);
  EXPECT_EQ(g_Game.outcome.teamPlaces[0], 3);
}

// ---- the profile entry ---------------------------------------------------------------

class ProfileEntryTest : public StorySceneTest {
 protected:
  void Enter(int32_t from = SCENE_STORY_CONFIG) {
    g_Game.previousScene = from;
    EnterProfileEntry(g_Game);
    g_Game.wipe.state = WIPE_NONE;
  }
  // Keys as letters: L R U D A B; the grid cursor jumps with At.
  void Play(const std::string& keys) {
    for (char k : keys)
      if (k != ' ') RespondToProfileEntry(g_Game, Key(k));
  }
  // Places the cursor directly, so the typing tests don't depend on the moves, which have a test
  // of their own.
  static void At(int column, int row) {
    g_Game.profileEntry.column = static_cast<uint16_t>(column);
    g_Game.profileEntry.row = static_cast<uint16_t>(row);
  }
  // A on a grid cell.
  void Tap(int column, int row) {
    At(column, row);
    Play("A");
  }
  // Into the name phase from the question.
  void StartName() {
    Enter();
    // A failed ASSERT in a helper ends just the helper, not the test that called it.
    ASSERT_EQ(g_Game.profileEntry.phase, PROFILE_QUESTION);
    Play("A");
    ASSERT_EQ(g_Game.profileEntry.phase, PROFILE_NAME);
  }
};

TEST_F(ProfileEntryTest, EntryAsksTheQuestionOfAFreshCharacter) {
  g_Game.cast.chars[0].SetName("あい");
  g_Game.cast.chars[1].SetName("うえ");
  g_Game.cast.chars[1].SetRosterNo(4);
  // Left on player 2: coming from the rules page must start over with player 1 and blank both
  // names.
  g_Game.cast.profilePlayer = 1;
  Enter(SCENE_STORY_CONFIG);
  EXPECT_EQ(g_Game.scene, SCENE_PROFILE_ENTRY);
  EXPECT_EQ(g_Game.profileEntry.phase, PROFILE_QUESTION);
  EXPECT_EQ(g_Game.cast.profilePlayer, 0);
  EXPECT_EQ(Name(0), "　　　　　");
  EXPECT_EQ(Name(1), "　　　　　");
  EXPECT_EQ(g_Game.cast.chars[1].GetRosterNo(), 4);

  // Back from the status page: the same player, only that character cleared.
  g_Game.cast.chars[0].SetName("あい");
  g_Game.cast.chars[1].SetName("うえ");
  g_Game.cast.profilePlayer = 1;
  Enter(SCENE_STORY_STATUS);
  EXPECT_EQ(g_Game.cast.profilePlayer, 1);
  EXPECT_EQ(std::string(g_Game.cast.chars[0].GetName()), "あい");
  EXPECT_EQ(Name(1), "　　　　　");
}

TEST_F(ProfileEntryTest, TheGridCursorWraps) {
  struct Case {
    int column, row;
    char key;
    int toColumn, toRow;
  };
  // Row 0 has twelve cells, columns 0 to 11; the other rows end at column 10. Column 11 has no
  // cell above or below it, so a vertical move from there lands in column 10.
  const Case cases[] = {
      {0, 0, 'L', 11, 0},  // row 0 ends with the half-voicing mark
      {0, 3, 'L', 10, 3},  // the other rows with the command column
      {11, 0, 'D', 10, 1},  // from the half-voicing mark down onto the long vowel
      {11, 0, 'U', 10, 5},
      {11, 0, 'R', 0, 0},
      {10, 2, 'R', 0, 2},
      {9, 4, 'R', 10, 4},
      {10, 0, 'R', 11, 0},
      {10, 1, 'U', 10, 0},
      {3, 0, 'U', 3, 5},
      {3, 5, 'D', 3, 0},
      {10, 5, 'D', 10, 0},
  };
  StartName();
  for (const Case& c : cases) {
    At(c.column, c.row);
    Play(std::string(1, c.key));
    EXPECT_EQ(g_Game.profileEntry.column, c.toColumn) << c.column << "," << c.row << " " << c.key;
    EXPECT_EQ(g_Game.profileEntry.row, c.toRow) << c.column << "," << c.row << " " << c.key;
  }
}

TEST_F(ProfileEntryTest, TypingFillsFivePositionsAndTheSixthReplacesTheFifth) {
  StartName();
  // The name cursor runs from 0 to 4. The fifth あ goes into position 4 and leaves the cursor
  // there, which is why the next kana overwrites it.
  for (int i = 0; i < 5; ++i) Tap(0, 0);  // あ
  EXPECT_EQ(Name(0), "あああああ");
  EXPECT_EQ(g_Game.profileEntry.nameCursor, 4);
  Tap(1, 0);  // い
  EXPECT_EQ(Name(0), "ああああい");
  EXPECT_EQ(g_Game.profileEntry.nameCursor, 4);
  // Two steps back, from 4 to 2; the blank then goes into position 2 and moves the cursor to 3,
  // where ー lands next.
  Tap(10, 4);  // もどる
  Tap(10, 4);
  Tap(6, 2);  // a blank cell writes a blank
  EXPECT_EQ(Name(0), "ああ　あい");
  EXPECT_EQ(g_Game.profileEntry.nameCursor, 3);
  Tap(10, 1);  // ー
  EXPECT_EQ(Name(0), "ああ　ーい");
  Tap(10, 3);  // すすむ stops at the last position
  Tap(10, 3);
  EXPECT_EQ(g_Game.profileEntry.nameCursor, 4);
  Tap(10, 2);  // the page switch: katakana
  EXPECT_EQ(g_Game.profileEntry.page, 1);
  Tap(0, 0);
  EXPECT_EQ(Name(0), "ああ　ーア");
}

TEST_F(ProfileEntryTest, TheVoicingMarks) {
  struct Case {
    const char* what;
    int kanaColumn, kanaRow, page;
    bool back;      // もどる onto the kana before the mark
    int markColumn;  // 10 voicing, 11 half-voicing
    const char* name;
    int cursor;
  };
  // The mark first tries the kana under the cursor, and on a blank the one before it. Typing か
  // leaves the cursor at 1 on a blank, so が appears at 0 and the cursor stays; after もどる the mark
  // meets か at 0 and steps on to 1. Both end at 1.
  const Case cases[] = {
      {"voicing on the blank after か: が, the cursor stays", 0, 1, 0, false, 10, "が　　　　", 1},
      {"voicing on か itself: が, the cursor moves on", 0, 1, 0, true, 10, "が　　　　", 1},
      {"half-voicing on か: nothing", 0, 1, 0, false, 11, "か　　　　", 1},
      {"half-voicing on は: ぱ", 5, 0, 0, false, 11, "ぱ　　　　", 1},
      {"voicing on ウ: ヴ", 2, 0, 1, false, 10, "ヴ　　　　", 1},
      {"voicing on ま: nothing", 5, 1, 0, false, 10, "ま　　　　", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartName();
    g_Game.profileEntry.page = static_cast<uint16_t>(c.page);
    Tap(c.kanaColumn, c.kanaRow);
    if (c.back) Tap(10, 4);
    Tap(c.markColumn, 0);
    EXPECT_EQ(Name(0), c.name);
    EXPECT_EQ(g_Game.profileEntry.nameCursor, c.cursor);
  }
  // A mark on a voiced kana changes nothing.
  StartName();
  Tap(0, 1);
  Tap(10, 0);
  Tap(10, 0);
  EXPECT_EQ(Name(0), "が　　　　");
  EXPECT_EQ(g_Game.profileEntry.nameCursor, 1);
  // At the first position on a blank the mark has nothing before it.
  StartName();
  Tap(10, 0);
  EXPECT_EQ(Name(0), "　　　　　");
  EXPECT_EQ(g_Game.profileEntry.nameCursor, 0);
}

TEST_F(ProfileEntryTest, EndNeedsAName) {
  StartName();
  Tap(10, 5);
  EXPECT_EQ(g_Game.profileEntry.phase, PROFILE_NAME);
  Tap(6, 2);  // a blank is still no name
  Tap(10, 5);
  EXPECT_EQ(g_Game.profileEntry.phase, PROFILE_NAME);
  // One kana is enough, even behind a blank.
  Tap(3, 3);  // て
  Tap(10, 5);
  EXPECT_EQ(g_Game.profileEntry.phase, PROFILE_BIRTHDAY);
  // The later phases use the column again: in the birthday it is 0 for the month and 1 for the
  // day, in the confirmation 0 for yes and 1 for no.
  EXPECT_EQ(g_Game.profileEntry.column, 0);
}

TEST_F(ProfileEntryTest, BirthdayAndBloodType) {
  StartName();
  Tap(3, 3);
  Tap(10, 5);
  const StoryChar& c = g_Game.cast.chars[0];
  // Down counts up, so 1 becomes 2, and up counts down. Both wrap, the day within the month
  // chosen: at 29 in February, at 31 in January.
  Play("D");  // February
  EXPECT_EQ(c.GetBirthday(0), 2);
  Play("A U");  // the day from 1 back to 29
  EXPECT_EQ(c.GetBirthday(1), 29);
  Play("D");
  EXPECT_EQ(c.GetBirthday(1), 1);
  // B on the day does two things: it goes back to the month and puts the day at 1, so a 31 can't
  // be carried into a shorter month.
  Play("B");  // back on the month: the day is 1 again
  EXPECT_EQ(g_Game.profileEntry.column, 0);
  Play("U");  // January
  EXPECT_EQ(c.GetBirthday(0), 1);
  Play("A U");
  EXPECT_EQ(c.GetBirthday(1), 31);
  Play("D");
  EXPECT_EQ(c.GetBirthday(1), 1);
  Play("U U B");  // B on the day resets it
  EXPECT_EQ(c.GetBirthday(1), 1);
  // From January three up: 12, 11, 10. Then the day: 31, 30.
  Play("UUU A U U L R");  // October; the day field ignores left and right
  EXPECT_EQ(c.GetBirthday(0), 10);
  EXPECT_EQ(c.GetBirthday(1), 30);
  Play("A");
  EXPECT_EQ(g_Game.profileEntry.phase, PROFILE_BLOOD);
  // Four types, 0 to 3: up from 0 wraps to 3, and two down give 0 and then 1.
  Play("U");
  EXPECT_EQ(c.GetBloodType(), 3);
  Play("D D");
  EXPECT_EQ(c.GetBloodType(), 1);
  Play("A");
  EXPECT_EQ(g_Game.profileEntry.phase, PROFILE_CONFIRM);
  EXPECT_EQ(g_Game.profileEntry.column, 0);
}

TEST_F(ProfileEntryTest, TheZodiacSignsChangeOnTheirDays) {
  struct Case {
    int month, day;
    const char* sign;
  };
  // Several changes are tried from both sides, such as 19 and 20 January. やぎ runs over the year's
  // end, from 22 December to 19 January, so it is checked in both months.
  const Case cases[] = {
      {1, 1, "　　やぎ"},   {1, 19, "　　やぎ"},  {1, 20, "みずがめ"}, {2, 18, "みずがめ"},
      {2, 19, "　　うお"},  {3, 20, "　　うお"},  {3, 21, "おひつじ"}, {4, 19, "おひつじ"},
      {4, 20, "　おうし"},  {5, 21, "　ふたご"},  {6, 22, "　　かに"}, {7, 23, "　　しし"},
      {8, 23, "　おとめ"},  {9, 23, "てんびん"},  {10, 23, "てんびん"}, {10, 24, "　さそり"},
      {11, 22, "　　いて"}, {12, 21, "　　いて"}, {12, 22, "　　やぎ"}, {12, 25, "　　やぎ"},
  };
  for (const Case& c : cases) EXPECT_STREQ(ZodiacSign(c.month, c.day), c.sign) << c.month << "/" << c.day;
  // The birthday holds no year, so February has its 29 days.
  EXPECT_EQ(DaysInMonth(2), 29);
  EXPECT_EQ(DaysInMonth(11), 30);
  EXPECT_EQ(DaysInMonth(12), 31);
}

TEST_F(ProfileEntryTest, BWalksBackThroughThePhases) {
  StartName();
  Tap(0, 1);
  Tap(1, 1);  // かき
  Tap(10, 5);
  Play("D A D A D A");  // 2/2, blood type B, then the confirmation
  ASSERT_EQ(g_Game.profileEntry.phase, PROFILE_CONFIRM);
  Play("R");
  EXPECT_EQ(g_Game.profileEntry.column, 1);
  Play("B");
  EXPECT_EQ(g_Game.profileEntry.phase, PROFILE_BLOOD);
  EXPECT_EQ(g_Game.profileEntry.column, 0);
  // B goes back one field at a time: into the birthday on the day, then to the month, then to the
  // name.
  Play("B");
  EXPECT_EQ(g_Game.profileEntry.phase, PROFILE_BIRTHDAY);
  EXPECT_EQ(g_Game.profileEntry.column, 1);
  Play("B");
  EXPECT_EQ(g_Game.profileEntry.column, 0);
  EXPECT_EQ(g_Game.cast.chars[0].GetBirthday(1), 1);
  Play("B");
  EXPECT_EQ(g_Game.profileEntry.phase, PROFILE_NAME);
  EXPECT_EQ(g_Game.profileEntry.nameCursor, 0);
  EXPECT_EQ(g_Game.profileEntry.column, 0);
  EXPECT_EQ(g_Game.profileEntry.row, 0);
  EXPECT_EQ(Name(0), "かき　　　") << "the name stays";
  // Moves the cursor to 1, so that B has a step to take back before it leaves the name for the
  // question.
  Tap(10, 3);
  Play("B");  // the cursor steps back, the character stays
  EXPECT_EQ(g_Game.profileEntry.nameCursor, 0);
  EXPECT_EQ(Name(0), "かき　　　");
  Play("B");
  EXPECT_EQ(g_Game.profileEntry.phase, PROFILE_QUESTION);
  // The question is the first phase: B stays there and doesn't leave the scene.
  Play("B");
  EXPECT_EQ(g_Game.profileEntry.phase, PROFILE_QUESTION);
  EXPECT_EQ(g_Game.nextScene, SCENE_NONE);
}

TEST_F(ProfileEntryTest, TheConfirmationGeneratesAndTheQuestionLeadsToTheRoster) {
  StartName();
  Tap(0, 0);  // あ
  Tap(10, 5);
  Play("A A A");  // 1 January, blood type A
  ASSERT_EQ(g_Game.profileEntry.phase, PROFILE_CONFIRM);
  Play("R A");  // だめだ！
  EXPECT_EQ(g_Game.profileEntry.phase, PROFILE_BLOOD);
  EXPECT_EQ(g_Game.nextScene, SCENE_NONE);
  Play("A A");  // いいよ！
  EXPECT_EQ(g_Game.nextScene, SCENE_STORY_STATUS);
  EXPECT_EQ(g_Game.storyStatus.page, STATUS_CONFIRM);
  EXPECT_EQ(g_Game.profileEntry.phase, PROFILE_NAME);
  const StoryChar& c = g_Game.cast.chars[0];
  EXPECT_EQ(c.GetLevel(), 1);
  // Exact figures for あ, 1 January, blood type A, so a change to the generator's results shows up
  // here.
  EXPECT_EQ(c.GetFace(), 20);  // the generator's worked example
  EXPECT_EQ(c.GetStat(STORY_HP), 188);
  EXPECT_EQ(c.GetSkill(0), 17);

  g_Game.nextScene = SCENE_NONE;
  Enter();
  Play("R A");  // しません
  EXPECT_EQ(g_Game.nextScene, SCENE_STORY_STATUS);
  EXPECT_EQ(g_Game.storyStatus.page, STATUS_ROSTER);
}

// ---- the character's status -----------------------------------------------------------

TEST(RosterBrowseTest, SkipsTheFinalsAndTheFirstPlayersCharacterWithinOneLap) {
  struct Case {
    const char* what;
    int32_t cursor;
    int d;
    int32_t count;
    uint16_t taken;
    int32_t result;
  };
  // `taken` is a roster number, the index plus one, with 0 for none: 23 stands for entry 22.
  // Entries 16 to 21 are skipped, so 15 goes to 22, or wraps to 0 when the list ends at 21. The
  // search ends after one lap, which keeps a list with nothing free from looping, and an empty
  // list gives the cursor back.
  const Case cases[] = {
      {"15 right past the finals", 15, 1, 40, 0, 22},
      {"22 left past the finals", 22, -1, 40, 0, 15},
      {"15 right wraps with 22 entries", 15, 1, 22, 0, 0},
      {"0 left wraps past the finals", 0, -1, 22, 0, 15},
      {"the first player's entry is skipped too", 15, 1, 40, 23, 23},
      {"entry 0 taken: left from 1 wraps", 1, -1, 40, 1, 39},
      {"one entry, taken: the cursor stays", 0, 1, 1, 1, 0},
      {"15 right with 17 entries wraps past entry 16", 15, 1, 17, 0, 0},
      {"no roster", 3, 1, 0, 0, 3},
  };
  for (const Case& c : cases) EXPECT_EQ(BrowseRoster(c.cursor, c.d, c.count, c.taken), c.result) << c.what;
  // Every entry 0 to 15 and 22 and up is offered, none twice in a lap.
  int32_t cursor = 0, seen = 0;
  do {
    cursor = BrowseRoster(cursor, 1, 30, 0);
    EXPECT_TRUE(cursor < 16 || cursor > 21) << cursor;
    ++seen;
  } while (cursor != 0 && seen < 100);
  EXPECT_EQ(seen, 24);
}

class StoryStatusTest : public StorySceneTest {
 protected:
  void SetUp() override {
    StorySceneTest::SetUp();
    ASSERT_EQ(LoadRoster(), 1);
    // Entry 22 is the first one past the skipped range; a failed ASSERT here keeps the test body
    // from running.
    ASSERT_GE(g_RosterCount, 23);
  }
  void TearDown() override {
    StorySceneTest::TearDown();
    g_CharSelBodyPat = 0;  // the patterns go with the data directory
  }
  void Enter(uint8_t subPage, int player = 0) {
    g_Game.storyStatus.page = subPage;
    g_Game.cast.profilePlayer = static_cast<uint16_t>(player);
    EnterStoryStatus(g_Game);
    g_Game.wipe.state = WIPE_NONE;
  }
  void Play(const std::string& keys) {
    for (char k : keys)
      if (k != ' ') {
        const int part = RespondToStoryStatus(g_Game, Key(k));
        if (part != REDRAW_NOTHING) DrawStoryStatus(g_Game, part);
      }
  }
  static int32_t Cursor() { return g_Game.storyStatus.cursor; }

  qvtest::InGeneratedData data_;
};

TEST_F(StoryStatusTest, ThePartnerChoiceBrowsesFromTheFirstFreeEntryAndCopiesIt) {
  g_Game.cast.playerCount = 1;
  g_Game.cast.chars[0].SetRosterNo(1);  // player 1 took entry 0
  Enter(STATUS_PARTNER);
  EXPECT_EQ(Cursor(), 1);
  EXPECT_EQ(std::string(g_Game.cast.chars[1].GetName()), g_Roster[1].GetName());
  Play("L");
  EXPECT_EQ(Cursor(), g_RosterCount - 1) << "entry 0 is player 1's";
  Play("R");
  EXPECT_EQ(Cursor(), 1);
  // From 1, fourteen steps reach 15; the next one jumps over 16 to 21.
  for (int i = 0; i < 14; ++i) Play("R");
  EXPECT_EQ(Cursor(), 15);
  Play("R");
  EXPECT_EQ(Cursor(), 22);
  EXPECT_EQ(std::string(g_Game.cast.chars[1].GetName()), g_Roster[22].GetName());
  EXPECT_EQ(g_Game.cast.chars[1].GetLevel(), 1);

  Play("B");  // nothing on the list
  EXPECT_EQ(g_Game.nextScene, SCENE_NONE);
  // Phase 0 browses the list, phase 1 asks for confirmation.
  EXPECT_EQ(g_Game.storyStatus.phase, 0);
  Play("A");
  EXPECT_EQ(g_Game.storyStatus.phase, 1);
  Play("B");  // back to the list
  EXPECT_EQ(g_Game.storyStatus.phase, 0);
  // A asks, R moves to no, A takes it: back to the list, still in this scene.
  Play("A R A");  // だめです
  EXPECT_EQ(g_Game.storyStatus.phase, 0);
  Play("A A");
  EXPECT_EQ(g_Game.cast.chars[1].GetRosterNo(), 23);
  EXPECT_EQ(g_Game.nextScene, SCENE_MATCH_TABLE);
}

TEST_F(StoryStatusTest, AOneEntryRosterStartsAtItsOnlyEntry) {
  const int32_t count = g_RosterCount;
  // Shrinks the global count until the end of the test. The one entry is already player 1's, but
  // with nothing else to offer the cursor rests on it.
  g_RosterCount = 1;
  g_Game.cast.chars[0].SetRosterNo(1);
  Enter(STATUS_PARTNER);
  EXPECT_EQ(Cursor(), 0);
  Play("R L");
  EXPECT_EQ(Cursor(), 0);
  g_RosterCount = count;
}

TEST_F(StoryStatusTest, TwoPlayersTakeRosterCharactersInTurn) {
  g_Game.cast.playerCount = 2;
  g_Game.cast.chars[0].SetRosterNo(0);
  g_Game.cast.chars[1].SetRosterNo(0);
  Enter(STATUS_ROSTER, 0);
  EXPECT_EQ(Cursor(), 0);
  // Two right to entry 2, A to ask, A to confirm; the number kept is the index plus one, 3.
  Play("R R A A");
  EXPECT_EQ(g_Game.cast.chars[0].GetRosterNo(), 3);
  EXPECT_EQ(std::string(g_Game.cast.chars[0].GetName()), g_Roster[2].GetName());
  EXPECT_EQ(g_Game.cast.profilePlayer, 1);
  EXPECT_EQ(g_Game.nextScene, SCENE_PROFILE_ENTRY);

  g_Game.nextScene = SCENE_NONE;
  Enter(STATUS_ROSTER, 1);
  Play("R R");  // entry 2 is player 1's
  EXPECT_EQ(Cursor(), 3);
  Play("A A");
  EXPECT_EQ(g_Game.cast.chars[1].GetRosterNo(), 4);
  EXPECT_EQ(g_Game.nextScene, SCENE_MATCH_TABLE);
}

TEST_F(StoryStatusTest, AOnePlayerRosterChoiceGoesOnToThePartner) {
  g_Game.cast.playerCount = 1;
  g_Game.cast.chars[0].SetRosterNo(0);
  Enter(STATUS_ROSTER, 0);
  Play("A A");  // entry 0
  EXPECT_EQ(g_Game.cast.chars[0].GetRosterNo(), 1);
  // The partner page belongs to the same scene, so the page changes while nextScene stays empty.
  // The browse starts at 1 because entry 0 has just been taken.
  EXPECT_EQ(g_Game.storyStatus.page, STATUS_PARTNER);
  EXPECT_EQ(Cursor(), 1);
  EXPECT_EQ(g_Game.storyStatus.phase, 0);
  EXPECT_EQ(g_Game.nextScene, SCENE_NONE);
}

TEST_F(StoryStatusTest, ConfirmingAGeneratedCharacter) {
  struct Case {
    const char* what;
    int players, player;
    const char* keys;
    int next, subPage, playerAfter;
  };
  // The choice has two sides, so R R is back on yes. Who confirms decides the way on: a single
  // player picks the partner in this scene, the first of two sends the second to the profile
  // entry, and the second of two goes to the match table.
  const Case cases[] = {
      {"いやです: the profile entry again", 1, 0, "R A", SCENE_PROFILE_ENTRY, STATUS_CONFIRM, 0},
      {"B: the profile entry again", 1, 0, "B", SCENE_PROFILE_ENTRY, STATUS_CONFIRM, 0},
      {"one player: the partner", 1, 0, "A", SCENE_NONE, STATUS_PARTNER, 0},
      {"the first of two: the second player's entry", 2, 0, "A", SCENE_PROFILE_ENTRY, STATUS_CONFIRM, 1},
      {"the second of two: the league", 2, 1, "R R A", SCENE_MATCH_TABLE, STATUS_CONFIRM, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_Game.cast.playerCount = static_cast<uint8_t>(c.players);
    g_Game.nextScene = SCENE_NONE;
    g_Game.storyStatus.choice = 1;  // left by an earlier confirmation: the page opens on yes all the same
    Enter(STATUS_CONFIRM, c.player);
    Play(c.keys);
    EXPECT_EQ(g_Game.nextScene, c.next);
    EXPECT_EQ(g_Game.storyStatus.page, c.subPage);
    EXPECT_EQ(g_Game.cast.profilePlayer, c.playerAfter);
  }
}

TEST_F(StoryStatusTest, TheStatusViewPagesBetweenTheTwoCharacters) {
  struct Case {
    const char* keys;
    int cursor, next;
  };
  // A turns to the second character and from there leaves; B turns back to the first and from
  // there leaves.
  const Case cases[] = {{"A", 1, SCENE_NONE}, {"A A", 1, SCENE_ANTEROOM}, {"B", 0, SCENE_ANTEROOM}, {"A B", 0, SCENE_NONE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    g_Game.nextScene = SCENE_NONE;
    Enter(STATUS_VIEW);
    Play(c.keys);
    EXPECT_EQ(Cursor(), c.cursor);
    EXPECT_EQ(g_Game.nextScene, c.next);
  }
}

}  // namespace
