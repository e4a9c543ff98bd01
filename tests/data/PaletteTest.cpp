/*
 * Checks how numbered palette files become colour tables and how pictures are recoloured from them
 * and from skins. The tests write small palette and bitmap files into a scratch data directory,
 * call the loaders, and compare table entries or surface pixels with colours worked out from the
 * same seed. Pictures take slots in the global screen, and skins and colour tables are global too,
 * so the fixture gives them back after each test.
 */
#include "data/Palette.h"

#include <gtest/gtest.h>

#include <string>

#include "support/TestHost.h"
#include "data/DataDir.h"
#include "data/SkinColor.h"
#include "platform/ColorTable.h"
#include "platform/PixelFormat.h"
#include "platform/Screen.h"
#include "platform/TextReader.h"

namespace {

// The colour a palette file made with this seed holds at entry i: red falls, blue rises, and green
// is the seed and so tells which file a colour came from. With seed 20, entry 7 is 248, 20, 7.
uint16_t PaletteColour(uint8_t seed, int i) {
  return RGB16(static_cast<uint8_t>(255 - i), seed, static_cast<uint8_t>(i));
}

class PaletteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::HeadlessScreen();
    // The slot the test's first picture will get. TearDown releases from here, so patterns loaded
    // earlier stay.
    firstSlot_ = g_Screen.GetPatternCount();
  }
  void TearDown() override {
    g_Screen.ReleasePat(firstSlot_);
    FreeSkinTables();
    FreeSkinColors();
  }
  // The function returns nothing because ASSERT_EQ leaves by a plain return. A failure therefore
  // ends only this helper, not the test that called it.
  static void LoadSkins(const std::string& text) {
    TextReader r;
    ASSERT_EQ(r.OpenMemory(text.data(), text.size()), 1);
    ASSERT_EQ(LoadSkinColorsFrom(r), 1);
  }
  qvtest::DataDir dir_;
  int32_t firstSlot_ = 0;
};

TEST_F(PaletteTest, CountStopsAtTheFirstGap) {
  for (int n = 1; n <= 10; ++n) dir_.Write(qvtest::PalettePath(n), qvtest::PaletteFile(static_cast<uint8_t>(n)));
  dir_.Write(qvtest::PalettePath(12), qvtest::PaletteFile(12));
  EXPECT_EQ(CountPaletteFiles(), 10);
  EXPECT_EQ(g_PaletteFileCount, 10);
  // A palette is 256 * 3 = 768 bytes. A shorter file counts as missing, so file 12 stays out of
  // reach until file 11 is whole.
  dir_.Write(qvtest::PalettePath(11), std::string(767, '\0'));  // one byte short of a palette
  EXPECT_EQ(CountPaletteFiles(), 10);
  dir_.Write(qvtest::PalettePath(11), qvtest::PaletteFile(11));
  EXPECT_EQ(CountPaletteFiles(), 12);
  dir_.Remove(qvtest::PalettePath(1));
  EXPECT_EQ(CountPaletteFiles(), 0);
}

TEST_F(PaletteTest, FileNumbering) {
  dir_.Write(qvtest::PalettePath(1), qvtest::PaletteFile(10));
  dir_.Write(qvtest::PalettePath(2), qvtest::PaletteFile(20));
  RgbQuad quads[256];
  // These values are in no test palette, so any byte the reader leaves alone can be told apart.
  for (RgbQuad& q : quads) q = RgbQuad{9, 9, 9, 0x5A};
  ASSERT_EQ(ReadPaletteNumber(2, quads), 1);  // number n is file n
  EXPECT_EQ(quads[7].blue, 7);
  EXPECT_EQ(quads[7].green, 20);
  EXPECT_EQ(quads[7].red, 248);
  EXPECT_EQ(quads[7].reserved, 0x5A);  // the fourth byte is kept
  EXPECT_EQ(ReadPaletteNumber(3, quads), 0);
  // A failed read leaves the colours of the last good one in place.
  EXPECT_EQ(quads[7].green, 20);

  ColorTable table;
  LoadColorTableFile(1, table);  // table n is file n + 1
  ASSERT_EQ(table.GetCount(), 256);
  EXPECT_EQ(table.GetEntries()[7], PaletteColour(20, 7));
  LoadColorTableFile(0, table);
  EXPECT_EQ(table.GetEntries()[7], PaletteColour(10, 7));
  // The table still holds the colours of file 1 here. A missing file has to replace them with
  // black, not leave them.
  LoadColorTableFile(5, table);  // missing: black
  ASSERT_EQ(table.GetCount(), 256);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(table.GetEntries()[i], 0);
}

