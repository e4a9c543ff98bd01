// Stage objects tick by tick, without a window: the program's start, waits
// and halting, motion and glides, the seven triggers with their corrections,
// the loop timer, the step cap, and the drawing of tiles and shadows.
#include <gtest/gtest.h>

#include "ScriptFixtures.h"
#include "data/BattleSetup.h"
#include "data/ScriptVars.h"
#include "data/SystemResources.h"
#include "platform/FrameLoop.h"
#include "platform/PixelFormat.h"

namespace {

using qvtest::Lines;
using qvtest::ScriptTest;

class StageObjectTest : public ScriptTest {
 protected:
  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) stage_.UpdateObjects();
  }
  void SetHeight(int32_t column, int32_t row, uint8_t height) {
    stage_.GetMap().GetCell(column, row)->SetHeight(height);
  }
};

TEST_F(StageObjectTest, FirstTickRunsTheHomeLabel) {
  StageObject& o = Program({"1 10 0", "1 11 0", "1 12 0", "1 13 0", "1 14 0", "1 15 0", "1 16 0"},
                           "0 0 0 0 5");
  EXPECT_EQ(o.GetPattern(), -1);
  Tick();
  EXPECT_EQ(o.GetPattern(), 15);
  EXPECT_EQ(o.GetProgramCounter(), 5);
}

TEST_F(StageObjectTest, AWaitRunsTheNextCommandOnItsLastTick) {
  StageObject& o = Program({"0", "0", "0", "0", "0", "1 5 3", "1 6 0"}, "0 0 0 0 5");
  Tick();
  EXPECT_EQ(o.GetPattern(), 5);
  Tick(2);
  EXPECT_EQ(o.GetPattern(), 5);
  Tick();
  EXPECT_EQ(o.GetPattern(), 6);
  EXPECT_EQ(o.GetProgramCounter(), 6);
}

TEST_F(StageObjectTest, WaitZeroHaltsTheProgramButNotTheMotion) {
  FlatMap(40, 10);
  StageObject& o = Program({"3 1 50", "1 7 0", "1 8 0"}, "0 10 10 0 0");
  Tick(5);
  EXPECT_EQ(o.GetPattern(), 7);
  EXPECT_EQ(o.GetProgramCounter(), 1);
  EXPECT_EQ(o.GetX(), 1000 + 4 * 50);
}

TEST_F(StageObjectTest, ANegativeWaitRepeatsItsCommandAndTheEndReturnsHome) {
  StageObject& o = Program({"24 0 1 1", "1 0 -1"});
  ScriptVars[0] = 0;
  Tick(3);
  EXPECT_EQ(ScriptVars[0], 1);  // command 1 again each tick, command 0 only once
  EXPECT_EQ(o.GetProgramCounter(), 1);
  StageObject& p = Program({"24 0 1 1", "1 0 1"});
  ScriptVars[0] = 0;
  Tick(3);  // each wait runs out past the last command: back to the home label
  EXPECT_EQ(ScriptVars[0], 3);
  EXPECT_EQ(p.GetWait(), 1);
  ScriptVars[0] = 0;
}

TEST_F(StageObjectTest, RunningPastTheLastCommandKeepsTheWait) {
  StageObject& o = Program({"1 3 2", "13 5 5 0"});
  Tick(3);
  EXPECT_EQ(o.GetX(), 500);
  EXPECT_EQ(o.GetWait(), 0);  // the wait had counted down to 0
  EXPECT_EQ(o.GetProgramCounter(), 2);
  const int32_t x = o.GetX();
  Tick(3);
  EXPECT_EQ(o.GetX(), x);
}

