// The generated tournament files: the preset teams read against the
// generated roster and cheer girls, and the cheer girls' pictures laid out
// as the team edit cuts them.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "data/CheerGirl.h"
#include "data/Palette.h"
#include "data/PresetTeams.h"
#include "data/Roster.h"
#include "platform/BitMap.h"
#include "platform/Screen.h"
#include "support/TestHost.h"

namespace {

// Rows 0 to 3 are held to the strictest rules: a girl, a colour, a name and members that no other
// of these rows has. The odd cases are only looked for somewhere in the whole table.
TEST(DefaultTournamentData, ThePresetTeamsOfferFourFreeTeamsAndTheOddCases) {
  qvtest::InGeneratedData here;
  ASSERT_EQ(LoadRoster(), 1);
  ASSERT_EQ(LoadCheerGirls(), 1);
  ASSERT_GE(g_CheerGirlCount, 4) << "four teams, four different girls";
  ASSERT_GE(CountPaletteFiles(), 4) << "and four colours";
  PresetTeamTable table;
  // Five is the least that can pass: the first four rows must each have a girl and a colour, so a
  // row lacking either has to be row 4 or later.
  ASSERT_GE(LoadPresetTeams(table), 5);
  std::set<int32_t> members;
  for (int32_t r = 0; r < 4; ++r) {
    const TeamRecord& row = table.rows[r];
    EXPECT_GE(row.cheerGirl, 0) << r;
    EXPECT_GE(row.colour, 0) << r;
    EXPECT_NE(row.name[0], 0) << r;
    for (const TeamMember& m : row.members) {
      ASSERT_GE(m.roster, 0) << "row " << r;
      // One set spans all four rows, and insert().second is false for an index already in it, so a
      // member repeated within a single row fails as well.
      EXPECT_TRUE(members.insert(m.roster).second) << "the first four rows share no member";
      EXPECT_TRUE(m.roster < 16 || m.roster > 21) << "no special character in a preset: " << m.roster;
    }
  }
  // Each flag stays set once a row has raised it, so one row may supply several odd cases and
  // their order is free.
  bool noGirl = false, noColour = false, unknownMember = false;
  for (int32_t r = 0; r < table.count; ++r) {
    noGirl = noGirl || table.rows[r].cheerGirl < 0;
    noColour = noColour || table.rows[r].colour < 0;
    for (const TeamMember& m : table.rows[r].members) unknownMember = unknownMember || m.style == NO_STYLE;
  }
  EXPECT_TRUE(noGirl);
  EXPECT_TRUE(noColour);
  EXPECT_TRUE(unknownMember);
  FreeCheerGirls();
}

// The face sheet is read as cells of 32 x 16, one row of cells per girl. A girl with face row 3
// needs a sheet at least 64 high.
TEST(DefaultTournamentData, TheCheerGirlPicturesHoldAFaceRowPerGirlAndTheSelectParts) {
  qvtest::InGeneratedData here;
  ASSERT_EQ(LoadCheerGirls(), 1);
  BitMap faces, select;
  ASSERT_EQ(faces.LoadBmp("Graphic\\CheerGirl_Face.bmp"), 1);
  ASSERT_EQ(select.LoadBmp("Graphic\\CheerGirl_Select.bmp"), 1);
  for (int32_t g = 0; g < g_CheerGirlCount; ++g)
    EXPECT_LE(16 * (g_CheerGirls[g].GetFaceRow() + 1), faces.GetHeight()) << "girl " << g;
  EXPECT_GE(faces.GetWidth(), 32);
  EXPECT_GE(select.GetWidth(), 80) << "the frame, the marks and four teams' parts";
  EXPECT_GE(select.GetHeight(), 48);
  // Each face cell has something in it besides the key colour.
  for (int32_t g = 0; g < g_CheerGirlCount; ++g) {
    // The cell is cut as one byte per pixel, 512 in all, and index 0 is the key colour. More than
    // 100 other pixels are asked for, so a few stray dots do not pass as a face.
    int drawn = 0;
    uint8_t cell[32 * 16];
    ASSERT_EQ(faces.CutBit(cell, 0, 16 * g_CheerGirls[g].GetFaceRow(), 32, 16), 1);
    for (uint8_t index : cell) drawn += index != 0;
    EXPECT_GT(drawn, 100) << "girl " << g;
  }
  FreeCheerGirls();
}

}  // namespace
