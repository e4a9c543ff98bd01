// The stage list counts the stage files up to the first missing number and
// reads each stage's name and help; the stage select's pictures are released
// from the first slot it made, and the start-up frame picture comes back.
#include <gtest/gtest.h>

#include <cstring>

#include "battle/Battle.h"
#include "data/DataDir.h"
#include "data/Palette.h"
#include "data/StageInfo.h"
#include "data/SystemResources.h"
#include "support/TestHost.h"

namespace {

TEST(StageList, CountsUpToTheFirstMissingStageAndReadsEachOne) {
  qvtest::DataDir dir;
  for (int n : {1, 2, 3, 4, 5, 7}) {
    char path[32];
    std::snprintf(path, sizeof path, "Stage\\Stage%02d.dat", n);
    dir.Write(path, std::string("x"));
  }
  dir.Write("Stage\\Stage02_data.txt", "#NAME Second\r\n#HELP Two\r\n");
  Battle battle;
  EXPECT_EQ(battle.CountStages(), 5);
  ASSERT_EQ(battle.BuildStageList(), 1);
  ASSERT_EQ(battle.stageCount, 5);
  ASSERT_NE(battle.stageList[1].GetName(), nullptr);
  EXPECT_STREQ(battle.stageList[1].GetName(), "Second");
  EXPECT_STREQ(battle.stageList[1].GetHelp(), "Two");
  EXPECT_EQ(battle.stageList[0].GetName(), nullptr);

  dir.Remove("Stage\\Stage01.dat");
  EXPECT_EQ(battle.BuildStageList(), 0);
  EXPECT_EQ(battle.stageCount, 0);
  EXPECT_EQ(battle.stageList, nullptr);
}

TEST(StageList, ReleasingTheSelectPicturesGoesBackToTheStartUpFrame) {
  qvtest::HeadlessScreen();
  qvtest::DataDir dir;
  dir.Write("Stage\\Stage01.dat", std::string("x"));
  Battle battle;
  ASSERT_EQ(battle.BuildStageList(), 1);
  // Slot 0 is always taken (the menu canvas) before a scene runs.
  if (g_Screen.GetPatternCount() == 0) g_Screen.CreatePat(-1, 320, 240, 0, 0);
  const int32_t savedFrame = g_StageSelectPat;
  const int32_t count = g_Screen.GetPatternCount();

  battle.ReleaseStageSelectBitmap();  // nothing made yet: nothing goes
  EXPECT_EQ(g_Screen.GetPatternCount(), count);

  battle.stageSelectFirstPat = count;
  battle.stageSelectSavedPat = savedFrame;
  const int32_t made = g_Screen.CreatePat(-1, 32, 32, 0, 0);
  g_StageSelectPat = made;
  battle.stageList[0].SetPicture(static_cast<int16_t>(g_Screen.CreatePat(-1, 32, 32, 0, 0)));
  battle.ReleaseStageSelectBitmap();
  EXPECT_EQ(g_Screen.GetPatternCount(), count);
  EXPECT_EQ(g_StageSelectPat, savedFrame);
  EXPECT_EQ(battle.stageList[0].GetPicture(), -1);
  EXPECT_EQ(battle.stageSelectFirstPat, 0);
}

// The body pictures go once: a second release (another selection scene's
// exit without a load of its own) must not take the slots after them.
TEST(BodyPictures, AreReleasedFromTheirFirstSlotOnce) {
  qvtest::HeadlessScreen();
  if (g_Screen.GetPatternCount() == 0) g_Screen.CreatePat(-1, 320, 240, 0, 0);
  const int32_t count = g_Screen.GetPatternCount();
  Battle battle;
  battle.ReleaseBodyGraphics();  // none loaded
  EXPECT_EQ(g_Screen.GetPatternCount(), count);

  g_CharSelBodyPat = g_Screen.CreatePat(-1, 120, 24, 0, 0);
  g_Screen.CreatePat(-1, 120, 24, 0, 0);
  battle.ReleaseBodyGraphics();
  EXPECT_EQ(g_Screen.GetPatternCount(), count);
  const int32_t later = g_Screen.CreatePat(-1, 32, 32, 0, 0);
  battle.ReleaseBodyGraphics();
  EXPECT_EQ(g_Screen.GetPatternCount(), later + 1);
  g_Screen.ReleasePat(later);
}

}  // namespace