TEST_F(PaletteTest, CharSelBodyFillsBothColourTableSets) {
  // File 5 is left out, which is table 4. The seeds are 8 apart so that the greens still differ
  // after being packed into 16 bits.
  for (int n = 1; n <= 8; ++n)
    if (n != 5) dir_.Write(qvtest::PalettePath(n), qvtest::PaletteFile(static_cast<uint8_t>(40 + 8 * n)));
  EXPECT_EQ(LoadCharSelBody(), 0);  // no picture yet
  dir_.Write("Graphic\\CharSelBody.bmp", qvtest::FlatBmp(120, 24, 3));
  ASSERT_EQ(LoadCharSelBody(), 1);
  // The failed load above took no slot, so this picture gets the first one.
  EXPECT_EQ(g_CharSelBodyPat, firstSlot_);
  Pattern* body = g_Screen.GetPattern(g_CharSelBodyPat);
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->IsSoftware());
  EXPECT_EQ(body->GetColorTable(), &g_PlayerColorTables[0]);
  EXPECT_EQ(body->GetWidth(), 120);
  EXPECT_EQ(body->GetHeight(), 24);
  for (int t = 0; t < 8; ++t) {
    ASSERT_EQ(g_PanelColorTables[t].GetCount(), 256);
    ASSERT_EQ(g_PlayerColorTables[t].GetCount(), 256);
    const uint16_t expected = t == 4 ? 0 : PaletteColour(static_cast<uint8_t>(40 + 8 * (t + 1)), 33);
    EXPECT_EQ(g_PanelColorTables[t].GetEntries()[33], expected) << t;
    EXPECT_EQ(g_PlayerColorTables[t].GetEntries()[33], expected) << t;
  }
}

TEST_F(PaletteTest, RecolouredPicturesTakePaletteAndSkin) {
  RgbQuad own[BMP_PALETTE_SIZE] = {};
  // RgbQuad is ordered blue, green, red, so the third value makes this entry red.
  own[3] = RgbQuad{0, 0, 200, 0};  // red in the picture's own palette
  own[4] = RgbQuad{0, 200, 0, 0};
  std::vector<uint8_t> pixels(16 * 8, 3);
  for (int x = 8; x < 16; ++x)
    for (int y = 0; y < 8; ++y) pixels[y * 16 + x] = 4;
  dir_.Write("Graphic\\CharSelBody.bmp", EncodeBmp8(16, 8, own, pixels.data()));
  dir_.Write(qvtest::PalettePath(2), qvtest::PaletteFile(99));
  // Skins are indexed by the order of their lines, not by the number in front: skin 1 is the line
  // that starts with 7. The last skin changes no colour.
  LoadSkins("#START\r\n0 1 3 100 120 140\r\n7 1 3 10 20 30\r\n8 0\r\n#END\r\n");
  g_Skins[2].SetUsed(1);  // skins 0 and 2 used, skin 1 not

  const int32_t slot = LoadPatternWithPalette("Graphic\\CharSelBody.bmp", 1, 1);
  ASSERT_EQ(slot, firstSlot_);
  const Surface* s = g_Screen.GetPattern(slot)->GetSurface();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->At(0, 0), RGB16(10, 20, 30));          // the skin over palette file 2
  // Entry 4 is not in the skin, so it shows the palette file's colour beneath.
  EXPECT_EQ(s->At(12, 4), PaletteColour(99, 4));      // palette file 2
  const int32_t own1 = LoadPatternWithPalette("Graphic\\CharSelBody.bmp", 7, -1);  // no file 08
  EXPECT_EQ(g_Screen.GetPattern(own1)->GetSurface()->At(12, 4), RGB16(0, 200, 0));
  EXPECT_EQ(LoadPatternWithPalette("Graphic\\Missing.bmp", 1, 1), -1);

  g_Skins[0].SetUsed(1);
  ASSERT_EQ(LoadCharSelBodies(1), 1);
  const int32_t first = g_CharSelBodyPat;
  // The load of the missing picture in between used up no slot.
  EXPECT_EQ(first, own1 + 1);
  EXPECT_EQ(g_Screen.GetPatternCount(), first + 2);  // skins 0 and 2
  EXPECT_EQ(g_Screen.GetPattern(first)->GetSurface()->At(0, 0), RGB16(100, 120, 140));
  // Skin 1 is not used and gets no picture, so the second slot belongs to skin 2, which shows the
  // palette file's entry 3 unchanged.
  EXPECT_EQ(g_Screen.GetPattern(first + 1)->GetSurface()->At(0, 0), PaletteColour(99, 3));
}

// The skin is laid over the palette file's colours only: without the file the
// picture keeps its own palette whole.
TEST_F(PaletteTest, WithoutItsPaletteFileThePictureKeepsItsOwnColours) {
  RgbQuad own[BMP_PALETTE_SIZE] = {};
  own[3] = RgbQuad{0, 0, 200, 0};
  const std::vector<uint8_t> pixels(8 * 8, 3);
  dir_.Write("Graphic\\CharSelBody.bmp", EncodeBmp8(8, 8, own, pixels.data()));
  LoadSkins("#START\r\n0 1 3 100 120 140\r\n7 1 3 10 20 30\r\n#END\r\n");
  g_Skins[0].SetUsed(1);
  g_Skins[1].SetUsed(1);

  for (int32_t palette : {-1, 4}) {  // none asked for; file 05 missing
    const int32_t slot = LoadPatternWithPalette("Graphic\\CharSelBody.bmp", palette, 1);
    ASSERT_GE(slot, 0) << palette;
    // Skin 1 would turn entry 3 into 10, 20, 30, so the picture's own red shows that the skin was
    // left out too.
    EXPECT_EQ(g_Screen.GetPattern(slot)->GetSurface()->At(0, 0), RGB16(200, 0, 0)) << palette;
  }
  ASSERT_EQ(LoadCharSelBodies(4), 1);
  EXPECT_EQ(g_Screen.GetPattern(g_CharSelBodyPat)->GetSurface()->At(0, 0), RGB16(200, 0, 0));
  EXPECT_EQ(g_Screen.GetPattern(g_CharSelBodyPat + 1)->GetSurface()->At(0, 0), RGB16(200, 0, 0));
}

}  // namespace
