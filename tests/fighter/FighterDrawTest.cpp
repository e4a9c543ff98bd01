// Drawing a fighter, pixel by pixel: every sheet pixel tells its sheet and
// row, so a test reads back which part of the fighter landed where. Frames
// and grids are built in memory in place of the game data.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <utility>

#include "data/CharFrameDraw.h"
#include "data/GraphicFixtures.h"
#include "data/GraphicFrame.h"
#include "data/GraphicSets.h"
#include "data/HeadTable.h"
#include "data/SkinColor.h"
#include "data/SystemResources.h"
#include "data/TilePat.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "platform/FrameLoop.h"
#include "platform/Screen.h"
#include "support/TestHost.h"

namespace {

enum Sheet : uint16_t { BODY = 1, HEAD, SHADOW, MARK };
constexpr uint16_t Px(Sheet s, int cell, int row) { return static_cast<uint16_t>(s << 11 | cell << 4 | row); }
constexpr int SX = 100, SY = 100;  // the fighter's screen place

class FighterDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::HeadlessScreen();
    g_Screen.SetDrawFrame(1);
    base_ = g_Screen.GetPatternCount();
    // Slots 0 and 1 are never a built head: keep the test's sheets above them.
    while (g_Screen.GetPatternCount() < FIRST_HEAD_PATTERN_SLOT) g_Screen.CreatePat(-1, 8, 8, 0, 0);
    body_ = Sheet8(BODY, 4);
    head_ = Sheet8(HEAD, 4);
    shadow_ = g_Screen.CreatePat(-1, 16, 4, 0, 0);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 16; ++x) Pixel(shadow_, x, y) = Px(SHADOW, 0, y);
    marks_ = g_Screen.GetPatternCount();
    for (int k = 0; k < 8; ++k) {
      const int32_t n = g_Screen.CreatePat(-1, 8, 8, 0, 0);
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) Pixel(n, x, y) = Px(MARK, k, y);
    }
    saved_.shadow = std::exchange(g_ShadowPat, shadow_);
    saved_.marks = std::exchange(g_BoxMarkPat, marks_);
    for (int s = 0; s < 2; ++s) {
      saved_.frames[s] = std::move(g_FrameSets[s]);
      saved_.frameCounts[s] = g_FrameSetCounts[s];
      saved_.tiles[s] = std::move(g_TileSets[s]);
      saved_.tileCounts[s] = g_TileSetCounts[s];
    }
    saved_.headPat = std::move(g_HeadSkinPat);
    saved_.headCount = std::exchange(g_HeadCount, 1);
    saved_.skinCount = std::exchange(g_SkinCount, 1);
    g_HeadSkinPat = std::make_unique<std::unique_ptr<int32_t[]>[]>(1);
    g_HeadSkinPat[0] = std::make_unique<int32_t[]>(1);
    g_HeadSkinPat[0][0] = head_;

    // Grid 0: one column of two cells (cells 1 and 2 of the sheet).
    g_TileSets[0] = std::make_unique<TilePat[]>(1);
    const uint16_t column[] = {1, 2};
    g_TileSets[0][0].Create(1, 2, column);
    g_TileSetCounts[0] = 1;
    // Frame 0: the grid with its top 16 pixels above the anchor, the head
    // 16 above that; frame 1 has no parts; frame 2 names a grid that is not
    // there; frame 3 has boxes.
    g_FrameSets[0] = std::make_unique<GraphicFrame[]>(4);
    g_FrameSetCounts[0] = 4;
    for (int i = 0; i < 4; ++i) {
      GraphicFrame& fr = g_FrameSets[0][i];
      fr.SetHead(HEAD_KIND_FIRST_PATTERN, 0, -16, 1, 0, 0);
      if (i == 1) continue;
      fr.parts.Allocate(1);
      fr.parts.GetParts()[0] = FramePart{static_cast<uint16_t>(i == 2 ? 5 : 0), {-4, -4}, -16, 0, 0};
    }
    g_FrameSets[0][3].SetBodyBox(-8, -16, 8, 0, 0);
    g_FrameSets[0][3].SetAttackBox(40, -8, 24, -24, 0);  // out of order on purpose
    ASSERT_EQ(g_Game.stage.GetMap().Create(40, 20), 1);
    g_Game.stage.SetScroll(0, 1);

    f.ResetState();
    f.SetActive(1);
    f.SetAction(ACT_STAND);
    f.SetBodyPattern(body_);
    f.SetX(SX * 100);
    f.SetY(SY * 100);
    f.SetZ(0);
    Clear();
  }
  void TearDown() override {
    g_Game.stage.GetMap().FreeCells();
    g_ShadowPat = saved_.shadow;
    g_BoxMarkPat = saved_.marks;
    for (int s = 0; s < 2; ++s) {
      g_FrameSets[s] = std::move(saved_.frames[s]);
      g_FrameSetCounts[s] = saved_.frameCounts[s];
      g_TileSets[s] = std::move(saved_.tiles[s]);
      g_TileSetCounts[s] = saved_.tileCounts[s];
    }
    g_HeadSkinPat = std::move(saved_.headPat);
    g_HeadCount = saved_.headCount;
    g_SkinCount = saved_.skinCount;
    g_ShowHitBoxes = 0;
    g_Screen.ReleasePat(base_);
  }

  uint16_t& Pixel(int32_t pattern, int x, int y) { return g_Screen.GetPattern(pattern)->GetSurface()->At(x, y); }
  int32_t Sheet8(Sheet s, int cells) {
    const int32_t n = g_Screen.CreatePat(-1, cells * 8, 8, 0, 0);
    for (int c = 0; c < cells; ++c)
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) Pixel(n, c * 8 + x, y) = Px(s, c, y);
    return n;
  }
  static void Clear() {
    Surface& b = g_Screen.DrawBuffer();
    for (int y = 0; y < b.Height(); ++y)
      for (int x = 0; x < b.Width(); ++x) b.At(x, y) = 0;
  }
  static uint16_t At(int x, int y) { return g_Screen.DrawBuffer().At(x, y); }
  // Pixels drawn from one sheet, anywhere.
  static int Count(Sheet s) {
    int n = 0;
    const Surface& b = g_Screen.DrawBuffer();
    for (int y = 0; y < b.Height(); ++y)
      for (int x = 0; x < b.Width(); ++x) n += b.At(x, y) != 0 && (b.At(x, y) >> 11) == s;
    return n;
  }
  // Screen rows that show something of sheet s in column x.
  static int RowsOf(Sheet s, int x) {
    int n = 0;
    for (int y = 0; y < 240; ++y) n += At(x, y) != 0 && (At(x, y) >> 11) == s;
    return n;
  }
  void Draw(uint16_t pose) {
    f.SetPose(0, pose);
    Clear();
    f.Draw();
  }

  struct Saved {
    int32_t shadow = 0, marks = 0;
    std::unique_ptr<GraphicFrame[]> frames[2];
    uint16_t frameCounts[2] = {};
    std::unique_ptr<TilePat[]> tiles[2];
    uint16_t tileCounts[2] = {};
    std::unique_ptr<std::unique_ptr<int32_t[]>[]> headPat;
    int32_t headCount = 0, skinCount = 0;
  } saved_;
  int32_t base_ = 0, body_ = 0, head_ = 0, shadow_ = 0, marks_ = 0;
  Fighter f;
};

