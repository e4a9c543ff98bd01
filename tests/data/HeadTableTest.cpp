/*
 * Checks how many heads the sheet's height gives and which head and skin pairs get marked as used.
 * A table is sized first, from a picture file or directly from a height, and then
 * BuildHeadSkinTable marks it from the roster. The fixture loads three skins before each test and
 * frees the global tables afterwards, since all tests share them.
 */
#include "data/HeadTable.h"

#include <gtest/gtest.h>

#include <string>

#include "data/DataDir.h"
#include "data/Roster.h"
#include "data/SkinColor.h"
#include "data/SystemResources.h"
#include "platform/TextReader.h"

namespace {

class HeadTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedFaces_ = g_FaceCount;
    g_FaceCount = 10;
    const std::string skins = "#START\r\n0 0\r\n1 0\r\n2 0\r\n#END\r\n";
    TextReader r;
    ASSERT_EQ(r.OpenMemory(skins.data(), skins.size()), 1);
    ASSERT_EQ(LoadSkinColorsFrom(r), 1);
  }
  void TearDown() override {
    FreeHeadTables();
    FreeRoster();
    FreeSkinTables();
    FreeSkinColors();
    g_FaceCount = savedFaces_;
  }
  // Wraps the lines in the start and end marks. In each line the second number is the head and the
  // third the skin.
  static void LoadRosterText(const std::string& lines) {
    const std::string text = "#START\r\n" + lines + "#END\r\n";
    TextReader r;
    ASSERT_EQ(r.OpenMemory(text.data(), text.size()), 1);
    ASSERT_EQ(LoadRosterFrom(r), 1);
  }
  // Marks are 0 or 1, so the sum is their number; it reveals marks on pairs no test names.
  static int Marked() {
    int n = 0;
    for (int h = 0; h < g_HeadCount; ++h)
      for (int s = 0; s < g_SkinCount; ++s) n += g_HeadSkinUsed[h][s];
    return n;
  }
  int32_t savedFaces_ = 0;
};

TEST_F(HeadTableTest, HeadCountFromTheSheetHeight) {
  qvtest::DataDir dir;
  dir.Write("Graphic\\Head.bmp", qvtest::FlatBmp(240, 60));
  ASSERT_EQ(InitHeadTables(), 1);
  // A head is 8 rows high and a remainder is ignored: 60 / 8 gives 7.
  EXPECT_EQ(g_HeadCount, 7);
  for (int h = 0; h < 7; ++h)
    for (int s = 0; s < g_SkinCount; ++s) {
      EXPECT_EQ(g_HeadSkinUsed[h][s], 0);
      EXPECT_EQ(g_HeadSkinPat[h][s], 0);
    }

  dir.Write("Graphic\\Head.bmp", qvtest::FlatBmp(240, 7));
  EXPECT_EQ(InitHeadTables(), 0);  // not one whole head
  EXPECT_EQ(g_HeadCount, 7);       // the tables already made stay
  dir.Remove("Graphic\\Head.bmp");
  EXPECT_EQ(InitHeadTables(), 0);
  dir.Write("Graphic\\Head.bmp", std::string("BM not a picture"));
  EXPECT_EQ(InitHeadTables(), 0);
}

TEST_F(HeadTableTest, MarksEveryRosterPairAndTheFixedHead) {
  LoadRosterText("A 0 1 2 0 1 1 1 1 1 1 1 1 1 1 0 0 0\r\n"
                 "B 0 1 2 1 1 1 1 1 1 1 1 1 1 1 0 0 0\r\n"
                 "C 0 4 1 0 1 1 1 1 1 1 1 1 1 1 0 0 0\r\n");
  // Five heads, 0 to 4, so head 4 is the last that fits.
  ASSERT_EQ(InitHeadTablesForHeight(40), 1);
  g_HeadSkinUsed[0][0] = 1;  // cleared before marking
  BuildHeadSkinTable();
  EXPECT_EQ(g_HeadSkinUsed[1][2], 1);
  EXPECT_EQ(g_HeadSkinUsed[4][1], 1);
  EXPECT_EQ(g_HeadSkinUsed[3][0], 1);
  // Four sources but three marks: A and B share head 1 with skin 2, C adds one, and head 3 with
  // skin 0 is marked without any roster line.
  EXPECT_EQ(Marked(), 3);
}

TEST_F(HeadTableTest, HeadsBeyondTheSheetBecomeHeadZero) {
  LoadRosterText("A 0 9 1 0 1 1 1 1 1 1 1 1 1 1 0 0 0\r\n"
                 "B 0 2 2 0 1 1 1 1 1 1 1 1 1 1 0 0 0\r\n");
  ASSERT_EQ(InitHeadTablesForHeight(24), 1);  // heads 0 to 2 only
  BuildHeadSkinTable();
  // The roster entry itself is changed, not just the mark, so later users of head 9 get head 0
  // too.
  EXPECT_EQ(g_Roster[0].GetHead(), 0);
  EXPECT_EQ(g_HeadSkinUsed[0][1], 1);
  EXPECT_EQ(g_HeadSkinUsed[2][2], 1);
  // There is no head 3 to mark for skin 0.
  EXPECT_EQ(Marked(), 2);
}

}  // namespace
