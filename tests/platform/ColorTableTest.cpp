/*
 * Checks how 8-bit colour channels become 16-bit pixels, in a table's entries and in single
 * colours matched for a surface. The fixture sets the global 5-6-5 masks before each test, and the
 * expected values are written in that layout. The table tests also pin the count through creation,
 * copying and freeing.
 */
#include <gtest/gtest.h>

#include "platform/ColorTable.h"
#include "platform/PixelFormat.h"
#include "platform/Screen.h"

namespace {
struct ColorTables : ::testing::Test {
  void SetUp() override { g_PixelFormat.SetMasks(0xF800, 0x07E0, 0x001F); }
};
}  // namespace

TEST_F(ColorTables, SetColorTruncatesEachChannel) {
  ColorTable t;
  ASSERT_EQ(t.Create(256), 1);
  t.SetColor(0, 255, 255, 255);
  t.SetColor(1, 8, 4, 8);
  // The smallest values that survive: 8 >> 3, 4 >> 2 and 8 >> 3 each leave 1, giving 0x0800 +
  // 0x0020 + 0x0001 = 0x0821.
  t.SetColor(2, 7, 3, 7);
  t.SetColor(3, 255, 0, 0);
  t.SetColor(4, 0, 0, 255);
  EXPECT_EQ(t.GetEntries()[0], 0xFFFF);
  EXPECT_EQ(t.GetEntries()[1], 0x0821);
  EXPECT_EQ(t.GetEntries()[2], 0x0000);
  EXPECT_EQ(t.GetEntries()[3], 0xF800);
  EXPECT_EQ(t.GetEntries()[4], 0x001F);
  // The index is taken as u8: 257 is entry 1.
  t.SetColor(257, 0, 255, 0);
  EXPECT_EQ(t.GetEntries()[1], 0x07E0);
}

TEST_F(ColorTables, SetColorBeyondTheCountIsIgnored) {
  ColorTable t;
  ASSERT_EQ(t.Create(4), 1);
  // Index 4 is the first past the end; entry 0 staying 0 shows it does not wrap round.
  t.SetColor(4, 255, 255, 255);
  t.SetColor(3, 255, 255, 255);
  EXPECT_EQ(t.GetCount(), 4);
  EXPECT_EQ(t.GetEntries()[3], 0xFFFF);
  EXPECT_EQ(t.GetEntries()[0], 0);
}

TEST_F(ColorTables, CreateFromRGBQuadReadsBlueGreenRed) {
  // The fourth byte, 7 here, must not reach the pixel.
  RgbQuad quads[3] = {{255, 0, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 7}};
  ColorTable t;
  ASSERT_EQ(t.CreateFromRGBQuad(quads, 3), 1);
  EXPECT_EQ(t.GetCount(), 3);
  EXPECT_EQ(t.GetEntries()[0], 0x001F);
  EXPECT_EQ(t.GetEntries()[1], 0x07E0);
  EXPECT_EQ(t.GetEntries()[2], 0xF800);
}

TEST_F(ColorTables, CopyFromTakesTheOtherCount) {
  ColorTable small, big;
  ASSERT_EQ(small.Create(16), 1);
  small.SetColor(15, 255, 255, 255);
  ASSERT_EQ(big.Create(256), 1);
  big.CopyFrom(&small);
  EXPECT_EQ(big.GetCount(), 16);
  EXPECT_EQ(big.GetEntries()[15], 0xFFFF);
  // A null source leaves the table as it was.
  big.CopyFrom(nullptr);
  EXPECT_EQ(big.GetCount(), 16);
  big.Free();
  EXPECT_EQ(big.GetCount(), 0);
  EXPECT_EQ(big.GetEntries(), nullptr);
}

// Keys are matched as 16-bit values, so every route from a COLORREF or a
// palette entry to a pixel must be the same conversion.
TEST_F(ColorTables, MatchColorIsRGB16) {
  Surface s(2, 1);
  for (uint32_t c : {0x00FF00FFu, 0x00000000u, 0x00FFFFFFu, 0x00070307u, 0x00123456u})
    EXPECT_EQ(MatchColor(&s, c), RGB16(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF)) << std::hex << c;
  s.At(0, 0) = 0x1234;
  // CLR_INVALID asks for the pixel at (0, 0) instead of a conversion.
  EXPECT_EQ(MatchColor(&s, CLR_INVALID), 0x1234u);
  EXPECT_EQ(MatchColor(nullptr, 0), CLR_INVALID);
}
