// The grid blitter against the general path, one clipped DrawCell8 per cell:
// the same pixels for every kind of sheet, at every edge of the clip, in both
// facings, flipped, cut, half off and wholly off the screen, and into a
// pattern.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "ScreenTestSupport.h"
#include "platform/BitMap.h"
#include "platform/ColorTable.h"

namespace {

constexpr uint16_t KEY = 0xF81F;
// 3 cells to a row; the third row of cells is 4 pixels short, so cell 6
// reaches past the sheet and the general rule draws only what of it lies on
// the sheet.
constexpr int SHEET_W = 24, SHEET_H = 20;
constexpr int COLUMNS = 3, ROWS = 4;
// Every cell of the sheet once, the cut-short one (7) in the bottom row where
// a cut leaves only its rows on the sheet, empty places, and values past the
// sheet's cells.
constexpr uint16_t CELLS[COLUMNS * ROWS] = {1, 0, 2, 3, 4, 5, 6, 8, 0xFFFF, 7, 2, 0};

// Pixel (x, y) of the sheet, distinct everywhere, the key at scattered places.
bool KeyAt(int x, int y) { return (x * 7 + y * 3) % 5 == 0; }
uint16_t SheetPixel(int x, int y) { return KeyAt(x, y) ? KEY : static_cast<uint16_t>(0x0840 + y * SHEET_W + x); }
uint8_t SheetIndex(int x, int y) { return KeyAt(x, y) ? 0 : static_cast<uint8_t>(1 + (y * SHEET_W + x) % 255); }

enum class Sheet { Keyed, Plain, Soft, SoftTeamTable, SoftShortTable };
const char* Name(Sheet s) {
  switch (s) {
    case Sheet::Keyed: return "keyed";
    case Sheet::Plain: return "unkeyed";
    case Sheet::Soft: return "8-bit";
    case Sheet::SoftTeamTable: return "8-bit through the draw's table";
    case Sheet::SoftShortTable: return "8-bit through a short table";
  }
  return "";
}

class CellGridDraw : public qvtest::ScreenTest {
 protected:
  void SetUp() override {
    qvtest::ScreenTest::SetUp();
    std::vector<uint16_t> px(SHEET_W * SHEET_H);
    std::vector<uint8_t> indices(SHEET_W * SHEET_H);
    for (int y = 0; y < SHEET_H; ++y)
      for (int x = 0; x < SHEET_W; ++x) {
        px[static_cast<size_t>(y * SHEET_W + x)] = SheetPixel(x, y);
        indices[static_cast<size_t>(y * SHEET_W + x)] = SheetIndex(x, y);
      }
    keyed_ = KeyedPattern(SHEET_W, SHEET_H, px, KEY);
    plain_ = SurfacePattern(SHEET_W, SHEET_H, px);
    ASSERT_EQ(full_.Create(256), 1);
    ASSERT_EQ(team_.Create(256), 1);
    ASSERT_EQ(short_.Create(100), 1);
    for (int i = 0; i < 256; ++i) {
      full_.SetColor(i, static_cast<uint8_t>(i), 40, 200);
      team_.SetColor(i, 10, static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i));
      short_.SetColor(i, static_cast<uint8_t>(i), static_cast<uint8_t>(i), 0);  // past 99 not kept
    }
    soft_ = SoftPattern(indices, &full_);
    softShort_ = SoftPattern(indices, &short_);
    canvas_ = S().CreatePat(-1, 40, 30, 0, 0);
    ASSERT_GE(canvas_, 0);
    background_.resize(320 * 240);
    for (size_t i = 0; i < background_.size(); ++i) background_[i] = static_cast<uint16_t>(i * 2654435761u >> 13);
  }

  int32_t SoftPattern(const std::vector<uint8_t>& indices, ColorTable* table) {
    RgbQuad palette[BMP_PALETTE_SIZE] = {};
    const std::vector<uint8_t> bytes = EncodeBmp8(SHEET_W, SHEET_H, palette, indices.data());
    BitMap bmp;
    EXPECT_EQ(bmp.LoadBmpFromMemory(bytes.data(), bytes.size()), 1);
    EntryPatParam p;
    p.bitmap = &bmp;
    p.colorTable = table;
    p.keyIndex = 0;
    EXPECT_EQ(S().EntryPat(p), 1);
    EXPECT_TRUE(S().GetPattern(p.first)->IsSoftware());
    EXPECT_TRUE(S().GetPattern(p.first)->IsColorKeyed());
    return p.first;
  }

