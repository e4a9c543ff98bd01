// Drawing grids and weapon frames, pixel by pixel against a whole-picture
// model: the grid as one image, mirrored or flipped as a whole, with the
// bottom `cut` rows of what is shown left out.
#include <gtest/gtest.h>

#include "../platform/ScreenTestSupport.h"
#include "support/TestHost.h"
#include "GraphicFixtures.h"
#include "data/GraphicFrame.h"
#include "data/GraphicSets.h"
#include "data/SystemResources.h"
#include "data/TilePat.h"

namespace {

constexpr uint16_t BACKGROUND = 0x0001;
constexpr int X0 = 40, Y0 = 20;

// Cell k of the 16x16 sheet (four cells), pixel (cx, cy): distinct everywhere.
constexpr uint16_t SheetPixel(int k, int cx, int cy) { return static_cast<uint16_t>(0x1000 * (k + 1) + cy * 8 + cx); }

class TilePatDraw : public qvtest::ScreenTest {
 protected:
  void SetUp() override {
    qvtest::ScreenTest::SetUp();
    std::vector<uint16_t> pixels(16 * 16);
    for (int k = 0; k < 4; ++k)
      for (int cy = 0; cy < 8; ++cy)
        for (int cx = 0; cx < 8; ++cx) pixels[(k / 2 * 8 + cy) * 16 + k % 2 * 8 + cx] = SheetPixel(k, cx, cy);
    sheet_ = SurfacePattern(16, 16, pixels);
    // 2 x 4 cells: 1 2 / 3 4 / 0 1 / 2 3.
    const uint16_t cells[] = {1, 2, 3, 4, 0, 1, 2, 3};
    grid_.Create(2, 4, cells);
  }

  // What the screen shows at (sx, sy) by the model.
  uint16_t Model(int sx, int sy, bool mirror, bool flip, int cut) const {
    const int w = grid_.GetWidth() * 8, h = grid_.GetHeight() * 8;
    const int ix = sx - X0, iy = sy - Y0;
    if (ix < 0 || iy < 0 || ix >= w || iy >= h) return BACKGROUND;
    if (iy >= h - std::max(cut, 0)) return BACKGROUND;
    const int gx = mirror ? w - 1 - ix : ix, gy = flip ? h - 1 - iy : iy;
    const uint16_t v = grid_.GetCell(gx / 8, gy / 8);
    return v == 0 ? BACKGROUND : SheetPixel(v - 1, gx % 8, gy % 8);
  }

