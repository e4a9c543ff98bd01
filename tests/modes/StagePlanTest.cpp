// The stage plan: the cursor's steps round the stages, A, B, Select and
// Start through the bouts and the confirmation page, and a stage without
// any picture.
#include "modes/StagePlan.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "battle/Battle.h"
#include "data/StageInfo.h"
#include "data/SystemResources.h"
#include "game/Game.h"
#include "modes/ModeScenes.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "support/TestHost.h"

namespace {

// Plays the stage plan through key presses, one PadKeys to a Step, with the state held in the
// globals g_Game and g_Battle. Plan sizes the plan and zeroes its cursors, but leaves boutStages
// and nextScene as they were, so a test that plans twice clears nextScene itself. Step redraws the
// page when the plan asks for it, so the drawing runs along with the checks. The tests then read
// the cursors, boutStages and nextScene.
class StagePlan : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::HeadlessScreen();
    g_Game.wipe.state = WIPE_NONE;
    g_Game.nextScene = SCENE_NONE;
  }
  // The plan of `bouts` bouts over `stages` stages that have no list entries.
  void Plan(int bouts, int stages) {
    g_Game.tournament.GameNum = static_cast<uint8_t>(bouts);
    g_Battle.stageCount = stages;
    PlanBoutCursor(g_Game) = 0;
    PlanStageCursor(g_Game) = 0;
    PlanRoulette(g_Game) = 0;
  }
  static void Step(PadKeys in) {
    if (StepStagePlan(g_Game, in) == REDRAW_ALL) DrawStagePlan(g_Game);
  }
  static PadKeys Move(int dx, int dy) {
    PadKeys in;
    in.dx = dx;
    in.dy = dy;
    return in;
  }
  // 'S' is taken by select, so start goes by 'T'.
  static PadKeys Button(char b) {
    PadKeys in;
    in.a = b == 'A';
    in.b = b == 'B';
    in.select = b == 'S';
    in.start = b == 'T';
    return in;
  }
};

TEST_F(StagePlan, UpAndDownStepByTenOrWhatTheChoicesLeave) {
  // The argument counts the choices, one more than the stages, as choice 0 is on offer too. Below
  // ten choices the step is the remainder of ten: 10 - 9 = 1, 10 - 6 = 4.
  EXPECT_EQ(PlanRowStep(13), 10);
  EXPECT_EQ(PlanRowStep(10), 10);
  EXPECT_EQ(PlanRowStep(9), 1);
  EXPECT_EQ(PlanRowStep(6), 4);
  struct Case {
    int stages, from, dx, dy, to;
  };
  // Traced: 12 stages make 13 choices, so down from 5 gives 15, which wraps to 2. With 5 stages
  // the step is 4, and down from 4 gives 8, which wraps to 2 among 6.
  const Case cases[] = {
      {12, 12, 1, 0, 0},  {12, 0, -1, 0, 12}, {12, 5, 0, 1, 2},  {12, 2, 0, -1, 5},
      {8, 3, 0, 1, 4},    {5, 1, 0, 1, 5},    {5, 4, 0, 1, 2},   {12, 5, 1, 1, 6},  // left and right go first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stages) + " stages from " + std::to_string(c.from));
    Plan(3, c.stages);
    // Comes after Plan, which puts the cursor back to 0.
    PlanStageCursor(g_Game) = c.from;
    Step(Move(c.dx, c.dy));
    EXPECT_EQ(PlanStageCursor(g_Game), c.to);
  }
}

TEST_F(StagePlan, OneBoutIsAssignedConfirmedAndLeft) {
  Plan(1, 12);
  Step(Move(1, 0));
  Step(Move(1, 0));
  Step(Button('A'));
  EXPECT_EQ(g_Game.tournament.boutStages[0], 2);
  EXPECT_EQ(PlanBoutCursor(g_Game), 1) << "the confirmation page";
  Step(Move(1, 0));
  EXPECT_EQ(PlanStageCursor(g_Game), 2) << "no stage moves on the confirmation page";
  EXPECT_EQ(g_Game.nextScene, SCENE_NONE);
  Step(Button('A'));
  EXPECT_EQ(g_Game.nextScene, SCENE_BOUT_ENTRY);
  EXPECT_EQ(g_Game.wipe.state, WIPE_CLOSING);
}

