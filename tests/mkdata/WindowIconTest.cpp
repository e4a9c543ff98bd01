// The window icon of the default data set: the first head's face, doubled.
#include <gtest/gtest.h>

#include <set>

#include "mkdata/SheetReader.h"

namespace {

using qvtest::ReadSheet;
using qvtest::Sheet;

// Pixel (x, y) of the front view of head 0: its four 8x8 quarters lie side by
// side at the start of the head sheet's first row.
uint8_t FrontHeadAt(const Sheet& heads, int x, int y) { return heads.CellAt((y / 8) * 2 + x / 8, x % 8, y % 8); }

TEST(WindowIcon, IsTheFirstFaceDoubledOnTheKeyColour) {
  const Sheet icon = ReadSheet("Icon.bmp");
  const Sheet heads = ReadSheet("Head.bmp");
  ASSERT_EQ(icon.width, 32);
  ASSERT_EQ(icon.height, 32);
  ASSERT_GT(heads.width, 0);
  EXPECT_EQ(icon.palette, heads.palette);
  // Entry 0, the see-through part, is the key colour magenta.
  EXPECT_EQ(icon.palette[0], 255);
  EXPECT_EQ(icon.palette[1], 0);
  EXPECT_EQ(icon.palette[2], 255);

  int drawn = 0;
  std::set<uint8_t> colours;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      ASSERT_EQ(icon.At(x, y), FrontHeadAt(heads, x / 2, y / 2)) << "at " << x << "," << y;
      if (icon.At(x, y) != 0) {
        ++drawn;
        colours.insert(icon.At(x, y));
      }
    }
  // A face, not a blot: most of the square, in skin, hair, eyes and outline.
  EXPECT_GT(drawn, 32 * 32 / 2);
  EXPECT_LT(drawn, 32 * 32);
  EXPECT_GE(colours.size(), 5u);
  EXPECT_EQ(icon.At(0, 0), 0);
  EXPECT_EQ(icon.At(31, 31), 0);
}

}  // namespace
