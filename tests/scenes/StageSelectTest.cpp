// The stage select: the carousel's turns and flips by ten, where its
// pictures show through the window, the reduced picture of a stage without
// a select picture of its own, and the name line of a stage without a name.
#include "scenes/StageSelect.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/Battle.h"
#include "data/DataDir.h"
#include "data/StageInfo.h"
#include "data/SystemResources.h"
#include "game/Game.h"
#include "game/KanaTextCheck.h"
#include "platform/PixelFormat.h"
#include "platform/Screen.h"
#include "platform/TextReader.h"
#include "scenes/FrontEndScenes.h"
#include "scenes/StageCarousel.h"
#include "support/TestHost.h"

namespace {

// Runs a whole move from entry s of a carousel of n stages.
int32_t AfterMove(int32_t stages, int32_t entry, int32_t h, int32_t v) {
  Carousel c;
  c.stages = stages;
  c.entry = entry;
  EXPECT_TRUE(StartCarouselMove(c, h, v));
  for (int frame = 0; frame < CAROUSEL_MOVE_FRAMES; ++frame) AdvanceCarousel(c);
  EXPECT_EQ(c.slide, 0);
  EXPECT_EQ(c.flip, 0);
  return c.entry;
}

TEST(StageCarousel, FlipsByTenAndSlidesByOneRoundTheRing) {
  struct Case {
    int32_t stages, from, h, v, to;
  };
  const Case cases[] = {
      {12, 11, 0, 1, 8},   // down: 21 mod 13
      {12, 2, 0, -1, 5},   // up: -8 mod 13
      {4, 0, 0, 1, 0},     // 10 mod 5
      {4, 1, 0, -1, 1},    // -9 mod 5
      {12, 12, 1, 0, 0},   // right on the last stage: the random entry
      {12, 0, -1, 0, 12},  // left on the random entry: the last stage
      {12, 5, 1, 1, 6},    // both pressed: the slide wins
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stages) + " from " + std::to_string(c.from));
    EXPECT_EQ(AfterMove(c.stages, c.from, c.h, c.v), c.to);
  }
}

TEST(StageCarousel, PressesDuringAMoveAreIgnoredAndTheEntryChangesAtItsTurn) {
  Carousel c;
  c.stages = 12;
  c.entry = 3;
  ASSERT_TRUE(StartCarouselMove(c, 1, 0));
  for (int frame = 1; frame < CAROUSEL_MOVE_FRAMES; ++frame) {
    EXPECT_FALSE(StartCarouselMove(c, -1, 1));
    EXPECT_EQ(c.entry, 3);  // A now still takes entry 3
    AdvanceCarousel(c);
  }
  EXPECT_EQ(c.entry, 4);  // the eighth frame
  EXPECT_EQ(c.slide, 0);

  // A flip changes the entry halfway, when the old row has left the window.
  ASSERT_TRUE(StartCarouselMove(c, 0, 1));
  std::vector<int32_t> entries, ys;
  for (int frame = 0; frame < CAROUSEL_MOVE_FRAMES; ++frame) {
    ys.push_back(CarouselSlotY(c));
    AdvanceCarousel(c);
    entries.push_back(c.entry);
  }
  EXPECT_EQ(entries, (std::vector<int32_t>{4, 4, 1, 1, 1, 1, 1, 1}));  // 14 mod 13
  EXPECT_EQ(ys, (std::vector<int32_t>{104, 96, 88, 80, 136, 128, 120, 112}));
}

TEST(StageCarousel, PicturesShowOnlyThroughTheWindow) {
  Carousel c;
  c.stages = 12;
  c.entry = 0;
  EXPECT_EQ(CarouselSlotEntry(c, 0), 12);
  EXPECT_EQ(CarouselSlotEntry(c, 1), 0);
  EXPECT_EQ(CarouselSlotEntry(c, 2), 1);
  EXPECT_EQ(CarouselSlotEntry(c, 3), 2);

  struct Case {
    int32_t x, y;
    Rect source;  // x, y, width, height
    int32_t drawX, drawY;
  };
  const Case cases[] = {
      {144, 112, {0, 0, 32, 32}, 144, 112},  // the middle entry whole
      {80, 112, {8, 0, 24, 32}, 88, 112},    // the neighbours show 24 pixels each
      {208, 112, {0, 0, 24, 32}, 208, 112},
      {144, 136, {0, 0, 32, 8}, 144, 136},   // a flip bringing the row in from below
      {144, 88, {0, 24, 32, 8}, 144, 112},   // and taking it out above
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.x) + "," + std::to_string(k.y));
    Rect source;
    int32_t x = 0, y = 0;
    ASSERT_TRUE(ClipToCarouselWindow(k.x, k.y, source, x, y));
    EXPECT_EQ(source.left, k.source.left);
    EXPECT_EQ(source.top, k.source.top);
    EXPECT_EQ(source.right, k.source.right);
    EXPECT_EQ(source.bottom, k.source.bottom);
    EXPECT_EQ(x, k.drawX);
    EXPECT_EQ(y, k.drawY);
  }
  Rect source;
  int32_t x = 0, y = 0;
  EXPECT_FALSE(ClipToCarouselWindow(144, 80, source, x, y));  // wholly out of the window
  EXPECT_FALSE(ClipToCarouselWindow(40, 112, source, x, y));
}