TEST_F(StagePlan, BGoesBackAndTheStoredStageStaysUntilOverwritten) {
  Plan(3, 12);
  Step(Button('B'));
  EXPECT_EQ(PlanBoutCursor(g_Game), 0) << "nothing before the first bout";
  Step(Move(0, 1));  // 10
  Step(Button('A'));
  Step(Move(1, 0));  // 11
  Step(Button('A'));
  Step(Button('A'));  // 11 again: the cursor stays for the next bout
  ASSERT_EQ(PlanBoutCursor(g_Game), 3);
  Step(Button('B'));
  EXPECT_EQ(PlanBoutCursor(g_Game), 2);
  EXPECT_EQ(PlanStageCursor(g_Game), 11);
  EXPECT_EQ(g_Game.tournament.boutStages[2], 11);
  Step(Move(-1, 0));
  Step(Button('A'));
  EXPECT_EQ(g_Game.tournament.boutStages[0], 10);
  EXPECT_EQ(g_Game.tournament.boutStages[1], 11);
  EXPECT_EQ(g_Game.tournament.boutStages[2], 10);
}

TEST_F(StagePlan, StartPlansTheRestAtRandomAndLeaves) {
  Plan(9, 12);
  Step(Move(1, 0));
  Step(Button('A'));
  // Seeded here and again before the check, so that the test can replay the draws: one Random() %
  // 13 for each open bout, in bout order.
  SeedRandom(4);
  Step(Button('T'));
  EXPECT_EQ(g_Game.nextScene, SCENE_BOUT_ENTRY);
  EXPECT_EQ(g_Game.tournament.boutStages[0], 1) << "the bout planned stays";
  SeedRandom(4);
  for (int b = 1; b < 9; ++b) EXPECT_EQ(g_Game.tournament.boutStages[b], Random() % 13) << b;
  EXPECT_EQ(PlanBoutCursor(g_Game), 10);

  // On the confirmation page it only leaves.
  Plan(2, 12);
  Step(Button('A'));
  Step(Button('A'));
  // The first plan left SCENE_BOUT_ENTRY here, which would satisfy the check below without Start
  // doing anything.
  g_Game.nextScene = SCENE_NONE;
  const uint8_t planned[2] = {g_Game.tournament.boutStages[0], g_Game.tournament.boutStages[1]};
  Step(Button('T'));
  EXPECT_EQ(g_Game.nextScene, SCENE_BOUT_ENTRY);
  EXPECT_EQ(g_Game.tournament.boutStages[0], planned[0]);
  EXPECT_EQ(g_Game.tournament.boutStages[1], planned[1]);
}

TEST_F(StagePlan, TheRoulettePicksAStageEveryFiveFramesAndHoldsTheCursor) {
  Plan(3, 12);
  Step(Button('S'));
  SeedRandom(3);
  std::vector<int32_t> cursors;
  for (int f = 0; f < 10; ++f) {
    Step(Move(1, 0));  // ignored while it runs
    cursors.push_back(PlanStageCursor(g_Game));
  }
  SeedRandom(3);
  // The declarators are evaluated from left to right, so `first` is the earlier draw.
  const int32_t first = Random() % 13, second = Random() % 13;
  ASSERT_NE(first, second) << "a seed whose picks tell apart";
  // It counts 2, 3, 4, 5 and picks at 1.
  EXPECT_EQ(cursors, (std::vector<int32_t>{0, 0, 0, 0, first, first, first, first, first, second}));
  Step(Button('S'));
  Step(Move(1, 0));
  EXPECT_EQ(PlanStageCursor(g_Game), (second + 1) % 13);
}

TEST_F(StagePlan, AStageWithoutAnyPictureShowsAnEmptyFrame) {
  qvtest::TempDir dir;
  // The current directory belongs to the whole process. The checks below are EXPECTs, which go on
  // after a failure, so the restore at the end is still reached.
  const auto old = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  // A stage list read from nothing: no pictures, no names.
  g_Battle.FreeStageList();
  g_Battle.stageList = new StageInfo[2];
  g_Battle.stageCount = 2;
  const int32_t patterns = g_Screen.GetPatternCount();
  g_Game.tournament.GameNum = 2;
  EnterStagePlan(g_Game);
  EXPECT_EQ(g_Battle.stageList[0].GetPicture(), -1);
  g_Game.wipe.state = WIPE_NONE;
  Plan(2, 2);
  // Two stages make three choices, so three steps show 1, 2 and then 0 again.
  for (int i = 0; i < 3; ++i) {
    Step(Move(1, 0));
    UpdateStagePlan(g_Game);
  }
  g_Battle.ReleaseStageSelectBitmap();
  EXPECT_EQ(g_Screen.GetPatternCount(), patterns) << "everything it made is released";
  g_Battle.FreeStageList();
  std::filesystem::current_path(old);
}

}  // namespace