TEST_F(FighterDraw, BodyAndHeadSitAtTheirAnchors) {
  Draw(0);
  // The grid: cells 0 and 1 of the sheet, 4 left of the anchor, 16 up.
  EXPECT_EQ(At(SX - 4, SY - 16), Px(BODY, 0, 0));
  EXPECT_EQ(At(SX + 3, SY - 1), Px(BODY, 1, 7));
  // The head: 16 more up, from the head pattern's cells 0 to 3.
  EXPECT_EQ(At(SX - 4, SY - 32), Px(HEAD, 0, 0));
  EXPECT_EQ(At(SX + 4, SY - 17), Px(HEAD, 3, 7));
  EXPECT_EQ(Count(BODY), 8 * 16);
  EXPECT_EQ(Count(HEAD), 16 * 16);
}

TEST_F(FighterDraw, PosesAndPartsBeyondTheTablesDrawNothing) {
  struct Case {
    uint8_t kind, styleFlag;
    uint16_t pose;
  };
  for (const Case c : {Case{KIND_NORMAL, 0, 4}, Case{KIND_NORMAL, 0, 60000}, Case{KIND_NORMAL, 1, 0},
                       Case{KIND_SPECIAL_CHARACTER, 1, 0}, Case{KIND_SPECIAL_CHARACTER, 0, 0}}) {
    SCOPED_TRACE(c.pose);
    f.SetKind(c.kind);
    f.SetPose(c.styleFlag, c.pose);
    EXPECT_EQ(f.GetCurrentFrame(), nullptr);
    Clear();
    f.Draw();
    EXPECT_EQ(Count(BODY) + Count(HEAD), 0);
  }
  f.SetKind(KIND_NORMAL);
  // No part 0: nowhere to hang the head.
  Draw(1);
  EXPECT_EQ(Count(HEAD), 0);
  // A part naming a grid the set does not hold is left out, the head too.
  Draw(2);
  EXPECT_EQ(Count(BODY), 0);
  EXPECT_EQ(f.GetFramePart(f.GetCurrentFrame(), 0), nullptr);
  EXPECT_EQ(Count(HEAD), 0);
}

TEST_F(FighterDraw, WaterCutsThePartsAndTheHeadBelowItsLine) {
  struct Case {
    int32_t depth;
    int bodyRows, headRows;
  };
  // The body reaches 16 pixels up, the head from 16 to 32.
  for (const Case c : {Case{0, 16, 16}, Case{10, 6, 16}, Case{24, 0, 8}, Case{40, 0, 0}}) {
    SCOPED_TRACE(c.depth);
    f.SetWaterDepth(c.depth);
    Draw(0);
    EXPECT_EQ(RowsOf(BODY, SX), c.bodyRows);
    EXPECT_EQ(RowsOf(HEAD, SX), c.headRows);
  }
}

