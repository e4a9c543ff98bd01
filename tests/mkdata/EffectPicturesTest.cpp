// The generated damage digits, effect sheet and floor items: every cell the
// game cuts holds a picture, and no two pictures a player must tell apart
// are the same.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "mkdata/SheetReader.h"

namespace {

struct CellRect {
  int x, y, w, h;
};

std::vector<uint8_t> Cell(const qvtest::Sheet& s, const CellRect& r) {
  std::vector<uint8_t> out;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) out.push_back(s.At(x, y));
  return out;
}

int Drawn(const std::vector<uint8_t>& cell) {
  int n = 0;
  for (uint8_t v : cell) n += v != 0;
  return n;
}

// Checks that each cell has at least `minPixels` drawn and that all differ.
void ExpectDistinctPictures(const qvtest::Sheet& s, const std::vector<CellRect>& cells, int minPixels) {
  std::set<std::vector<uint8_t>> seen;
  for (size_t i = 0; i < cells.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "cell " << i);
    const std::vector<uint8_t> c = Cell(s, cells[i]);
    EXPECT_GE(Drawn(c), minPixels);
    EXPECT_TRUE(seen.insert(c).second) << "the same as an earlier cell";
  }
}

TEST(EffectPictures, TenDistinctDigits) {
  const qvtest::Sheet s = qvtest::ReadSheet("DamageFont.bmp");
  ASSERT_EQ(s.width, 80);
  std::vector<CellRect> cells;
  for (int d = 0; d < 10; ++d) cells.push_back({d * 8, 0, 8, 8});
  ExpectDistinctPictures(s, cells, 10);
}

TEST(EffectPictures, EveryEffectPieceAndBannerWordIsDrawn) {
  const qvtest::Sheet s = qvtest::ReadSheet("Effect01.bmp");
  ASSERT_EQ(s.width, 416);
  ASSERT_EQ(s.height, 56);
  std::vector<CellRect> cells;
  for (int i = 0; i < 8; ++i) cells.push_back({i * 8, 0, 8, 8});
  for (int i = 0; i < 2; ++i) cells.push_back({i * 16, 16, 16, 16});
  for (int i = 0; i < 3; ++i) cells.push_back({i * 8, 32, 8, 8});
  for (int i = 0; i < 2; ++i) cells.push_back({i * 8, 40, 8, 8});
  for (int i = 0; i < 13; ++i) cells.push_back({i * 32, 48, 32, 8});
  ExpectDistinctPictures(s, cells, 3);
}

TEST(EffectPictures, TwentyTwoDistinctFloorItems) {
  const qvtest::Sheet s = qvtest::ReadSheet("Item.bmp");
  ASSERT_GE(s.width * s.height, 22 * 256);
  std::vector<CellRect> cells;
  const int perRow = s.width / 16;
  for (int k = 0; k < 22; ++k) cells.push_back({k % perRow * 16, k / perRow * 16, 16, 16});
  ExpectDistinctPictures(s, cells, 30);
}

}  // namespace
