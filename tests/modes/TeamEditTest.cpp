// The team edit: scripted pads through its phases, the hand-over of one
// player from team to team and back, `Start` completing every team, the
// "SameChar" invariants over many seeds, presets, the draws of free values
// with small data, and the names the teams get.
#include "modes/TeamEdit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

#include "battle/Battle.h"
#include "data/BattleSetup.h"
#include "data/CheerGirl.h"
#include "data/Palette.h"
#include "data/PresetTeams.h"
#include "data/Roster.h"
#include "game/Game.h"
#include "modes/ModeScenes.h"
#include "platform/InputPad.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/TextReader.h"
#include "support/JoystickPlayers.h"
#include "support/PadReset.h"
#include "support/TestHost.h"
#include "support/TournamentFixture.h"

namespace {

// Joystick buttons of a player's inputs: input i is button i.
constexpr uint32_t UP = 1u << 0, DOWN = 1u << 1, LEFT = 1u << 2, RIGHT = 1u << 3;
constexpr uint32_t A = 1u << 4, B = 1u << 5, C = 1u << 6, SELECT = 1u << 9, START = 1u << 10;

class TeamEditScene : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = &qvtest::HeadlessScreen();
    qvtest::ResetPads();
    g_BattleSetup = BattleSetup{};
    g_Game.wipe.state = WIPE_NONE;
    g_Game.nextScene = SCENE_NONE;
  }
  void TearDown() override {
    for (int p = 0; p < 4; ++p) host_->UnplugJoystick(p);
  }
  // `humans` players on joysticks, tag bouts or not, the participants in
  // their places; the scene entered and its wipe open.
  void Enter(int humans, int tag = 0, int sameChar = 0) {
    g_Game.tournament.IsTag = tag;
    g_BattleSetup.humanCount = static_cast<uint8_t>(humans);
    g_BattleSetup.fighterCount = static_cast<uint8_t>(4 * tag + 4);
    g_BattleSetup.SameChar = static_cast<uint8_t>(sameChar);
    for (int k = 0; k < 8; ++k) g_BattleSetup.participantOrder[k] = static_cast<uint8_t>(k);
    qvtest::PlugPlayers(*host_, humans);
    EnterTeamEdit(g_Game);
    g_Game.wipe.state = WIPE_NONE;
  }
  void Presets(const std::string& text) {
    TextReader reader;
    reader.OpenMemory(text.data(), text.size());
    ReadPresetTeams(reader, g_Game.presetTeams);
  }
  // One frame with player p's buttons held; a frame without them first, so
  // that they fire.
  void Frame(int p = 0, uint32_t buttons = 0) {
    qvtest::PadFrame(*host_, [] { UpdateTeamEdit(g_Game); }, p, buttons);
  }
  void Press(uint32_t buttons, int p = 0) {
    Frame(p);
    Frame(p, buttons);
  }
  // The six members from the cursor's character on, every other one, then
  // the cursor's girl and colour.
  void EditTeamByHand(int p = 0) {
    Press(A, p);  // する
    for (int m = 0; m < 6; ++m) {
      Press(A, p);
      if (m == 5) break;
      Press(RIGHT, p);
      Press(RIGHT, p);
    }
    Press(A, p);  // the girl under the cursor
    Press(A, p);  // the colour under the cursor
  }
  static TeamRecord& Team(int t) { return g_Game.tournament.teams[t]; }

  qvtest::TournamentWorld world{30, 4, 8};
  host::HeadlessHost* host_ = nullptr;
};

// Every team complete, and nothing repeated that may not be.
void ExpectComplete(bool sameChar) {
  std::set<int32_t> characters, girls, colours;
  for (const TeamRecord& t : g_Game.tournament.teams) {
    for (const TeamMember& m : t.members) {
      ASSERT_GE(m.roster, 0);
      ASSERT_LT(m.roster, g_RosterCount);
      if (!sameChar) {
        EXPECT_TRUE(characters.insert(m.roster).second) << "character " << m.roster << " twice";
      }
    }
    ASSERT_GE(t.cheerGirl, 0);
    ASSERT_LT(t.cheerGirl, g_CheerGirlCount);
    if (!sameChar) {
      EXPECT_TRUE(girls.insert(t.cheerGirl).second) << "girl " << t.cheerGirl << " twice";
    }
    ASSERT_GE(t.colour, 0);
    ASSERT_LT(t.colour, g_PaletteFileCount);
    EXPECT_TRUE(colours.insert(t.colour).second) << "colour " << t.colour << " twice";
  }
}