  DrawPatInfo Info(Sheet s, int x, int y, int mirror, int flip, int32_t target) {
    DrawPatInfo info;
    info.PatNum = s == Sheet::Keyed            ? keyed_
                  : s == Sheet::Plain          ? plain_
                  : s == Sheet::SoftShortTable ? softShort_
                                               : soft_;
    if (s == Sheet::SoftTeamTable) info.colorTable = &team_;
    info.x = x;
    info.y = y;
    info.mirrorX = mirror;
    info.mirrorY = flip;
    info.target = target;
    return info;
  }

  Surface& TargetOf(int32_t target) { return target < 0 ? Buffer() : *S().GetPattern(target)->GetSurface(); }
  void Reset(Surface& t) {
    std::memcpy(t.Pixels(), background_.data(), static_cast<size_t>(t.Width() * t.Height()) * sizeof(uint16_t));
  }
  static void Pixels(Surface& t, std::vector<uint16_t>& out) {
    out.assign(t.Pixels(), t.Pixels() + static_cast<size_t>(t.Width()) * t.Height());
  }

  // The target's pixels after the grid draw and after the general one, from
  // the same background.
  void DrawBoth(const DrawPatInfo& info, int cut, std::vector<uint16_t>& grid, std::vector<uint16_t>& byCell) {
    Surface& t = TargetOf(info.target);
    Reset(t);
    S().DrawCellGrid(info, CELLS, COLUMNS, ROWS, cut);
    Pixels(t, grid);
    Reset(t);
    S().DrawCellGridByCell(info, CELLS, COLUMNS, ROWS, cut);
    Pixels(t, byCell);
  }
  bool Untouched(const std::vector<uint16_t>& pixels) const {
    return std::equal(pixels.begin(), pixels.end(), background_.begin());
  }

  int32_t keyed_ = -1, plain_ = -1, soft_ = -1, softShort_ = -1, canvas_ = -1;
  ColorTable full_, team_, short_;
  std::vector<uint16_t> background_;
};

struct Place {
  const char* where;
  int x, y;
  bool shows;  // some pixel of the 24 x 32 grid lies inside the target
};

// Names the first pixel that differs, for the first few draws that differ.
void Compare(const std::vector<uint16_t>& grid, const std::vector<uint16_t>& byCell, int& wrong) {
  if (grid == byCell || wrong >= 3) return;
  ++wrong;
  size_t first = 0;
  while (grid[first] == byCell[first]) ++first;
  ADD_FAILURE() << "first different pixel " << first << ": " << grid[first] << " instead of " << byCell[first];
}

TEST_F(CellGridDraw, SamePixelsAsOneClippedDrawPerCell) {
  // The grid is 24 x 32 on the 320 x 240 screen.
  const Place places[] = {
      {"inside", 100, 100, true},
      {"one pixel past the left edge", -1, 50, true},
      {"a whole cell past the left edge", -8, 50, true},
      {"in the middle of a cell at the left edge", -11, 50, true},
      {"only the last column's last pixels", -22, 50, true},
      {"just left of the screen", -24, 50, false},
      {"at the right edge", 320 - 5, 60, true},
      {"a cell and a half past the right edge", 320 - 12, 60, true},
      {"just right of the screen", 320, 60, false},
      {"over the top edge", 40, -3, true},
      {"two rows and a half over the top", 40, -21, true},
      {"just above the screen", 40, -32, false},
      {"over the bottom edge", 200, 240 - 6, true},
      {"three rows and a bit past the bottom", 200, 240 - 27, true},
      {"just below the screen", 200, 240, false},
      {"the top-left corner", -13, -13, true},
      {"the bottom-right corner", 320 - 9, 240 - 11, true},
      {"far away", -100000, 100000, false},
  };
  int wrong = 0;
  std::vector<uint16_t> grid, byCell;
  for (Sheet s : {Sheet::Keyed, Sheet::Plain, Sheet::Soft, Sheet::SoftTeamTable, Sheet::SoftShortTable}) {
    for (const Place& p : places) {
      bool drew = false;
      for (int mode = 0; mode < 4; ++mode) {
        for (int cut : {-4, 0, 3, 8, 13, 28, 31, 32, 40}) {
          SCOPED_TRACE(testing::Message() << Name(s) << ", " << p.where << ", mirror " << (mode & 1) << " flip "
                                          << (mode >> 1) << " cut " << cut);
          const DrawPatInfo info = Info(s, p.x, p.y, mode & 1, mode >> 1, -1);
          DrawBoth(info, cut, grid, byCell);
          Compare(grid, byCell, wrong);
          if (!Untouched(byCell)) drew = true;
          if (!p.shows || cut >= 32) {
            EXPECT_TRUE(Untouched(grid));
          }
        }
      }
      EXPECT_EQ(drew, p.shows) << Name(s) << ", " << p.where;
    }
  }
}

