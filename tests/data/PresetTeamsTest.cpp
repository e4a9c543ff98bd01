// The preset teams of "zw_team.txt": the fields of a team line, names the
// tables lack, colours out of range, long names, short and overlong lines,
// and files that hold no team or end early.
#include "data/PresetTeams.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/TextReader.h"
#include "support/TestHost.h"
#include "support/TournamentFixture.h"

namespace {

class PresetTeams : public ::testing::Test {
 protected:
  int32_t Read(const std::string& text) {
    TextReader reader;
    reader.OpenMemory(text.data(), text.size());
    return ReadPresetTeams(reader, table);
  }
  const TeamRecord& Row(int32_t r) const { return table.rows[r]; }
  qvtest::TournamentWorld world{30, 4, 8};
  PresetTeamTable table;
};

TEST_F(PresetTeams, ALineGivesColourGirlNameAndMembersWithTheirOwnStyles) {
  ASSERT_EQ(Read("/ teams\r\n"
                 "3 ミカ まちがい\r\n"  // before the start: not a team
                 "#START\r\n"
                 "3 ユイ みんなのチーム みちこ きょうこ ゆき ちょこ kenta c7\r\n"
                 "#END\r\n"
                 "4 ミカ あと\r\n"),
            1);
  const TeamRecord& t = Row(0);
  EXPECT_EQ(t.colour, 2);
  EXPECT_EQ(t.cheerGirl, 1);
  EXPECT_STREQ(t.name, "みんなのチーム");
  const int32_t members[6] = {0, 1, 2, 3, 4, 7};  // names without regard to case
  for (int m = 0; m < 6; ++m) {
    EXPECT_EQ(t.members[m].roster, members[m]) << m;
    EXPECT_EQ(t.members[m].style, members[m] % 5) << m;
    EXPECT_EQ(t.members[m].owner, &t);
  }
  EXPECT_EQ(table.used[0], 0);
}

TEST_F(PresetTeams, FieldsTheTablesCannotHoldBecomeNone) {
  struct Case {
    const char* line;
    int16_t colour, girl;
    int32_t member0;
    uint8_t style0;
  };
  const Case cases[] = {
      {"8 サキ a みちこ", 7, 3, 0, 0},         // the last palette file
      {"9 サキ a みちこ", -1, 3, 0, 0},        // one past it
      {"0 サキ a みちこ", -1, 3, 0, 0},        // none
      {"-3 サキ a みちこ", -1, 3, 0, 0},
      {"-2147483648 サキ a みちこ", -1, 3, 0, 0},
      {"99999999999 サキ a みちこ", -1, 3, 0, 0},
      {"1 だれ a みちこ", 0, -1, 0, 0},        // a girl nobody has
      {"1 ミカ a だれか", 0, 0, -1, 255},      // a character the roster lacks
      {"1 ミカ a", 0, 0, -1, 0},               // a short line keeps the empty slots
      {"1", 0, -1, -1, 0},
      {",,,ゆき", -1, -1, 2, 2},               // empty tokens are fields too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_EQ(Read(std::string("#START\r\n") + c.line + "\r\n#END\r\n"), 1);
    EXPECT_EQ(Row(0).colour, c.colour);
    EXPECT_EQ(Row(0).cheerGirl, c.girl);
    EXPECT_EQ(Row(0).members[0].roster, c.member0);
    EXPECT_EQ(Row(0).members[0].style, c.style0);
    for (int m = 1; m < 6; ++m) EXPECT_EQ(Row(0).members[m].roster, -1);
  }
}

TEST_F(PresetTeams, LongNamesAreCutWithoutSplittingACharacter) {
  const std::string ascii(100, 'x');
  std::string kana;
  for (int i = 0; i < 40; ++i) kana += "あ";  // 80 bytes
  ASSERT_EQ(Read("#START\r\n1 ミカ " + ascii + " みちこ\r\n1 ミカ " + kana + " ゆき\r\n#END\r\n"), 2);
  EXPECT_EQ(std::strlen(Row(0).name), 63u);
  EXPECT_EQ(std::string(Row(0).name), ascii.substr(0, 63));
  EXPECT_EQ(Row(0).members[0].roster, 0) << "the fields after a long one stay in step";
  EXPECT_EQ(std::strlen(Row(1).name), 62u);
  EXPECT_EQ(std::string(Row(1).name), kana.substr(0, 62));
  EXPECT_EQ(Row(1).members[0].roster, 2);
}

TEST_F(PresetTeams, TokensAfterTheSixthMemberAreSkippedWithTheirLine) {
  ASSERT_EQ(Read("#START\r\n"
                 "1 ミカ a c10 c11 c12 c13 c14 c15 みちこ きょうこ\r\n"
                 "\r\n"
                 "/ a comment line holds no team\r\n"
                 "2 ユイ b ゆき / a comment after the fields\r\n"
                 "#END\r\n"),
            2);
  EXPECT_EQ(Row(0).members[5].roster, 15);
  EXPECT_EQ(Row(1).colour, 1);
  EXPECT_STREQ(Row(1).name, "b");
  EXPECT_EQ(Row(1).members[0].roster, 2);
  EXPECT_EQ(Row(1).members[1].roster, -1);
}

TEST_F(PresetTeams, FilesWithoutTeamsGiveAnEmptyTable) {
  const char* const texts[] = {
      "", "#START\r\n#END\r\n", "#START", "#START\r\n", "1 ミカ a\r\n#END\r\n", "#END\r\n#START\r\n#END\r\n",
      "\r\n\r\n/ nothing\r\n",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    table.count = 5;
    EXPECT_EQ(Read(text), 0);
    EXPECT_EQ(table.count, 0);
    EXPECT_EQ(table.rows, nullptr);
  }
  // Without the file the table is empty too.
  qvtest::TempDir dir;
  const auto old = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  table.count = 3;
  EXPECT_EQ(LoadPresetTeams(table), 0);
  EXPECT_EQ(table.count, 0);
  std::filesystem::current_path(old);
}

TEST_F(PresetTeams, AFileThatEndsEarlyKeepsTheLinesItHas) {
  ASSERT_EQ(Read("#START\r\n1 ミカ a みちこ\r\n2 ユイ b きょう"), 2);  // no "#END", cut in a name
  EXPECT_STREQ(Row(0).name, "a");
  EXPECT_EQ(Row(1).members[0].roster, -1);
  EXPECT_STREQ(Row(1).name, "b");
  // Bytes that are no text at all read as tokens and never past the data.
  std::string junk = "#START\r\n";
  for (int i = 0; i < 600; ++i) junk += static_cast<char>((i * 37) & 0xFF);
  Read(junk);
  EXPECT_LE(table.count, MAX_PRESET_TEAMS);
}

TEST_F(PresetTeams, AHugeFileIsReadUpToTheRowLimit) {
  std::string text = "#START\r\n";
  for (int i = 0; i < MAX_PRESET_TEAMS + 10; ++i) text += "1 ミカ t" + std::to_string(i) + "\r\n";
  ASSERT_EQ(Read(text), MAX_PRESET_TEAMS);
  EXPECT_STREQ(Row(MAX_PRESET_TEAMS - 1).name, ("t" + std::to_string(MAX_PRESET_TEAMS - 1)).c_str());
}

}  // namespace