TEST_F(TeamEditScene, OnePlayerEditsAllFourTeamsInTurn) {
  Enter(1);
  EXPECT_EQ(TeamController(g_Game, 0), 1);
  for (int t = 1; t < 4; ++t) EXPECT_EQ(TeamController(g_Game, t), 0) << t;
  EditTeamByHand();
  EXPECT_EQ(TeamPhase(g_Game, 0), PHASE_DONE);
  for (int m = 0; m < 6; ++m) EXPECT_EQ(Team(0).members[m].roster, 2 * m) << m;
  EXPECT_EQ(Team(0).cheerGirl, 0);
  EXPECT_EQ(Team(0).colour, 0);
  EXPECT_EQ(TeamController(g_Game, 0), 0);
  EXPECT_EQ(TeamController(g_Game, 1), 1) << "handed over, in force after one frame";
  EXPECT_EQ(TeamHandedFrom(g_Game, 1), 1);

  // The second team starts on the first character, which is taken: refused.
  Press(A);
  Press(A);
  EXPECT_EQ(TeamSlot(g_Game, 1), 0);
  EXPECT_EQ(Team(1).members[0].roster, -1);
  for (int i = 0; i < 11; ++i) {
    Press(RIGHT);
    Press(A);
  }
  for (int m = 0; m < 6; ++m) EXPECT_EQ(Team(1).members[m].roster, 2 * m + 1) << m;
  // The girl and colour under the cursor are team 0's: refused until moved on.
  Press(A);
  EXPECT_EQ(TeamSlot(g_Game, 1), GIRL_SLOT);
  Press(RIGHT);
  Press(A);
  EXPECT_EQ(TeamPhase(g_Game, 1), PHASE_COLOUR);
  EXPECT_EQ(TeamCursor(g_Game, 1), 1) << "the team's own colour number first";
  Press(A);
  EXPECT_EQ(TeamPhase(g_Game, 1), PHASE_DONE);
  EXPECT_EQ(TeamController(g_Game, 2), 1);
  EXPECT_EQ(TeamController(g_Game, 1), 0);
}

TEST_F(TeamEditScene, EachTeamIsEditedByTheHumanWhoLeadsItAndHandsOverToTheComputersTeams) {
  // Tag bouts: the teams lead off at places 0, 2, 4 and 6; humans 1 and 2
  // lead teams 0 and 2, the computers the others.
  g_Game.tournament.IsTag = 1;
  Enter(2, 1);
  g_BattleSetup.participantOrder[0] = 0;
  g_BattleSetup.participantOrder[2] = 2;
  g_BattleSetup.participantOrder[4] = 1;
  g_BattleSetup.participantOrder[6] = 3;
  for (int p : {1, 3, 5, 7}) g_BattleSetup.participantOrder[p] = static_cast<uint8_t>(p + 4 > 7 ? 7 : 4);
  EnterTeamEdit(g_Game);
  g_Game.wipe.state = WIPE_NONE;
  const uint16_t controllers[4] = {1, 0, 2, 0};
  for (int t = 0; t < 4; ++t) EXPECT_EQ(TeamController(g_Game, t), controllers[t]) << t;
  // Player 2 finishes team 2 first and takes over team 1, the first the
  // computer has; player 1 then finds team 3.
  Press(A, 1);
  for (int m = 0; m < 6; ++m) {
    if (m > 0) Press(RIGHT, 1);
    Press(A, 1);
  }
  Press(A, 1);  // girl 0
  Press(A, 1);  // colour 2
  EXPECT_EQ(TeamPhase(g_Game, 2), PHASE_DONE);
  Frame(1);
  EXPECT_EQ(TeamController(g_Game, 1), 2);
  EXPECT_EQ(TeamHandedFrom(g_Game, 1), 3);
  Press(A, 0);
  for (int m = 0; m < 6; ++m) {
    Press(LEFT, 0);  // from the last character down: the first six are team 2's
    Press(A, 0);
  }
  Press(A, 0);  // team 2's girl: refused
  EXPECT_EQ(TeamSlot(g_Game, 0), GIRL_SLOT);
  Press(RIGHT, 0);
  Press(A, 0);
  Press(A, 0);  // colour 0, the team's own
  EXPECT_EQ(TeamPhase(g_Game, 0), PHASE_DONE);
  Frame(0);
  EXPECT_EQ(TeamController(g_Game, 1), 2) << "a team another player holds is not handed over";
  EXPECT_EQ(TeamController(g_Game, 3), 1);
  EXPECT_EQ(TeamHandedFrom(g_Game, 3), 1);
}