TEST_F(StageObjectTest, EdgeTriggersSnapToTheEdgeAndRunTheirProgram) {
  FlatMap(40, 10);  // W = 32000, H = 8000
  StageObject& o = Program({"4 1 *edge", "1 0 0", "*edge 24 0 0 1", "1 0 0"}, "0 318 10 0 0");
  ScriptVars[0] = 0;
  Tick();  // the program arms the trigger after the tick's move
  o.SetPosition(32000 - 100, 1000, 0);
  o.SetVelocity(200, 0, 0);
  Tick();
  EXPECT_EQ(o.GetX(), 32000);
  EXPECT_EQ(ScriptVars[0], 1);
  EXPECT_EQ(o.GetTriggerLabel(TRIGGER_X_EDGE), -1);  // fired triggers disarm
  Tick();
  EXPECT_EQ(o.GetX(), 32200);  // unarmed, it leaves the map

  StageObject& y = Program({"4 4 *edge", "1 0 0", "*edge 24 0 0 2", "1 0 0"}, "0 10 5 0 0");
  Tick();
  y.SetVelocity(0, -600, 0);
  Tick();
  EXPECT_EQ(y.GetY(), 0);
  EXPECT_EQ(ScriptVars[0], 2);
  ScriptVars[0] = 0;
}

TEST_F(StageObjectTest, WithoutAMapAnEdgeTriggerFiresForAnyMoveRight) {
  StageObject& o = Program({"4 1 *edge", "1 0 0", "*edge 1 9 0"}, "3 50 50 0 0");
  Tick();
  o.SetVelocity(1, 0, 0);
  Tick();
  EXPECT_EQ(o.GetX(), 0);
  EXPECT_EQ(o.GetPattern(), 9);
}

TEST_F(StageObjectTest, LandingSetsTheHeightAndKeepsTheFall) {
  FlatMap(40, 10);
  StageObject& o = Program({"4 2 *land", "3 0 0 0 0 1 -600", "1 0 0", "*land 1 4 0"}, "0 10 10 5 0");
  Tick();  // arms the trigger and starts the fall
  EXPECT_EQ(o.GetZ(), 500);
  Tick();
  EXPECT_EQ(o.GetZ(), 0);
  EXPECT_EQ(o.GetVelocityZ(), -600);
  EXPECT_EQ(o.GetPattern(), 4);
}

TEST_F(StageObjectTest, WallsBackTheObjectOutOfTheWallCell) {
  FlatMap(40, 10);
  SetHeight(3, 1, 4);  // 16 pixels: a wall
  SetHeight(3, 2, 1);  // 4 pixels: a step
  const std::vector<std::string> right{"4 5 *wall", "3 1 300", "1 0 0", "*wall 1 2 0"};
  StageObject& o = Program(right, "0 22 10 0 0");
  Tick(2);  // the second tick moves into cell 3
  EXPECT_EQ(o.GetX(), 3 * 800 - 1);
  EXPECT_EQ(o.GetPattern(), 2);

  StageObject& step = Program(right, "0 22 18 0 0");
  Tick(2);
  EXPECT_EQ(step.GetX(), 2500);
  EXPECT_EQ(step.GetPattern(), 0);

  SetHeight(1, 5, 6);
  StageObject& left = Program({"4 5 *wall", "3 1 -300", "1 0 0", "*wall 1 2 0"}, "0 21 42 0 0");
  Tick(2);
  EXPECT_EQ(left.GetPattern(), 0);  // 1800 is still in cell 2
  Tick();
  EXPECT_EQ(left.GetX(), 2 * 800);
  EXPECT_EQ(left.GetPattern(), 2);

  SetHeight(6, 3, 6);
  StageObject& down = Program({"4 6 *wall", "3 0 0 1 300", "1 0 0", "*wall 1 2 0"}, "0 50 18 0 0");
  Tick(3);
  EXPECT_EQ(down.GetY(), 3 * 800 - 1);
  EXPECT_EQ(down.GetPattern(), 2);

  // Only the diagonal cell is high: a corner wall, which both wall triggers take.
  SetHeight(5, 5, 6);
  StageObject& corner = Program({"4 5 *wall 6 *wall", "3 1 300 1 300", "1 0 0", "*wall 24 0 1 1", "1 2 0"},
                                "0 39 39 0 0");
  ScriptVars[0] = 0;
  Tick(2);
  EXPECT_EQ(corner.GetX(), 5 * 800 - 1);
  EXPECT_EQ(corner.GetY(), 5 * 800 - 1);
  EXPECT_EQ(ScriptVars[0], 2);
  ScriptVars[0] = 0;
}

