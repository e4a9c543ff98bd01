// The look at a generated stage: its back picture at the start scroll, the
// outlines of its cells by kind and the start places.
#include "app/StagePicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "game/Game.h"
#include "platform/FrameLoop.h"
#include "platform/PixelFormat.h"
#include "platform/Screen.h"
#include "support/TestHost.h"

namespace {

class StagePictureTest : public ::testing::Test {
 protected:
  void TearDown() override { g_Game.stage.Clear(); }
  static int Count(const StagePicture& p, uint16_t colour) {
    return static_cast<int>(std::count(p.pixels.begin(), p.pixels.end(), colour));
  }
  qvtest::InGeneratedData data_;
};

TEST_F(StagePictureTest, FactoryShowsItsConveyorAndStartPlacesOverItsPicture) {
  StagePicture picture;
  std::string error;
  ASSERT_EQ(DrawStagePicture(g_Game, 7, picture, error), 1) << error;
  ASSERT_EQ(picture.width, 320);
  ASSERT_EQ(picture.height, 240);
  const Stage& stage = g_Game.stage;
  EXPECT_EQ(stage.GetScrollX(), stage.GetStartX() - 160);
  EXPECT_GT(Count(picture, RGB16(255, 255, 0)), 100);  // the conveyor's outlines
  // The cross of the first start place, at its ground.
  const int x = stage.GetStartX() - stage.GetScrollX();
  const int y = stage.GetStartLine(0) + stage.GetScrollY() - stage.GetGroundHeight(stage.GetStartX(), stage.GetStartLine(0));
  EXPECT_EQ(picture.pixels[static_cast<size_t>(y) * 320 + x], RGB16(255, 255, 255));
  // The back picture is there: far more colours than the marks.
  std::vector<uint16_t> colours(picture.pixels);
  std::sort(colours.begin(), colours.end());
  EXPECT_GT(std::unique(colours.begin(), colours.end()) - colours.begin(), 30);
}

TEST_F(StagePictureTest, WithTicksTheObjectsMoveAndTheOutlinesGo) {
  StagePicture early, late, outlined;
  std::string error;
  ASSERT_EQ(DrawStagePicture(g_Game, 2, outlined, error), 1) << error;
  ASSERT_EQ(DrawStagePicture(g_Game, 2, early, error, 1), 1) << error;
  ASSERT_EQ(DrawStagePicture(g_Game, 2, late, error, 80), 1) << error;
  EXPECT_NE(early.pixels, late.pixels);
  // The harbour's water is outlined in blue only without ticks.
  EXPECT_GT(Count(outlined, RGB16(0, 120, 255)), 100);
  EXPECT_EQ(Count(late, RGB16(0, 120, 255)), 0);
  // The waves' crests are drawn over the water.
  EXPECT_GT(Count(late, RGB16(240, 248, 255)), 50);
}

TEST_F(StagePictureTest, TheOutlinedPictureShowsTheObjectsInTheirStartPlaces) {
  // Every stage with objects: without ticks the picture is the first frame's
  // with the outlines and the start marks drawn over it.
  const uint16_t marks[] = {RGB16(255, 0, 255), RGB16(255, 255, 255), RGB16(255, 40, 40), RGB16(255, 160, 0),
                            RGB16(160, 80, 255), RGB16(0, 120, 255),  RGB16(0, 255, 255), RGB16(255, 255, 0),
                            RGB16(0, 255, 0),   RGB16(0, 0, 0)};
  int stagesWithObjects = 0;
  for (int n = 1; n <= 12; ++n) {
    SCOPED_TRACE(n);
    StagePicture outlined, first;
    std::string error;
    // Some objects animate by the frame count: both pictures start from one.
    g_FrameCount = 0;
    if (DrawStagePicture(g_Game, n, outlined, error) == 0) break;
    if (g_Game.stage.GetObjectCount() == 0) continue;
    ++stagesWithObjects;
    g_FrameCount = 0;
    ASSERT_EQ(DrawStagePicture(g_Game, n, first, error, 1), 1) << error;
    int unlike = 0;
    for (size_t i = 0; i < first.pixels.size(); ++i)
      if (outlined.pixels[i] != first.pixels[i] && std::find(std::begin(marks), std::end(marks), outlined.pixels[i]) == std::end(marks))
        ++unlike;
    EXPECT_EQ(unlike, 0);
  }
  EXPECT_GT(stagesWithObjects, 0);
}

TEST_F(StagePictureTest, MissingStageSaysSo) {
  StagePicture picture;
  std::string error;
  EXPECT_EQ(DrawStagePicture(g_Game, 99, picture, error), 0);
  EXPECT_NE(error.find("99"), std::string::npos);
}

}  // namespace