TEST_F(FighterDraw, ABlinkingFighterShowsOnlyItsShadow) {
  g_Game.stage.GetMap().GetCell(SX / 8, SY / 8)->SetShadowMode(1);
  f.SetAirborne(1);
  f.SetBlink(1);
  Draw(0);
  EXPECT_GT(Count(SHADOW), 0);
  EXPECT_EQ(Count(BODY) + Count(HEAD), 0);
  f.SetBlink(0);
  Draw(0);
  EXPECT_GT(Count(BODY), 0);
  // On the ground, without the deep flag, no shadow.
  f.SetAirborne(0);
  Draw(0);
  EXPECT_EQ(Count(SHADOW), 0);
}

TEST_F(FighterDraw, ShadowModeTwoFlickersBySlotParity) {
  g_Game.stage.GetMap().GetCell(SX / 8, SY / 8)->SetShadowMode(2);
  f.SetAirborne(1);
  f.SetPlayerSlot(3);
  const uint32_t savedFrame = g_FrameCount;
  for (uint32_t frame : {10u, 11u, 12u, 13u}) {
    g_FrameCount = frame;
    Draw(0);
    EXPECT_EQ(Count(SHADOW) > 0, frame % 2 == 1) << frame;
  }
  g_FrameCount = savedFrame;
}

TEST_F(FighterDraw, BoxMarksShowTheCornersOfBothBoxes) {
  g_ShowHitBoxes = 1;
  Draw(3);
  // Body box (-8, -16) to (8, 0): marks 0 to 3.
  EXPECT_EQ(At(SX - 8, SY - 16), Px(MARK, 0, 0));
  EXPECT_EQ(At(SX, SY - 16), Px(MARK, 1, 0));
  EXPECT_EQ(At(SX - 8, SY - 8), Px(MARK, 2, 0));
  EXPECT_EQ(At(SX, SY - 8), Px(MARK, 3, 0));
  // Attack box given as (40, -8, 24, -24): put in order, marks 4 to 7.
  EXPECT_EQ(At(SX + 24, SY - 24), Px(MARK, 4, 0));
  EXPECT_EQ(At(SX + 32, SY - 24), Px(MARK, 5, 0));
  EXPECT_EQ(At(SX + 24, SY - 16), Px(MARK, 6, 0));
  EXPECT_EQ(At(SX + 32, SY - 16), Px(MARK, 7, 0));
  g_ShowHitBoxes = 0;
  Draw(3);
  EXPECT_EQ(Count(MARK), 0);
}

TEST_F(FighterDraw, AFighterOutOfPlayIsNotDrawn) {
  f.SetAction(ACT_OUT);
  Draw(0);
  EXPECT_EQ(Count(BODY) + Count(HEAD) + Count(SHADOW), 0);
}

TEST_F(FighterDraw, ShakeMovesThePictureOnEvenHitStopOnly) {
  f.SetShake(1);
  f.SetFacing(1);
  f.SetFrozenFrames(2);
  Draw(0);
  EXPECT_EQ(At(SX - 3, SY - 16), Px(BODY, 0, 0)) << "one pixel towards the facing";
  EXPECT_EQ(f.GetX(), SX * 100) << "the real place is kept";
  f.SetFrozenFrames(3);
  Draw(0);
  EXPECT_EQ(At(SX - 4, SY - 16), Px(BODY, 0, 0));
}

}  // namespace

namespace {

// Without a data directory no sheet loads; the palette file is chosen first.
TEST(FighterGraphics, PaletteFileFollowsStyleArgumentAndTeam) {
  const qvtest::ScratchDir empty("fighter-graphics");
  const std::filesystem::path back = std::filesystem::current_path();
  std::filesystem::current_path(empty.Path());
  struct Case {
    uint8_t style;
    int32_t argument;
    uint8_t before, expected;
  };
  const Case cases[] = {
      {0, -1, 9, 4},  // team 3 + 1
      {2, 6, 9, 6},   // as given
      {1, -5, 9, 9},  // other negatives keep the stored number
      {4, 6, 9, 1},   // style 4 always 1
  };
  for (const Case& c : cases) {
    Fighter f;
    f.ResetState();
    f.SetTeam(3);
    f.SetStyle(c.style);
    f.SetPaletteFile(c.before);
    EXPECT_EQ(f.LoadGraphics(c.argument), 0) << "no sheet here";
    EXPECT_EQ(f.GetPaletteFile(), c.expected) << "style " << int(c.style) << " argument " << c.argument;
  }
  Fighter special;
  special.ResetState();
  special.SetKind(KIND_SPECIAL_CHARACTER);
  special.SetPaletteFile(5);
  EXPECT_EQ(special.LoadGraphics(-1), 0);
  EXPECT_EQ(special.GetPaletteFile(), 5) << "the special sheets keep their own colours";
  std::filesystem::current_path(back);
}

}  // namespace