TEST_F(StageObjectTest, ContactsFireTheHitOrTheGuardTrigger) {
  StageObject& o = Program({"42 1 0 0 1 0 25", "4 3 *hit", "1 0 0", "*hit 1 3 0", "*guard 1 7 0"});
  g_BattleSetup.fighterCount = 4;
  Tick();
  HitInfo contact;
  contact.victimIndex = 2;
  contact.guarded = 1;
  o.OnHit(0, contact);  // guarded, and only the hit trigger armed
  EXPECT_EQ(o.GetHitCooldown(2), 25);
  EXPECT_EQ(o.GetPattern(), 0);
  Tick();
  EXPECT_EQ(o.GetHitCooldown(2), 24);
  o.OnHit(1, HitInfo{});  // ignored
  EXPECT_EQ(o.GetHitCooldown(0), 0);
  contact.guarded = 0;
  o.OnHit(0, contact);
  EXPECT_EQ(o.GetPattern(), 3);
  EXPECT_EQ(o.GetTriggerLabel(TRIGGER_HIT), -1);
  g_BattleSetup.fighterCount = 0;
}

TEST_F(StageObjectTest, AGlideStopsOnItsLastTick) {
  FlatMap(40, 10);
  StageObject& o = Program({"30 1 110 0 0 0 0 10 1", "1 0 0"}, "0 10 10 0 0");
  Tick();  // the program sets the glide after this tick's move
  EXPECT_EQ(o.GetVelocityX(), 1000);
  EXPECT_EQ(o.GetGlideTicks(), 10);
  Tick(9);
  EXPECT_EQ(o.GetVelocityX(), 1000);
  EXPECT_EQ(o.GetX(), 10000);
  Tick();
  EXPECT_EQ(o.GetVelocityX(), 0);
  EXPECT_EQ(o.GetX(), 11000);
  Tick();
  EXPECT_EQ(o.GetX(), 11000);
}

TEST_F(StageObjectTest, TheLoopTimerLeavesTheLoop) {
  StageObject& o = Program({"11 *body 255 3", "1 9 0", "*body 24 0 1 1", "1 0 1", "255"});
  ScriptVars[0] = 0;
  Tick();  // the loop starts and runs its body once
  EXPECT_EQ(ScriptVars[0], 1);
  EXPECT_EQ(o.GetLoopCount(), 255);
  Tick(2);
  EXPECT_EQ(ScriptVars[0], 3);
  Tick();  // the timer runs out: on after the loop command
  EXPECT_EQ(o.GetPattern(), 9);
  EXPECT_EQ(o.GetLoopCount(), 0);
  EXPECT_EQ(ScriptVars[0], 3);
  ScriptVars[0] = 0;
}

TEST_F(StageObjectTest, AProgramThatNeverStopsIsHalted) {
  StageObject& o = Program({"*spin 24 0 1 1", "17 *spin"});
  ScriptVars[0] = 0;
  Tick();
  EXPECT_EQ(o.GetWait(), 0);
  EXPECT_EQ(ScriptVars[0], MOVE_STEP_CAP / 2);
  Tick(3);  // halted: nothing runs any more
  EXPECT_EQ(ScriptVars[0], MOVE_STEP_CAP / 2);

  // Two triggers whose programs never stop share the tick's budget.
  FlatMap(40, 10);
  StageObject& both = Program({"4 1 *spin 4 4 *spin", "1 0 0", "*spin 24 0 1 1", "17 *spin"}, "0 10 10 0 0");
  Tick();
  ScriptVars[0] = 0;
  both.SetVelocity(-2000, -2000, 0);
  Tick();
  EXPECT_EQ(ScriptVars[0], MOVE_STEP_CAP / 2);
  EXPECT_EQ(both.GetWait(), 0);

  // Objects that jump one another forever end just the same.
  ASSERT_EQ(Load(Lines({"#MOVE", "*a 25 1 1 *b", "1 0 0", "*b 25 0 0 *a", "1 0 0", "#MOVEEND", "#PUT",
                        "0 0 0 0 *a", "0 0 0 0 *b", "#PUTEND"})),
            1);
  Tick();
  EXPECT_EQ(stage_.GetObject(0)->GetPattern(), 0);
  EXPECT_EQ(stage_.GetObject(1)->GetPattern(), 0);
  ScriptVars[0] = 0;
}

