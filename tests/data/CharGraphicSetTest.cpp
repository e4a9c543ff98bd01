// Graphic sets as stage scripts load them: files in the argument order of the
// script command, the sheet, and the frames drawn at the anchor.
#include <gtest/gtest.h>

#include "GraphicFixtures.h"
#include "support/TestHost.h"
#include "data/GraphicFiles.h"
#include "data/GraphicFrame.h"
#include "data/GraphicSets.h"
#include "data/TilePat.h"
#include "platform/BmpFormat.h"
#include "platform/Screen.h"

namespace {

class CharGraphicSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::HeadlessScreen();
    g_Screen.SetDrawFrame(1);
    base_ = g_Screen.GetPatternCount();
    auto grids = qvtest::ThreeGrids();
    auto frames = qvtest::FiveFrames();
    tp_ = dir_.Write("actor_tp.dat", WriteTilePatFile(grids.get(), 3));
    cg_ = dir_.Write("actor_cg.dat", WriteCharGraphicFile(frames.get(), 5, 2));
    // A 24 x 24 sheet of nine cells, every pixel index 1.
    RgbQuad palette[BMP_PALETTE_SIZE] = {};
    palette[0] = RgbQuad{255, 0, 255, 0};
    palette[1] = RgbQuad{0, 0, 255, 0};
    std::vector<uint8_t> pixels(24 * 24, 1);
    sheet_ = dir_.Write("actor.bmp", EncodeBmp8(24, 24, palette, pixels.data()));
  }
  void TearDown() override { g_Screen.ReleasePat(base_); }
  void Clear() {
    Rect all{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
    g_Screen.FillRect(&all, 0);
  }
  int Inked() const {
    int n = 0;
    const Surface& b = g_Screen.DrawBuffer();
    for (int y = 0; y < b.Height(); ++y)
      for (int x = 0; x < b.Width(); ++x) n += b.At(x, y) != 0;
    return n;
  }

  qvtest::ScratchDir dir_{"actor-set"};
  std::string tp_, cg_, sheet_;
  int32_t base_ = 0;
};

TEST_F(CharGraphicSetTest, LoadsTheFilesInTheirOrderAndMirrors) {
  CharGraphicSet set;
  ASSERT_EQ(set.Load(cg_.c_str(), tp_.c_str()), 1);
  EXPECT_EQ(set.GetFrameCount(), 5);
  EXPECT_EQ(set.GetGridCount(), 3);
  EXPECT_EQ(set.GetFrames()[0].GetPartX(0, 1), 8 - 8);  // -(-8) - 8 x grid 0's width
  // Swapped files read neither as what they are not.
  EXPECT_EQ(set.Load(tp_.c_str(), cg_.c_str()), 0);
  EXPECT_EQ(set.GetFrameCount(), 0);
  set.Free();
  EXPECT_EQ(set.GetGridCount(), 0);
  EXPECT_EQ(set.GetFrames(), nullptr);
}

TEST_F(CharGraphicSetTest, DrawsItsFramesAndNothingOutsideThem) {
  CharGraphicSet set;
  ASSERT_EQ(set.Load(cg_.c_str(), tp_.c_str()), 1);
  EntryPatParam param;
  ASSERT_EQ(set.LoadBitmap(sheet_.c_str(), param), 1);
  EXPECT_EQ(set.GetSheetPattern(), param.first);
  EntryPatParam missing;
  EXPECT_EQ(set.LoadSubBitmap("none.bmp", missing), 0);
  EXPECT_EQ(set.GetSecondSheetPattern(), 0);
  set.SetHeadMode(2);  // no heads

  DrawPatInfo info;
  info.x = 100;
  info.y = 100;
  Clear();
  set.DrawFrame(info, 0, 0);
  // Frame 0: grid 0 (1 x 1) at (-8, -24) and grid 1 (3 x 2, one cell empty) at (2, -8).
  EXPECT_EQ(Inked(), 64 + 5 * 64);
  EXPECT_NE(g_Screen.DrawBuffer().At(92, 76), 0);
  for (int n : {-1, 5}) {
    Clear();
    set.DrawFrame(info, n, 0);
    EXPECT_EQ(Inked(), 0) << n;
  }
  // Head mode 0 with a profile outside the roster draws the body and no head.
  set.SetHeadMode(0);
  Clear();
  set.DrawFrame(info, 0, 12345);
  EXPECT_EQ(Inked(), 64 + 5 * 64);
}

TEST_F(CharGraphicSetTest, ASetOfTheTablesReadsWithoutMirroring) {
  EXPECT_EQ(ReadCharGraphicSet(cg_.c_str(), 6), 0);
  ASSERT_EQ(ReadCharGraphicSet(cg_.c_str(), 5), 1);
  EXPECT_EQ(g_FrameSetCounts[5], 5);
  EXPECT_EQ(g_FrameSets[5][0].GetPartX(0, 1), 0);
  EXPECT_EQ(g_FrameSets[5][0].GetPartX(0, 0), -8);
  FreeGraphicsTables();
  EXPECT_EQ(g_FrameSets[5], nullptr);
}

}  // namespace