// ---- the reduced picture ------------------------------------------------------

constexpr uint8_t OUTSIDE = 1, SQUARE = 2, FRAME = 3;

class ReducedPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = &qvtest::HeadlessScreen();
    if (g_Screen.GetPatternCount() == 0) g_Screen.CreatePat(-1, 320, 240, 0, 0);
    base_ = g_Screen.GetPatternCount();
    palette_[OUTSIDE] = RgbQuad{255, 0, 0, 0};  // blue
    palette_[SQUARE] = RgbQuad{0, 0, 255, 0};   // red
    palette_[FRAME] = RgbQuad{0, 255, 0, 0};    // green
  }
  void TearDown() override { g_Screen.ReleasePat(base_); }

  // A stage picture in OUTSIDE with the square [x0, x0 + side) x [0, side) in SQUARE.
  void WriteStage(int w, int h, int x0, int side) {
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h, OUTSIDE);
    for (int y = 0; y < side && y < h; ++y)
      for (int x = x0; x < x0 + side && x < w; ++x) pixels[static_cast<size_t>(y) * w + x] = SQUARE;
    dir_.Write("Stage\\Stage01.bmp", EncodeBmp8(w, h, palette_, pixels.data()));
  }

  uint16_t PixelOf(int32_t slot, int x, int y) { return g_Screen.GetPattern(slot)->GetSurface()->At(x, y); }

  qvtest::DataDir dir_;
  host::HeadlessHost* host_ = nullptr;
  RgbQuad palette_[BMP_PALETTE_SIZE] = {};
  int32_t base_ = 0;
};

TEST_F(ReducedPicture, ShowsTheTopMiddleSquareOfTheStagePictureInsideTheFrame) {
  // The frame cell: a green border round a transparent middle, then the random entry's cell.
  std::vector<uint8_t> frame(64 * 32, 0);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if (x < 2 || y < 2 || x > 29 || y > 29) frame[static_cast<size_t>(y) * 64 + x] = FRAME;
  dir_.Write("Graphic\\StageSelect.bmp", EncodeBmp8(64, 32, palette_, frame.data()));
  EntryPatParam cells;
  cells.cellWidth = cells.cellHeight = 32;
  cells.count = 2;
  cells.keyIndex = 0;
  ASSERT_EQ(g_Screen.LoadBmpEntryPat("Graphic\\StageSelect.bmp", cells), 2);
  g_StageSelectPat = cells.first;

  WriteStage(400, 240, 400 / 2 - 88, 176);
  const int32_t slot = MakeReducedStagePicture(1);
  ASSERT_GT(slot, 0);
  EXPECT_EQ(PixelOf(slot, 16, 16), RGB16(255, 0, 0));
  EXPECT_EQ(PixelOf(slot, 3, 16), RGB16(255, 0, 0));   // the square's left edge, not what lies beside it
  EXPECT_EQ(PixelOf(slot, 28, 28), RGB16(255, 0, 0));
  EXPECT_EQ(PixelOf(slot, 0, 0), RGB16(0, 255, 0));    // the frame over it
  EXPECT_EQ(PixelOf(slot, 31, 16), RGB16(0, 255, 0));
}

TEST_F(ReducedPicture, ASmallStagePictureGivesTheLargestSquareItHoldsWithoutComplaint) {
  g_StageSelectPat = 0;  // no frame picture: the reduction alone
  WriteStage(100, 80, 10, 80);
  const size_t messages = host_->Messages().size();
  const int32_t slot = MakeReducedStagePicture(1);
  ASSERT_GT(slot, 0);
  EXPECT_EQ(host_->Messages().size(), messages);
  EXPECT_EQ(PixelOf(slot, 1, 1), RGB16(255, 0, 0));
  EXPECT_EQ(PixelOf(slot, 16, 16), RGB16(255, 0, 0));
  EXPECT_EQ(PixelOf(slot, 30, 30), RGB16(255, 0, 0));
}