TEST_F(TeamEditScene, BAtAHandedTeamsQuestionGivesThePlayerBackTheTeamBefore) {
  Enter(1);
  EditTeamByHand();
  ASSERT_EQ(TeamController(g_Game, 1), 1);
  Press(B);
  Frame();
  EXPECT_EQ(TeamController(g_Game, 1), 0) << "back to the computer after the pending pass";
  EXPECT_EQ(TeamHandedFrom(g_Game, 1), 0);
  EXPECT_EQ(TeamController(g_Game, 0), 1);
  EXPECT_EQ(TeamPhase(g_Game, 0), PHASE_COLOUR);
  EXPECT_EQ(TeamSlot(g_Game, 0), 0);
  EXPECT_EQ(TeamCursor(g_Game, 0), 0) << "its colour, released into the cursor";
  EXPECT_EQ(Team(0).colour, -1);
  // Team 0 goes on from its colour: down to colour 2 and done again.
  Press(DOWN);
  Press(DOWN);
  Press(A);
  EXPECT_EQ(Team(0).colour, 2);
  EXPECT_EQ(TeamController(g_Game, 1), 1);
}

TEST_F(TeamEditScene, BWalksBackThroughTheMembersTakingThemBack) {
  Enter(1);
  Press(A);
  Press(A);  // character 0
  Press(RIGHT);
  // C shows the skills, and then Down leafs through them instead of the styles.
  const uint8_t style = TeamStyle(g_Game, 0);
  Press(C);
  EXPECT_EQ(TeamView(g_Game, 0), 1);
  Press(DOWN);
  EXPECT_EQ(TeamSkillPage(g_Game, 0), 1);
  EXPECT_EQ(TeamStyle(g_Game, 0), style);
  Press(C);
  EXPECT_EQ(TeamSkillPage(g_Game, 0), 0);
  Press(DOWN);
  EXPECT_EQ(TeamStyle(g_Game, 0), (style % 4 + 1) % 4);
  Press(A);  // character 1
  ASSERT_EQ(TeamSlot(g_Game, 0), 2);
  ASSERT_EQ(g_RosterTaken[1], 1);
  Press(B);
  EXPECT_EQ(TeamSlot(g_Game, 0), 1);
  EXPECT_EQ(Team(0).members[1].roster, -1);
  EXPECT_EQ(g_RosterTaken[1], 0);
  EXPECT_EQ(TeamCursor(g_Game, 0), 1) << "the member taken back is the candidate again";
  Press(B);
  Press(B);
  EXPECT_EQ(TeamPhase(g_Game, 0), PHASE_QUESTION);
  EXPECT_EQ(g_RosterTaken[0], 0);
}

TEST_F(TeamEditScene, AComputerTeamWaitsUntilStartCompletesEveryTeam) {
  Enter(2);  // players 1 and 2 edit teams 0 and 1; teams 2 and 3 are the computer's
  EXPECT_EQ(TeamController(g_Game, 1), 2);
  Press(A, 0);
  Press(A, 0);
  Press(RIGHT, 0);
  Press(A, 0);  // team 0 holds characters 0 and 1
  Press(A, 1);  // team 1 in the middle of its members
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(TeamPhase(g_Game, 2), PHASE_QUESTION);
  EXPECT_EQ(TeamPhase(g_Game, 3), PHASE_QUESTION);
  Press(START, 1);
  for (int t = 0; t < 4; ++t) EXPECT_EQ(TeamPhase(g_Game, t), PHASE_DONE) << t;
  EXPECT_EQ(Team(0).members[0].roster, 0) << "the members chosen stay";
  EXPECT_EQ(Team(0).members[1].roster, 1);
  ExpectComplete(false);
  EXPECT_EQ(g_Game.nextScene, SCENE_STAGE_PLAN);
  EXPECT_EQ(g_Game.wipe.state, WIPE_CLOSING);
  for (const TeamRecord& t : g_Game.tournament.teams) EXPECT_NE(t.name[0], 0) << "every team is named";
}