// Into a 40 x 30 pattern the clip is the pattern's own size.
TEST_F(CellGridDraw, SamePixelsIntoAPattern) {
  const Place places[] = {
      {"inside", 8, 0, true},     {"past the left", -5, -2, true},   {"past the right", 30, 3, true},
      {"past the bottom", 3, 20, true}, {"past both far edges", 27, 17, true}, {"outside", 40, 0, false},
  };
  int wrong = 0;
  for (Sheet s : {Sheet::Keyed, Sheet::Plain, Sheet::Soft, Sheet::SoftTeamTable}) {
    for (const Place& p : places) {
      for (int mode = 0; mode < 4; ++mode) {
        for (int cut : {0, 5, 16}) {
          SCOPED_TRACE(testing::Message() << Name(s) << ", " << p.where << ", mirror " << (mode & 1) << " flip "
                                          << (mode >> 1) << " cut " << cut);
          const DrawPatInfo info = Info(s, p.x, p.y, mode & 1, mode >> 1, canvas_);
          std::vector<uint16_t> grid, byCell;
          DrawBoth(info, cut, grid, byCell);
          Compare(grid, byCell, wrong);
          EXPECT_EQ(Untouched(byCell), !p.shows);
        }
      }
    }
  }
}

// The key leaves the target's own pixels wherever the sheet holds it, and a
// sheet without key draws those pixels in the key colour; the draw's table
// stands in for the pattern's.
TEST_F(CellGridDraw, KeyAndColourTables) {
  const uint16_t one[] = {1};
  struct Case {
    Sheet sheet;
    int x, y;  // the sheet pixel of cell 0 read back
    uint16_t want;
  };
  const int kx = 0, ky = 0;  // a key pixel
  ASSERT_TRUE(KeyAt(kx, ky));
  ASSERT_FALSE(KeyAt(1, 0));
  const Case cases[] = {
      {Sheet::Keyed, kx, ky, background_[static_cast<size_t>(50 * 320 + 100)]},
      {Sheet::Plain, kx, ky, KEY},
      {Sheet::Keyed, 1, 0, SheetPixel(1, 0)},
      {Sheet::Soft, kx, ky, background_[static_cast<size_t>(50 * 320 + 100)]},
      {Sheet::Soft, 1, 0, full_.GetEntries()[SheetIndex(1, 0)]},
      {Sheet::SoftTeamTable, 1, 0, team_.GetEntries()[SheetIndex(1, 0)]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << Name(c.sheet) << " at " << c.x << "," << c.y);
    Reset(Buffer());
    S().DrawCellGrid(Info(c.sheet, 100, 50, 0, 0, -1), one, 1, 1, 0);
    EXPECT_EQ(Buffer().At(100 + c.x, 50 + c.y), c.want);
  }
  // Entries past the end of a short table come out black.
  int bx = -1, by = -1;
  for (int y = 0; y < 8 && bx < 0; ++y)
    for (int x = 0; x < 8 && bx < 0; ++x)
      if (!KeyAt(x, y) && SheetIndex(x, y) >= 100) bx = x, by = y;
  ASSERT_GE(bx, 0);
  Reset(Buffer());
  S().DrawCellGrid(Info(Sheet::SoftShortTable, 100, 50, 0, 0, -1), one, 1, 1, 0);
  EXPECT_EQ(Buffer().At(100 + bx, 50 + by), 0);
  EXPECT_EQ(Buffer().At(101, 50), short_.GetEntries()[SheetIndex(1, 0)]);
}

// With the blitter off the grid draw is the general path itself.
TEST_F(CellGridDraw, TheBlitterOffDrawsOneCellAtATime) {
  std::vector<uint16_t> grid, byCell;
  S().UseCellGridBlitter(false);
  DrawBoth(Info(Sheet::Keyed, -3, 7, 1, 0, -1), 5, grid, byCell);
  S().UseCellGridBlitter(true);
  EXPECT_EQ(grid, byCell);
  EXPECT_FALSE(Untouched(grid));
}

}  // namespace