TEST_F(StageObjectTest, SpeedSetsTheTicksPerUpdate) {
  FlatMap(40, 10);
  StageObject& o = Program({"1 0 0"}, "0 10 10 0 0");
  o.SetVelocity(100, 0, 0);
  stage_.SetObjectSpeed(150);
  std::vector<int32_t> moved;
  for (int i = 0; i < 4; ++i) {
    const int32_t before = o.GetX();
    stage_.UpdateObjects();
    moved.push_back(o.GetX() - before);
  }
  EXPECT_EQ(moved, (std::vector<int32_t>{100, 200, 100, 200}));
  stage_.SetObjectSpeed(0);
  EXPECT_EQ(stage_.GetObjectSpeed(), 1);
}

TEST_F(StageObjectTest, FrozenObjectsDoNotTickAndSwitchedOffOnesNeither) {
  FlatMap(40, 10);
  StageObject& o = Program({"3 1 100", "1 0 0"}, "0 10 10 0 0");
  Tick(2);  // the program sets the velocity after the first tick's move
  o.SetFrozen(1);
  Tick();
  EXPECT_EQ(o.GetX(), 1100);
  o.SetFrozen(0);
  o.SetActive(0);
  Tick();
  EXPECT_EQ(o.GetX(), 1100);
  stage_.ResetObjects();
  EXPECT_EQ(o.IsActive(), 1);
  EXPECT_EQ(o.GetX(), 1000);
  EXPECT_EQ(o.GetVelocityX(), 0);
}

class StageObjectDrawTest : public StageObjectTest {
 protected:
  void SetUp() override {
    StageObjectTest::SetUp();
    g_Screen.SetDrawFrame(1);
    Clear();
  }
  void Clear() {
    Surface& s = g_Screen.DrawBuffer();
    for (int y = 0; y < s.Height(); ++y)
      for (int x = 0; x < s.Width(); ++x) s.Row(y)[x] = 0;
  }
  uint16_t At(int x, int y) { return g_Screen.DrawBuffer().Row(y)[x]; }
  // A pattern w x h of colour `fill` whose first column is `edge`.
  int32_t MarkedPattern(int32_t w, int32_t h, uint16_t fill, uint16_t edge) {
    const int32_t slot = g_Screen.CreatePat(-1, w, h, 0, 0);
    uint16_t* pixels = nullptr;
    int32_t pitch = 0;
    EXPECT_EQ(g_Screen.LockPat(slot, pixels, pitch), 1);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) pixels[y * pitch + x] = x == 0 ? edge : fill;
    g_Screen.UnlockPat(slot);
    return slot;
  }
};

TEST_F(StageObjectDrawTest, TilingAcrossStartsBeforeTheLeftEdge) {
  const uint16_t blue = RGB16(0, 0, 255), red = RGB16(255, 0, 0);
  const int32_t slot = MarkedPattern(64, 16, blue, red);
  StageObject& o = Program({"35 1 0", "1 0 0"}, "3 100 20 0 0");
  Tick();
  o.Draw(slot);  // pattern 0 of the objects is this slot
  for (int x = 0; x < 320; ++x) {
    const bool columnStart = (x + 28) % 64 == 0;
    ASSERT_EQ(At(x, 20), columnStart ? red : blue) << "x " << x;
  }
  EXPECT_EQ(At(100, 36), 0);  // one row only
  Clear();
  o.Draw(-1);  // no EntryPat: nothing to draw from
  EXPECT_EQ(At(100, 20), 0);
}