TEST_F(TeamEditScene, RandomTeamsKeepTheirInvariantsOverManySeeds) {
  const std::string presets =
      "#START\r\n"
      "1 ミカ あ みちこ きょうこ ゆき ちょこ kenta c5\r\n"
      "2 ユイ い c6 c7 c8 c9 c10 c11\r\n"
      "0 だれ う c12 c13 c14 だれか c15\r\n"
      "9 アンナ え みちこ きょうこ ゆき c12 c13 c14\r\n"  // members another row also has
      "3 サキ お c16 c17 c18 c19 c20 c21\r\n"
      "#END\r\n";
  for (int sameChar = 0; sameChar < 2; ++sameChar)
    for (uint32_t seed = 1; seed <= 60; ++seed) {
      SCOPED_TRACE("seed " + std::to_string(seed) + (sameChar ? " with SameChar" : ""));
      Enter(1, 0, sameChar);
      Presets(presets);
      SeedRandom(seed);
      if (seed % 3 == 0) {  // a preset taken first
        Press(DOWN);
        Press(A);
        Press(A);
      }
      Press(START);
      ExpectComplete(sameChar != 0);
      for (int32_t r = 0; r < g_RosterCount && !sameChar; ++r) {
        int held = 0;
        for (const TeamRecord& t : g_Game.tournament.teams)
          for (const TeamMember& m : t.members) held += m.roster == r;
        EXPECT_EQ(g_RosterTaken[r], held) << "the taken flags follow the slots, character " << r;
      }
      if (HasFailure()) return;
    }
}

TEST_F(TeamEditScene, APresetIsPreviewedTakenAndCompletedByHand) {
  Enter(1);
  Presets("#START\r\n3 ユイ まえのチーム c13 c14 c15 c16 c17 c18\r\n4 ミカ あとのチーム みちこ きょうこ c9 c10 c11 c12\r\n#END\r\n");
  g_RosterTaken[0] = g_RosterTaken[1] = 1;  // as if another team had them
  Press(DOWN);
  Press(A);  // しない: the first preset previewed
  ASSERT_EQ(TeamPhase(g_Game, 0), PHASE_PRESET);
  EXPECT_EQ(TeamSlot(g_Game, 0), OVERVIEW_SLOT);
  EXPECT_STREQ(Team(0).name, "まえのチーム");
  EXPECT_EQ(Team(0).members[0].roster, EncodePreview(13));
  EXPECT_EQ(Team(0).cheerGirl, EncodePreview(1));
  EXPECT_EQ(Team(0).colour, EncodePreview(2));
  EXPECT_EQ(g_RosterTaken[13], 0) << "a preview takes nothing";
  Press(DOWN);
  EXPECT_STREQ(Team(0).name, "あとのチーム");
  Press(A);
  // Characters 0 and 1 are taken: the other four move up and two slots are left.
  EXPECT_EQ(TeamPhase(g_Game, 0), PHASE_MEMBERS);
  EXPECT_EQ(TeamSlot(g_Game, 0), 4);
  const int32_t members[4] = {9, 10, 11, 12};
  for (int m = 0; m < 4; ++m) EXPECT_EQ(Team(0).members[m].roster, members[m]) << m;
  EXPECT_EQ(Team(0).members[4].roster, -1);
  EXPECT_EQ(Team(0).cheerGirl, 0);
  EXPECT_EQ(Team(0).colour, 3);
  EXPECT_EQ(g_RosterTaken[9], 1);
  // Two members by hand, and with the girl from the preset the colour comes next.
  Press(RIGHT);
  Press(RIGHT);
  Press(A);
  Press(RIGHT);
  Press(A);
  EXPECT_EQ(TeamPhase(g_Game, 0), PHASE_COLOUR);
  EXPECT_EQ(TeamCursor(g_Game, 0), 0);
}

TEST_F(TeamEditScene, TheRouletteSkipsPresetsWhoseMembersAreAllTaken) {
  Enter(1);
  Presets("#START\r\n1 ミカ とられた c5 c6 c7 c8 c9 c10\r\n2 ユイ あいてる c11 c12 c13 c14 c15 c16\r\n#END\r\n");
  for (int r = 5; r <= 10; ++r) g_RosterTaken[r] = 1;
  EXPECT_EQ(IsPresetTeamTaken(g_Game, 0, 0), 1);
  EXPECT_EQ(IsPresetTeamTaken(g_Game, 1, 0), 0);
  Press(DOWN);
  Press(A);
  Press(SELECT);
  for (uint32_t seed = 1; seed < 20; ++seed) {
    SeedRandom(seed);
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(TeamCursor(g_Game, 0), 1) << seed;
  }
  // Chosen by hand it can still be taken: nothing of it is free.
  Press(SELECT);
  Press(UP);
  ASSERT_EQ(TeamCursor(g_Game, 0), 0);
  Press(A);
  EXPECT_EQ(TeamPhase(g_Game, 0), PHASE_MEMBERS);
  EXPECT_EQ(TeamSlot(g_Game, 0), 0);
}