TEST_F(ReducedPicture, AMissingStagePictureGivesNoPictureAndLeavesNoSlot) {
  const int32_t count = g_Screen.GetPatternCount();
  EXPECT_EQ(MakeReducedStagePicture(1), -1);
  EXPECT_EQ(g_Screen.GetPatternCount(), count);
}

// Every visit makes the stage pictures anew and leaving releases them all:
// visits never pile up slots, with or without a frame picture of their own.
TEST_F(ReducedPicture, EveryVisitReleasesWhatItMade) {
  std::vector<uint8_t> frame(64 * 32, FRAME);
  WriteStage(320, 240, 160 - 88, 176);
  dir_.Write("Stage\\Stage01.dat", std::string("x"));
  dir_.Write("Stage\\Stage02.dat", std::string("x"));
  dir_.Write("Stage\\Stage02.bmp", EncodeBmp8(64, 32, palette_, frame.data()));
  dir_.Write("Stage\\Stage01_Select.bmp", EncodeBmp8(32, 32, palette_, frame.data()));
  ASSERT_EQ(g_Battle.BuildStageList(), 1);
  ASSERT_EQ(g_Battle.stageCount, 2);

  const int32_t startUpFrame = g_StageSelectPat = g_Screen.CreatePat(-1, 64, 32, 0, 0);
  const int32_t count = g_Screen.GetPatternCount();
  for (bool ownFrame : {false, true, true}) {
    SCOPED_TRACE(ownFrame);
    if (ownFrame) dir_.Write("Graphic\\StageSelect.bmp", EncodeBmp8(64, 32, palette_, frame.data()));
    EnterStageSelect(g_Game);
    EXPECT_EQ(g_StageSelectPat == startUpFrame, !ownFrame);
    EXPECT_GE(g_Battle.stageList[0].GetPicture(), count);  // its own select picture
    EXPECT_GE(g_Battle.stageList[1].GetPicture(), count);  // the reduction
    EXPECT_NE(g_Battle.stageList[0].GetPicture(), g_Battle.stageList[1].GetPicture());
    g_Battle.ReleaseStageSelectBitmap();
    EXPECT_EQ(g_Screen.GetPatternCount(), count);
    EXPECT_EQ(g_StageSelectPat, startUpFrame);
    EXPECT_EQ(g_Battle.stageList[1].GetPicture(), -1);
  }
}

// ---- the name line ------------------------------------------------------------

class StageNames : public ::testing::Test {
 protected:
  // The battle owns the list, and frees it with itself.
  void SetUp() override {
    stages_ = new StageInfo[7];
    const char named[] = "#NAME どうじょう\r\n#HELP いたばり\r\n";
    TextReader reader;
    reader.OpenMemory(named, std::strlen(named));
    stages_[2].LoadFrom(reader);
    g_Battle.stageList = stages_;
    g_Battle.stageCount = 7;
  }

  StageInfo* stages_ = nullptr;
};

TEST_F(StageNames, ANamelessStageShowsItsNumber) {
  const StageNameLine nameless = GetStageNameLine(7);
  EXPECT_STREQ(nameless.text, "ステージ　　");
  EXPECT_EQ(nameless.x, 160 - 2 * 12);
  EXPECT_STREQ(nameless.number, "07");

  const StageNameLine named = GetStageNameLine(3);
  EXPECT_STREQ(named.text, "どうじょう");
  EXPECT_EQ(named.x, 160 - 2 * 10);
  EXPECT_STREQ(named.number, "");

  const StageNameLine random = GetStageNameLine(0);
  EXPECT_STREQ(random.text, "ランダム");
  EXPECT_EQ(random.x, 144);
}

// The generated stages' names and help texts are drawn from the kana sheet:
// a character it lacks would leave a gap in the stage select.
TEST(DefaultStageTexts, DrawWithoutGaps) {
  qvtest::DataDir scratch;  // keeps the working directory as it was
  std::filesystem::current_path(QV_TEST_DATA_DIR);
  Battle battle;
  ASSERT_EQ(battle.BuildStageList(), 1);
  ASSERT_GE(battle.stageCount, 12);
  for (int32_t i = 0; i < battle.stageCount; ++i) {
    SCOPED_TRACE(i + 1);
    const StageInfo& stage = battle.stageList[i];
    if (!stage.GetName()) continue;
    EXPECT_EQ(qvtest::KanaGaps(stage.GetName()), std::vector<std::string>{});
    ASSERT_NE(stage.GetHelp(), nullptr);
    EXPECT_EQ(qvtest::KanaGaps(stage.GetHelp()), std::vector<std::string>{});
    EXPECT_LE(24 + 4 * static_cast<int>(std::strlen(stage.GetHelp())), 320);  // one line of the help bar
  }
}

}  // namespace