TEST_F(StageObjectDrawTest, TilingBothWaysCoversTheScreen) {
  const int32_t slot = MarkedPattern(50, 70, RGB16(0, 255, 0), RGB16(0, 255, 0));
  StageObject& o = Program({"35 1 1", "1 0 0"}, "3 -30 -10 0 0");
  Tick();
  o.Draw(slot);
  for (int y = 0; y < 240; y += 7)
    for (int x = 0; x < 320; x += 3) ASSERT_NE(At(x, y), 0) << x << "," << y;
}

TEST_F(StageObjectDrawTest, TheShadowOnWaterFlickersAndRises) {
  FlatMap(40, 10);
  MapCell& water = *stage_.GetMap().GetCell(2, 2);
  water.SetKind(11);
  water.SetSinkPixels(6);
  const int32_t savedShadow = g_ShadowPat;
  g_ShadowPat = MarkedPattern(16, 4, RGB16(255, 255, 0), RGB16(255, 255, 0));
  StageObject& o = Program({"28 1", "1 0 0"}, "2 20 20 20 0");
  Tick();
  // An actor's shadow: x - 8, depth + scroll y - 2, raised by the sink.
  const int sy = 20 - 0 + stage_.GetScrollY() - 2 - 6;
  g_FrameCount = 2;
  o.Draw(-1);  // the figure itself has no pattern base: only the shadow shows
  EXPECT_NE(At(12, sy), 0);
  EXPECT_EQ(At(12, sy + 6), 0);
  Clear();
  g_FrameCount = 3;
  o.Draw(-1);
  EXPECT_EQ(At(12, sy), 0);
  // On dry ground with a sink it is not drawn at all, without one plainly.
  water.SetKind(0);
  g_FrameCount = 2;
  Clear();
  o.Draw(-1);
  EXPECT_EQ(At(12, sy), 0);
  EXPECT_EQ(At(12, sy + 6), 0);
  water.SetSinkPixels(0);
  o.Draw(-1);
  EXPECT_NE(At(12, sy + 6), 0);
  g_ShadowPat = savedShadow;
  g_FrameCount = 0;
}

TEST_F(StageObjectTest, BreakingARunSwitchesOffTheObjectsOnIt) {
  FlatMap(40, 10);
  StageMap& map = stage_.GetMap();
  ASSERT_EQ(map.AllocTraps(2), 1);
  map.GetTrap(0)->flags = TRAP_RUN_START;
  map.GetTrap(1)->flags = TRAP_RUN_CONTINUE;
  map.GetCell(4, 3)->SetTrapNo(1);
  map.GetCell(5, 3)->SetTrapNo(2);
  map.GetCell(6, 3)->SetTrapNo(2);
  // Type-1 objects hold screen depth: scroll y 0 here, so row = y / 8.
  ASSERT_EQ(Load(Lines({"#PUT", "1 28 26 0 0", "1 48 26 0 0", "1 60 26 0 0", "0 40 26 0 0", "1 40 34 0 0",
                        "#PUTEND"})),
            1);
  const CellRect r = stage_.BreakCellRun(5, 3);
  EXPECT_EQ(r.left, 4);
  EXPECT_EQ(r.right, 7);
  EXPECT_EQ(stage_.GetObject(0)->IsActive(), 0);  // column 3, one left of the run
  EXPECT_EQ(stage_.GetObject(1)->IsActive(), 0);  // column 6, its last cell
  EXPECT_EQ(stage_.GetObject(2)->IsActive(), 1);  // column 7
  EXPECT_EQ(stage_.GetObject(3)->IsActive(), 1);  // type 0 stays
  EXPECT_EQ(stage_.GetObject(4)->IsActive(), 1);  // another row
}

}  // namespace
