// The computer player's steering and buttons in small scenarios on a flat
// floor, each with a fixed seed and the battle step's parity.
#include <gtest/gtest.h>

#include "fighter/CpuFixture.h"

namespace cputest {
namespace {

class CpuSteering : public CpuTest {
 protected:
  // Fighter 0 (computer) attacks fighter 1, dx pixels to its right.
  CpuBrain& Duel(int32_t dx, int32_t px = 100) {
    Put(0, 0, px, 84);
    Put(1, 1, px + dx, 84, false);
    CpuBrain& b = Planner(0);
    b.mode_ = CPU_MODE_ATTACK;
    b.target_ = &g_Fighters[1];
    b.timer_ = 400;
    return b;
  }
  void Step(CpuBrain& b) {
    ++g_StepCount;
    b.Think();
  }
};

TEST_F(CpuSteering, WalksTowardAGoalTwentyPixelsAhead) {
  CpuBrain& b = Duel(20);
  for (int i = 0; i < 10; ++i) {
    Step(b);
    EXPECT_EQ(b.stickX_, 1) << "step " << i;
    EXPECT_EQ(b.runRequest_, 0);
  }
}

TEST_F(CpuSteering, ATeleporterLandingFarFromItsGoalAimsAtTheNearerFreeSpot) {
  // The goal lies 200 pixels right. From the view (the middle plus 128
  // pixels right) the spot is nearer than from the fighter (128 right of it):
  // the stick points at the view's band and the punch asks for the jump.
  CpuBrain& b = Duel(200, 60);
  b.teleportSkill_ = 1;
  g_Fighters[0].SetAction(ACT_LAND_B);
  g_Fighters[0].SetNextAction(ACT_LAND_B);
  Step(b);
  EXPECT_EQ(b.stickX_, 1);
  EXPECT_EQ(b.stickY_, 0);
  EXPECT_EQ(b.punch_, 1);
  EXPECT_EQ(b.kick_, 0);

  // No free cell right of the fighter's spot: the view's search ends up
  // further off than the fighter's own.
  for (int32_t c = 24; c < 40; ++c)
    for (int32_t r = 0; r < 22; ++r) ground.Block(c, r);
  Step(b);
  EXPECT_EQ(b.stickX_, 1);
  EXPECT_EQ(b.kick_, 1);
  EXPECT_EQ(b.punch_, 0);
}

TEST_F(CpuSteering, StartsARunBySecondTapsOnOddSteps) {
  CpuBrain& b = Duel(100);
  SetCpuControlSource(&g_CpuBrains);
  Fighter& f = g_Fighters[0];
  f.SetControlOn(1);
  bool ran = false;
  for (int i = 0; i < 12 && !ran; ++i) {
    ++g_StepCount;
    f.UpdateControl();
    EXPECT_EQ(b.stickX_, (g_StepCount & 1) ? 1 : 0) << "step " << g_StepCount;
    f.StepAction(0);
    ran = f.GetAction() == ACT_RUN;
  }
  SetCpuControlSource(nullptr);
  EXPECT_TRUE(ran);
}

TEST_F(CpuSteering, StepsBackWhenTooCloseAndAttacksFromFourPixels) {
  struct Case {
    int32_t dx;
    bool attacks;
  };
  for (const Case c : {Case{3, false}, Case{4, true}, Case{31, true}, Case{33, false}}) {
    SeedRandom(7);
    CpuBrain& b = Duel(c.dx);
    bool pressed = false;
    for (int i = 0; i < 12; ++i) {
      Step(b);
      if (i > 0 && c.dx == 3) {
        EXPECT_EQ(b.stickX_, -1) << "steps back";
      }
      // Punch and kick together would be a jump, not an attack.
      pressed = pressed || ((b.punch_ != 0) != (b.kick_ != 0));
    }
    EXPECT_EQ(pressed, c.attacks) << c.dx << " pixels";
  }
}

TEST_F(CpuSteering, MakesNoAttackOffTheScreenButStillMoves) {
  struct Case {
    int32_t px;
    bool attacks;
  };
  for (const Case c : {Case{0, false}, Case{1, true}}) {
    SeedRandom(3);
    CpuBrain& b = Duel(20, c.px);
    bool pressed = false, moved = false;
    for (int i = 0; i < 40; ++i) {
      Step(b);
      pressed = pressed || b.punch_ || b.kick_;
      moved = moved || b.stickX_ == 1;
    }
    EXPECT_EQ(pressed, c.attacks) << "at screen x " << c.px;
    EXPECT_TRUE(moved) << "at screen x " << c.px;
  }
}

TEST_F(CpuSteering, AJumpOntoALedgeIsWithdrawnWhenItsLandingCannotBeStoodOn) {
  struct Case {
    const char* name;
    int32_t landing;  // 0 floor, 1 pit or trap, 2 wall
    bool jumps;
  };
  const Case cases[] = {{"floor", 0, true}, {"pit", 1, false}, {"wall", 2, false}};
  for (const Case& c : cases) {
    fightertest::FakeGround map(40, 22, 0);
    map.SetHeight(6, 10, 10);  // a ledge 10 pixels up just ahead
    // 29 frames at 1.2 times 5 pixels a frame: the cell of x 218 pixels.
    if (c.landing == 1) map.Block(27, 10);
    if (c.landing == 2) map.SetHeight(27, 10, 1020);
    CpuBrain& b = Duel(200, 44);
    g_Fighters[0].SetVx(500);
    Step(b);
    EXPECT_EQ(b.punch_ == 1 && b.kick_ == 1, c.jumps) << c.name;
    if (c.jumps) {
      EXPECT_EQ(b.jumpKind_, CPU_JUMP_LONG) << c.name;
    }
  }
}

TEST_F(CpuSteering, TheChargePunchHoldsTwentyFramesAndTheAuraReleasesNearAnOpponent) {
  CpuBrain& b = Duel(100);
  g_Fighters[0].SetSkill(0, 20);
  b.Reset();
  b.target_ = &g_Fighters[1];
  b.timer_ = 1000;
  int i = 0;
  while (b.punch_ != 20 && i++ < 1000) Step(b);
  ASSERT_EQ(b.punch_, 20) << "never charged";
  ControlReading r;
  for (int k = 0; k < 19; ++k) {
    Step(b);
    b.FillReading(r);
    ASSERT_NE(r.down[INPUT_A], 0) << "held for 20 frames, frame " << k;
  }
  Fighter& f = g_Fighters[0];
  struct Case {
    int32_t frame, opponentDx;
    uint8_t punch;
  };
  for (const Case c : {Case{10, 100, 1}, Case{40, 100, 0}, Case{40, -100, 1}}) {
    g_Fighters[1].SetX(f.GetX() + c.opponentDx * 100);
    f.SetAction(91);
    f.SetFrameCounter(c.frame);
    Step(b);
    EXPECT_EQ(b.punch_, c.punch) << "frame " << c.frame << ", opponent at " << c.opponentDx;
  }
  // Skill 21's move lets go at full charge, with guard.
  f.SetSkill(0, 21);
  b.Reset();
  b.target_ = &g_Fighters[1];
  b.timer_ = 1000;
  f.SetAction(92);
  ControlTestAccess::SetChargeLevel(f, 3);
  Step(b);
  EXPECT_EQ(b.punch_, 0);
  EXPECT_EQ(b.guard_, 1);
  ControlTestAccess::SetChargeLevel(f, 0);
  Step(b);
  EXPECT_EQ(b.punch_, 1);
}

TEST_F(CpuSteering, GuardsAgainstDangerHalfTheTimeAndAlwaysOnceGuarding) {
  CpuBrain& b = Duel(20);
  Fighter& attacker = g_Fighters[1];
  attacker.SetFacing(0);
  attacker.SetAction(124);
  ControlTestAccess::SetDepthReach(attacker, 10);
  int guarded = 0;
  for (int i = 0; i < 400; ++i) {
    Step(b);
    if (b.guard_) ++guarded;
  }
  EXPECT_GT(guarded, 150);
  EXPECT_LT(guarded, 250);
  g_Fighters[0].SetAction(ACT_GUARD);
  for (int i = 0; i < 20; ++i) {
    Step(b);
    EXPECT_EQ(b.guard_, 1);
  }
  attacker.SetAction(ACT_STAND);
  Step(b);
  EXPECT_EQ(b.guard_, 0);
  EXPECT_EQ(b.guardCount_, 0);
}

TEST_F(CpuSteering, PicksUpAWeaponWithinReachAndGivesUpWhenStuck) {
  Put(0, 0, 100, 84);
  Put(1, 1, 250, 84, false);
  CpuWeaponView w;
  w.active = true;
  w.x = 10500;
  w.y = 8400;
  world.weapons = {w};
  CpuBrain& b = Planner(0);
  b.mode_ = CPU_MODE_FETCH_WEAPON;
  b.targetWeapon_ = world.WeaponAt(0);
  b.target_ = &g_Fighters[1];
  b.timer_ = 300;
  Step(b);
  Step(b);
  EXPECT_EQ(b.punch_, 1) << "within 7 pixels";

  world.weapons[0].x = 15000;
  int frames = 0;
  while (b.mode_ == CPU_MODE_FETCH_WEAPON && frames < 100) {
    Step(b);
    ++frames;
  }
  EXPECT_EQ(b.mode_, CPU_MODE_ATTACK);
  EXPECT_GT(frames, 60) << "the stick was held for more than 60 frames first";
  EXPECT_LT(frames, 70);
}

TEST_F(CpuSteering, AStickReversalWaitsForASteadyPush) {
  CpuBrain& b = Duel(20);
  b.stickXRun_ = -3;
  Step(b);
  EXPECT_EQ(b.stickX_, -1) << "a push of 3 frames to the left is kept";
  EXPECT_EQ(b.stickXRun_, -4);
  b.stickXRun_ = -6;
  Step(b);
  EXPECT_EQ(b.stickX_, 1);
  EXPECT_EQ(b.stickXRun_, 1);
}

TEST_F(CpuSteering, AssistsJumpOntoTheCallerWhenTheirPathsMeet) {
  Put(0, 0, 100, 84);
  Put(1, 0, 130, 84, false);
  CpuBrain& b = Planner(0);
  b.SetTarget(g_Fighters[1], 1);
  g_BattleSetup.UseCombineMove = 1;
  g_Fighters[0].SetVx(100);  // 22 frames at 1 pixel a frame: just short of the caller
  Step(b);
  EXPECT_EQ(b.stickX_, 1);
  EXPECT_EQ(b.jumpKind_, CPU_JUMP_NONE);
  g_Fighters[0].SetVx(140);
  Step(b);
  EXPECT_EQ(b.jumpKind_, CPU_JUMP_LONG);
  EXPECT_EQ(b.punch_, 1);
  EXPECT_EQ(b.kick_, 1);
}

}  // namespace
}  // namespace cputest