  int32_t sheet_ = -1;
  TilePat grid_;
};

TEST_F(TilePatDraw, CutMirrorAndFlipAgainstTheWholePicture) {
  for (int mirror = 0; mirror < 2; ++mirror) {
    for (int flip = 0; flip < 2; ++flip) {
      for (int cut : {-3, 0, 1, 5, 8, 12, 16, 31, 32, 40}) {
        SCOPED_TRACE(testing::Message() << "mirror " << mirror << " flip " << flip << " cut " << cut);
        FillBuffer(BACKGROUND);
        DrawPatInfo info;
        info.PatNum = sheet_;
        info.x = X0;
        info.y = Y0;
        info.mirrorX = mirror;
        info.mirrorY = flip;
        grid_.Draw(&S(), &info, cut);
        int wrong = 0;
        for (int sy = Y0 - 4; sy < Y0 + 40 && wrong < 5; ++sy)
          for (int sx = X0 - 4; sx < X0 + 20 && wrong < 5; ++sx)
            if (Buffer().At(sx, sy) != Model(sx, sy, mirror, flip, cut)) {
              ADD_FAILURE() << "at (" << sx - X0 << ", " << sy - Y0 << ")";
              ++wrong;
            }
      }
    }
  }
}

TEST_F(TilePatDraw, CutTwelveOnFourRowsShowsTwoRowsAndFourPixelRows) {
  FillBuffer(BACKGROUND);
  DrawPatInfo info;
  info.PatNum = sheet_;
  info.x = X0;
  info.y = Y0;
  grid_.Draw(&S(), &info, 12);
  EXPECT_EQ(Buffer().At(X0, Y0), SheetPixel(0, 0, 0));  // cell value 1: the sheet's top-left cell
  EXPECT_EQ(Buffer().At(X0 + 8, Y0 + 19), SheetPixel(0, 0, 3));
  EXPECT_EQ(Buffer().At(X0 + 8, Y0 + 20), BACKGROUND);
  EXPECT_EQ(Buffer().At(X0 + 3, Y0 + 17), BACKGROUND);  // cell value 0 leaves a gap
}

TEST_F(TilePatDraw, NothingWithoutCellsScreenOrInfo) {
  FillBuffer(BACKGROUND);
  DrawPatInfo info;
  info.PatNum = sheet_;
  TilePat empty;
  empty.Draw(&S(), &info, 0);
  grid_.Draw(nullptr, &info, 0);
  grid_.Draw(&S(), nullptr, 0);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(Buffer().At(x, y), BACKGROUND);
}

// Weapon frames draw on the program-wide screen from the weapon grids.
class WeaponFrameDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::HeadlessScreen();
    g_Screen.SetDrawFrame(1);
    base_ = g_Screen.GetPatternCount();
    std::vector<uint16_t> pixels(16 * 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 16; ++x) pixels[y * 16 + x] = SheetPixel(x / 8, x % 8, y);
    sheet_ = g_Screen.CreatePat(-1, 16, 8, 0, 0);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 16; ++x) g_Screen.GetPattern(sheet_)->GetSurface()->At(x, y) = pixels[y * 16 + x];
    g_WeaponTiles = std::make_unique<TilePat[]>(2);
    grids_ = g_WeaponTiles.get();
    const uint16_t one[] = {1};
    const uint16_t two[] = {1, 2};
    grids_[0].Create(1, 1, one);
    grids_[1].Create(2, 1, two);
    g_WeaponTileCount = 2;
    g_WeaponSheetPat = sheet_;
  }
  void TearDown() override { g_Screen.ReleasePat(base_); }
  void Clear() {
    Surface& b = g_Screen.DrawBuffer();
    for (int y = 0; y < b.Height(); ++y)
      for (int x = 0; x < b.Width(); ++x) b.At(x, y) = BACKGROUND;
  }
  uint16_t At(int x, int y) { return g_Screen.DrawBuffer().At(x, y); }

  TilePat* grids_ = nullptr;  // two grids, owned by the weapon grid table
  int32_t base_ = 0;
  int32_t sheet_ = -1;
};

TEST_F(WeaponFrameDraw, PartsFollowTheFacingTheirOwnMirrorAndFlip) {
  WeaponFrame f;
  // Part 0: the 2-cell grid at (-8, -8); part 1: the 1-cell grid at (4, 0),
  // mirrored against the facing and flipped.
  qvtest::SetParts(f.parts, {{1, -8, -8}, {0, 4, 0, 1, 1}});
  MirrorWeaponFrame(f, grids_);
  DrawPatInfo info;
  info.x = 100;
  info.y = 50;
  info.PatNum = 999;  // replaced by the weapon sheet
  info.mirrorY = 1;   // not used
  Clear();
  EXPECT_EQ(f.Draw(info), 2);
  EXPECT_EQ(At(92, 42), SheetPixel(0, 0, 0));    // part 0 upright, unmirrored
  EXPECT_EQ(At(100, 49), SheetPixel(1, 0, 7));
  EXPECT_EQ(At(104, 50), SheetPixel(0, 7, 7));   // part 1 mirrored and flipped
  EXPECT_EQ(At(111, 57), SheetPixel(0, 0, 0));

  info.mirrorX = 1;  // facing 1: the derived offsets, mirror inverted
  Clear();
  EXPECT_EQ(f.Draw(info), 2);
  EXPECT_EQ(At(100 - 8, 42), SheetPixel(1, 7, 0));  // x[1] = 8 - 16 = -8, the grid mirrored
  EXPECT_EQ(At(100 + 7, 42), SheetPixel(0, 0, 0));
  EXPECT_EQ(At(100 - 12, 50), SheetPixel(0, 0, 7));  // x[1] = -4 - 8, upright again but flipped

  WeaponFrame bad;
  qvtest::SetParts(bad.parts, {{2, 0, 0}});  // no such grid: not drawn
  EXPECT_EQ(bad.Draw(info), 0);
}

}  // namespace
