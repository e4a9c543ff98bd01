// The glyph sheets of the default data set, read back as the files they are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/KanaTable.h"
#include "mkdata/SheetReader.h"

namespace {

using qvtest::Sheet;

Sheet Read(const char* file) { return qvtest::ReadSheet(file); }

int InkIn(const Sheet& s, int cellX, int cellY) {
  int n = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) n += s.At(cellX * 8 + x, cellY * 8 + y) != 0;
  return n;
}

TEST(GlyphSheets, KanaSheetHasAGlyphInEveryCellOfTheTable) {
  const Sheet s = Read("Font00.bmp");
  ASSERT_EQ(s.width, 128);
  ASSERT_EQ(s.height, 128);
  EXPECT_EQ(InkIn(s, 0, 0), 0) << "the full-width space";
  for (int cell = 1; cell < KANA_CELL_COUNT; ++cell) EXPECT_GT(InkIn(s, cell % 16, cell / 16), 0) << "cell " << cell;
  for (int cell = KANA_CELL_COUNT; cell < 256; ++cell) EXPECT_EQ(InkIn(s, cell % 16, cell / 16), 0) << cell;
}

TEST(GlyphSheets, BothKanaOfTheSameCodeLookAlike) {
  const Sheet s = Read("Font00.bmp");
  ASSERT_EQ(s.width, 128);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(s.At(58 % 16 * 8 + x, 58 / 16 * 8 + y), s.At(117 % 16 * 8 + x, 117 / 16 * 8 + y));
}

// The marks are drawn in the cell above their kana: they must touch the
// bottom of their cell and keep to its right half.
TEST(GlyphSheets, VoicingMarksSitAtTheBottomRightOfTheirCells) {
  const Sheet s = Read("Font00.bmp");
  ASSERT_EQ(s.width, 128);
  for (int cell : {KANA_VOICING_MARK_CELL, KANA_SEMI_VOICING_MARK_CELL}) {
    const int cx = cell % 16 * 8, cy = cell / 16 * 8;
    int bottom = -1, left = 8;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        if (s.At(cx + x, cy + y)) {
          bottom = std::max(bottom, y);
          left = std::min(left, x);
        }
    EXPECT_EQ(bottom, 7) << cell;
    EXPECT_GE(left, 3) << cell;
  }
}

TEST(GlyphSheets, AsciiSheetHoldsCodes32To127) {
  const Sheet s = Read("Font01.bmp");
  ASSERT_EQ(s.width, 256);
  ASSERT_EQ(s.height, 24);
  EXPECT_EQ(InkIn(s, 0, 0), 0) << "blank";
  for (int c = 33; c < 127; ++c) EXPECT_GT(InkIn(s, (c - 32) % 32, (c - 32) / 32), 0) << c;
}

TEST(GlyphSheets, IndexZeroIsTheOnlyBackground) {
  for (const char* file : {"Font00.bmp", "Font01.bmp"}) {
    const Sheet s = Read(file);
    ASSERT_FALSE(s.indices.empty()) << file;
    for (uint8_t i : s.indices) ASSERT_LE(i, 1) << file;
    // The ink must differ from the transparent colour, or keyed draws lose it.
    EXPECT_NE(std::vector<uint8_t>(s.palette.begin(), s.palette.begin() + 3),
              std::vector<uint8_t>(s.palette.begin() + 4, s.palette.begin() + 7));
  }
}

}  // namespace