TEST_F(TeamEditScene, WithoutPresetsTheQuestionsNoIsRefused) {
  Enter(1);
  ASSERT_EQ(g_Game.presetTeams.count, 0);
  Press(DOWN);
  Press(A);
  EXPECT_EQ(TeamPhase(g_Game, 0), PHASE_QUESTION);
  SeedRandom(3);
  Press(START);
  ExpectComplete(false);
}

TEST_F(TeamEditScene, SmallTablesNeverStopTheCompletion) {
  struct Case {
    int32_t characters, girls;
    uint16_t palettes;
  };
  const Case cases[] = {{30, 2, 3}, {10, 4, 8}, {1, 1, 1}, {24, 4, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.characters) + " characters, " + std::to_string(c.girls) + " girls, " +
                 std::to_string(c.palettes) + " colours");
    qvtest::TournamentWorld small(c.characters, c.girls, c.palettes);
    Enter(1);
    Press(START);
    for (const TeamRecord& t : g_Game.tournament.teams) {
      for (const TeamMember& m : t.members) EXPECT_TRUE(m.roster >= 0 && m.roster < c.characters);
      EXPECT_TRUE(t.cheerGirl >= 0 && t.cheerGirl < c.girls);
      EXPECT_TRUE(t.colour >= 0 && t.colour < c.palettes);
    }
    if (c.characters >= 24 && c.girls >= 4 && c.palettes >= 4) ExpectComplete(false);
  }
}

TEST(TeamEditDraws, AFreeValueIsNeverOneHeldAndEachIsAsLikely) {
  const int32_t held[4] = {3, 1, -1, 1};
  std::map<int32_t, int> seen;
  SeedRandom(11);
  for (int i = 0; i < 4000; ++i) ++seen[DrawFreeValue(held, 4, 6)];
  EXPECT_EQ(seen.size(), 4u);
  for (int32_t v : {0, 2, 4, 5}) EXPECT_NEAR(seen[v], 1000, 120) << v;
  // Fewer values than teams: the last free one, then any when none is left.
  const int32_t two[4] = {0, -1, -1, -1};
  for (int i = 0; i < 20; ++i) EXPECT_EQ(DrawFreeValue(two, 4, 2), 1);
  const int32_t all[4] = {0, 1, 2, -1};
  for (int i = 0; i < 20; ++i) {
    const int32_t v = DrawFreeValue(all, 4, 3);
    EXPECT_TRUE(v >= 0 && v < 3) << v;
  }
  EXPECT_EQ(DrawFreeValue(all, 4, 0), -1);
}

TEST(TeamEditDraws, AFreeCharacterIsUniformOverTheOnesNotTaken) {
  qvtest::TournamentWorld world(8, 4, 8);
  for (int r : {0, 1, 5}) g_RosterTaken[r] = 1;
  std::map<int32_t, int> seen;
  SeedRandom(5);
  for (int i = 0; i < 5000; ++i) ++seen[PickRandomFreeCharacter(g_Game)];
  EXPECT_EQ(seen.size(), 5u);
  for (int32_t r : {2, 3, 4, 6, 7}) EXPECT_NEAR(seen[r], 1000, 120) << r;
  for (int r = 0; r < 8; ++r) g_RosterTaken[r] = 1;
  const int32_t any = PickRandomFreeCharacter(g_Game);
  EXPECT_TRUE(any >= 0 && any < 8) << "with none free, a repeat";
  qvtest::TournamentWorld none(0, 4, 8);
  EXPECT_EQ(PickRandomFreeCharacter(g_Game), -1);
}

