/*
 * Feeds short texts to the skin colour and roster loaders and checks the globals they fill. Skins
 * must be loaded before the roster, whose entries name a skin set by its id, and BuildSkinTables
 * comes last because it ranks the sets that the roster uses. Colours are then followed from the
 * text line into a palette of quads and into a 16-bit colour table.
 */
#include "data/SkinColor.h"

#include <gtest/gtest.h>

#include <string>

#include "data/Roster.h"
#include "data/SystemResources.h"
#include "platform/ColorTable.h"
#include "platform/PixelFormat.h"
#include "platform/TextReader.h"

namespace {

// The loaders fill globals, so TearDown frees them after each test. It also runs when an ASSERT
// ends the test body early.
class SkinColorTest : public ::testing::Test {
 protected:
  void TearDown() override {
    FreeRoster();
    FreeSkinTables();
    FreeSkinColors();
  }
  static int32_t LoadSkins(const std::string& text) {
    TextReader r;
    // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns void.
    EXPECT_EQ(r.OpenMemory(text.data(), text.size()), 1);
    return LoadSkinColorsFrom(r);
  }
  static int32_t LoadRosterText(const std::string& text) {
    TextReader r;
    EXPECT_EQ(r.OpenMemory(text.data(), text.size()), 1);
    return LoadRosterFrom(r);
  }
};

TEST_F(SkinColorTest, LineGivesRedGreenBlueStoredAsBlueGreenRed) {
  // After the id 5 and the count 2, each entry is four numbers: index 10 with 255 0 0, then index
  // 11 with 0 0 255.
  ASSERT_EQ(LoadSkins("#START\r\n5 2 10 255 0 0 11 0 0 255\r\n#END\r\n"), 1);
  ASSERT_EQ(g_SkinCount, 1);
  const SkinColorSet& s = g_Skins[0];
  EXPECT_EQ(s.GetId(), 5);
  ASSERT_EQ(s.GetEntryCount(), 2);
  EXPECT_EQ(s.GetIndex(0), 10);
  EXPECT_EQ(s.GetColor(0).red, 255);
  EXPECT_EQ(s.GetColor(0).blue, 0);
  EXPECT_EQ(s.GetIndex(1), 11);
  EXPECT_EQ(s.GetColor(1).blue, 255);
  EXPECT_EQ(s.GetColor(1).red, 0);

  // CopyTo writes whole slots, the reserved byte included; the other slots stay.
  RgbQuad quads[256];
  // The braces fill blue, green, red and reserved in that order, so an untouched slot still has
  // red 3 and reserved 0xAA.
  for (RgbQuad& q : quads) q = RgbQuad{1, 2, 3, 0xAA};
  s.CopyTo(quads);
  EXPECT_EQ(quads[10].red, 255);
  EXPECT_EQ(quads[10].green, 0);
  EXPECT_EQ(quads[10].blue, 0);
  EXPECT_EQ(quads[10].reserved, 0);
  EXPECT_EQ(quads[11].blue, 255);
  EXPECT_EQ(quads[11].reserved, 0);
  EXPECT_EQ(quads[12].reserved, 0xAA);
  EXPECT_EQ(quads[9].red, 3);

  ColorTable table;
  ASSERT_EQ(table.Create(256), 1);
  s.ApplyTo(table);
  EXPECT_EQ(table.GetEntries()[10], RGB16(255, 0, 0));
  EXPECT_EQ(table.GetEntries()[11], RGB16(0, 0, 255));
  EXPECT_EQ(table.GetEntries()[12], 0);
}

TEST_F(SkinColorTest, ShortLinesEmptySetsAndLayout) {
  // The first set announces three entries but completes only index 20; index 21 has a red value
  // and nothing more, so the count kept is 1. The set after the end tag is not read, which leaves
  // four.
  ASSERT_EQ(LoadSkins("; before\r\n#start\r\n"
                      "1 3 20 1 2 3 21 4\r\n"  // ends inside its second entry
                      "2 0 99 99\r\n"          // no entries: the rest is ignored
                      "/ a comment line is no set\r\n"
                      "3 1 30 7 8 9 40 50 60 70\r\n"  // more than its count
                      "4\r\n"                         // only the id
                      "#END\r\n9 1 1 1 1 1\r\n"),
            1);
  ASSERT_EQ(g_SkinCount, 4);
  EXPECT_EQ(g_Skins[0].GetId(), 1);
  ASSERT_EQ(g_Skins[0].GetEntryCount(), 1);
  EXPECT_EQ(g_Skins[0].GetColor(0).blue, 3);
  EXPECT_EQ(g_Skins[1].GetId(), 2);
  EXPECT_EQ(g_Skins[1].GetEntryCount(), 0);
  EXPECT_EQ(g_Skins[2].GetId(), 3);
  ASSERT_EQ(g_Skins[2].GetEntryCount(), 1);
  EXPECT_EQ(g_Skins[2].GetIndex(0), 30);
  EXPECT_EQ(g_Skins[3].GetId(), 4);
  // An entry the line did not complete is not applied: index 0, the colour key, stays.
  RgbQuad quads[256] = {};
  quads[0] = RgbQuad{255, 0, 255, 0};
  g_Skins[0].CopyTo(quads);
  EXPECT_EQ(quads[0].blue, 255);
  EXPECT_EQ(quads[20].red, 1);
}

TEST_F(SkinColorTest, FilesThatFail) {
  EXPECT_EQ(LoadSkins("#START\r\n#END\r\n"), 0);                // no set
  EXPECT_EQ(LoadSkins("#START\r\n0 1 2 3 4 5\r\n"), 0);         // no end tag
  EXPECT_EQ(LoadSkins("0 1 2 3 4 5\r\n#END\r\n"), 0);           // no start tag
  EXPECT_EQ(LoadSkins("#START\r\n0 2 1 1 1 1 2 2\r\n#END"), 1);  // a short last entry, no final line end
  TextReader missing;
  EXPECT_EQ(missing.Open("Graphic\\NoSuchSkinColor.txt"), 0);
}

TEST_F(SkinColorTest, FindSkinIndexTakesTheIdAsU16) {
  // The sets take indexes 0 to 4 in file order. An id looked up is cut to 16 bits first, so 65541
  // becomes 5 and finds index 1, while the stored -1 stays distinct from 65535.
  ASSERT_EQ(LoadSkins("#START\r\n0 0\r\n5 0\r\n5 0\r\n-1 0\r\n65535 0\r\n#END\r\n"), 1);
  EXPECT_EQ(FindSkinIndex(0), 0);
  EXPECT_EQ(FindSkinIndex(5), 1);  // the first of two
  EXPECT_EQ(FindSkinIndex(65536 + 5), 1);
  EXPECT_EQ(FindSkinIndex(-1), 4);  // 65535, never the set stored as -1
  EXPECT_EQ(FindSkinIndex(6), -1);
}

TEST_F(SkinColorTest, DerivedTablesRankTheUsedSkins) {
  ASSERT_EQ(LoadSkins("#START\r\n0 0\r\n1 0\r\n2 0\r\n#END\r\n"), 1);
  const int32_t savedFaces = g_FaceCount;
  // The roster loader checks each face against this count, so the test sets its own and puts the
  // old one back at the end.
  g_FaceCount = 10;
  // Only skin 2 is named by the roster.
  ASSERT_EQ(LoadRosterText("#START\r\nA 0 0 2 1 1 1 1 1 1 1 1 1 1 1 0 0 0\r\n#END\r\n"), 1);
  ASSERT_EQ(BuildSkinTables(), 1);
  EXPECT_EQ(g_Skins[0].IsUsed(), 1);
  // Ranks count only the used sets, in set order: set 0 is marked by BuildSkinTables without any
  // entry naming it and gets 0, set 1 is unused and gets -1, set 2 gets 1.
  EXPECT_EQ(g_SelectableSkin[0], 0);
  EXPECT_EQ(g_SelectableSkin[1], -1);
  EXPECT_EQ(g_SelectableSkin[2], 1);

  // Per style: styles 0 and 2 use skins 1 and 2 in that order of skins; style 4 has no table.
  ASSERT_EQ(LoadRosterText("#START\r\n"
                           "A 0 0 2 0 1 1 1 1 1 1 1 1 1 1 0 0 0\r\n"
                           "B 0 0 1 0 1 1 1 1 1 1 1 1 1 1 0 0 0\r\n"
                           "C 0 0 2 2 1 1 1 1 1 1 1 1 1 1 0 0 0\r\n"
                           "D 0 0 0 4 1 1 1 1 1 1 1 1 1 1 0 0 0\r\n"
                           "#END\r\n"),
            1);
  ASSERT_EQ(BuildSkinTables(), 1);
  // The order of the entries does not matter: A names skin 2 before B names skin 1, yet skin 1
  // gets rank 0 in style 0. Each style counts from 0 again, so skin 2 is 1 in style 0 and 0 in
  // style 2.
  const int16_t style0[] = {-1, 0, 1}, style2[] = {-1, -1, 0}, none[] = {-1, -1, -1};
  for (int s = 0; s < 3; ++s) {
    EXPECT_EQ(g_StyleRosterSkin[0][s], style0[s]) << s;
    // The first roster had skin 2 in style 1, so this also shows that a rebuild leaves nothing of
    // the earlier tables.
    EXPECT_EQ(g_StyleRosterSkin[1][s], none[s]) << s;
    EXPECT_EQ(g_StyleRosterSkin[2][s], style2[s]) << s;
    EXPECT_EQ(g_StyleRosterSkin[3][s], none[s]) << s;
    for (const auto& t : g_StyleBodySkin) EXPECT_EQ(t[s], -1);
    EXPECT_EQ(g_BattleSkin[s], -1);
  }
  g_FaceCount = savedFaces;
}

}  // namespace