TEST(TeamNames, AFirstMembersNameWithEachSuffix) {
  struct Case {
    const char* member;
    int32_t suffix;
    const char* name;
  };
  const Case cases[] = {
      {"みちこ", 0, "みっちゃんず"},   {"きょうこ", 0, "きょうちゃんず"}, {"ゆき", 0, "ゆきちゃんず"},
      {"ちょこ", 0, "ちょこちゃんず"}, {"きょう", 0, "きょうちゃんず"},   {"Kenta", 0, "Kentちゃんず"},  // two bytes a character
      {"Ken", 0, "Kenちゃんず"},       {"Kent", 0, "Kentちゃんず"},      {"Aみちこ", 0, "Aみっちゃんず"},  // no half characters
      {"ABみちこ", 0, "ABみちゃんず"},
      {"みちこ", 1, "みちことなかまたち"}, {"みちこ", 2, "みちこボンバーズ"}, {"みちこ", 3, "みちこいっか"},
      {"みちこ", 4, "みちこぐみ"},     {"", 4, "ぐみ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    char name[TEAM_NAME_SIZE];
    MakeAutomaticTeamName(c.member, c.suffix, name, sizeof name);
    EXPECT_STREQ(name, c.name);
  }
}

class TeamNaming : public ::testing::Test {
 protected:
  static void Names(const std::vector<std::string>& names) {
    for (int t = 0; t < 4; ++t) std::strcpy(g_Game.tournament.teams[t].name, names[t].c_str());
    NameTeams(g_Game);
  }
  static std::string Name(int t) { return g_Game.tournament.teams[t].name; }
  qvtest::TournamentWorld world;
};

TEST_F(TeamNaming, EqualNamesGetLettersInTeamOrder) {
  Names({"Team", "team", "TEAM", "Team"});
  EXPECT_EQ(Name(0), "TeamＡ");
  EXPECT_EQ(Name(1), "teamＢ");
  EXPECT_EQ(Name(2), "TEAMＣ");
  EXPECT_EQ(Name(3), "TeamＤ");
  Names({"あか", "しろ", "あお", "しろ"});
  EXPECT_EQ(Name(0), "あか");
  EXPECT_EQ(Name(1), "しろＡ");
  EXPECT_EQ(Name(2), "あお");
  EXPECT_EQ(Name(3), "しろＢ");
}

TEST_F(TeamNaming, ALetterOnAFullNameTakesItsLastBytes) {
  const std::string ascii(63, 'x');
  std::string kana;
  for (int i = 0; i < 31; ++i) kana += "あ";  // 62 bytes
  Names({ascii, ascii, kana, kana});
  EXPECT_EQ(Name(0), std::string(61, 'x') + "Ａ");
  EXPECT_EQ(Name(1), std::string(61, 'x') + "Ｂ");
  EXPECT_EQ(Name(2), kana.substr(0, 60) + "Ａ") << "the cut keeps whole characters";
  EXPECT_EQ(Name(3), kana.substr(0, 60) + "Ｂ");
}

TEST_F(TeamNaming, TeamsWithoutANameAreNamedAfterTheirFirstMember) {
  for (TeamRecord& t : g_Game.tournament.teams) t.Init();
  g_Game.tournament.teams[0].members[0].roster = 0;  // みちこ
  g_Game.tournament.teams[1].members[0].roster = 0;
  g_Game.tournament.teams[2].members[0].roster = 2;  // ゆき
  g_Game.tournament.teams[3].members[0].roster = 0;
  std::strcpy(g_Game.tournament.teams[3].name, "ほし");
  SeedRandom(1);
  NameTeams(g_Game);
  for (int t = 0; t < 3; ++t) {
    const std::string base = t == 2 ? "ゆき" : "みち";
    EXPECT_EQ(Name(t).rfind(base, 0), 0u) << Name(t);
  }
  EXPECT_EQ(Name(3), "ほし");
}

}  // namespace

namespace {

class TeamEditPictures : public TeamEditScene {
 protected:
  qvtest::InGeneratedData here;
};

TEST_F(TeamEditPictures, ThePresetsAndCheerGirlSheetsComeWithTheSceneAndGoWithIt) {
  // The game's first slot is the menu canvas; slot 0 stands for "none" in the scene.
  if (g_Screen.GetPatternCount() == 0) g_Screen.CreatePat(-1, 8, 8, 0, 0);
  const int32_t patterns = g_Screen.GetPatternCount();
  Enter(1);
  EXPECT_GE(g_Game.presetTeams.count, 5) << "the generated zw_team.txt";
  EXPECT_GT(GetCheerGirlPicture(), 0);
  EXPECT_GT(g_Screen.GetPatternCount(), patterns);
  g_Battle.ReleaseBodyGraphicsAndTeams(g_Game);
  EXPECT_EQ(GetCheerGirlPicture(), 0);
  EXPECT_EQ(g_Game.presetTeams.count, 0);
  EXPECT_EQ(g_Screen.GetPatternCount(), patterns) << "everything the entry loaded is released";
}

}  // namespace
