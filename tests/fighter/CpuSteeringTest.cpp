// The computer player's steering and buttons in small scenarios on a flat
// floor, each with a fixed seed and the battle step's parity.
#include <gtest/gtest.h>

#include "fighter/CpuFixture.h"
#include "game/Game.h"

namespace cputest {
namespace {

class CpuSteering : public CpuTest {
 protected:
  // Fighter 0 sets out for the one weapon, at (x, y, z), with fighter 1 its
  // target once it holds it.
  CpuBrain& FetchWeaponAt(int32_t x, int32_t y, int32_t z = 0) {
    CpuWeaponView w;
    w.active = true;
    w.x = x;
    w.y = y;
    w.z = z;
    world.weapons = {w};
    CpuBrain& b = Planner(0);
    b.mode_ = CPU_MODE_FETCH_WEAPON;
    b.targetWeapon_ = world.WeaponAt(0);
    b.target_ = &g_Fighters[1];
    b.timer_ = 300;
    return b;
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
    f.UpdateControl(g_Game);
    EXPECT_EQ(b.stickX_, (g_StepCount & 1) ? 1 : 0) << "step " << g_StepCount;
    f.StepAction(g_Game, 0);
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

// Three pixels left of its target the fighter steps back to make room; with
// the map's end or a wall a step behind it, it makes it on the target's far
// side instead of walking on the spot.
TEST_F(CpuSteering, StepsBackPastItsTargetWithTheMapsEndOrAWallBehind) {
  struct Case {
    const char* what;
    int32_t px;    // the fighter, in pixels; the target stands 3 further right
    int32_t wall;  // a wall's column, -1 none
    int8_t stick;
  };
  const Case cases[] = {{"open floor", 100, -1, -1}, {"the map's end", 8, -1, 1}, {"a wall", 98, 11, 1}};
  for (const Case& c : cases) {
    if (c.wall >= 0)
      for (int32_t r = 0; r < 22; ++r) ground.Block(c.wall, r);
    SeedRandom(7);
    CpuBrain& b = Duel(3, c.px);
    for (int i = 0; i < 2; ++i) Step(b);
    EXPECT_EQ(b.stickX_, c.stick) << c.what;
  }
}

TEST_F(CpuSteering, MakesNoAttackOffTheScreenButStillMoves) {
  struct Case {
    int32_t px;
    bool attacks;
  };
  // The view scrolled on from the map's end, which holds fighters a cell
  // inside the map.
  constexpr int32_t SCROLL = 16;
  ground.SetScrollX(SCROLL);
  for (const Case c : {Case{0, false}, Case{1, true}}) {
    SeedRandom(3);
    CpuBrain& b = Duel(20, SCROLL + c.px);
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

// Beyond the view no path is followed, and a run braked at the edge of a
// gap finds the way on blocked: the fighter jumps across where a jump from
// its cell lands on the far side, and stays where none does.
TEST_F(CpuSteering, BeyondTheViewAFighterAtAGapsEdgeJumpsItWhereAJumpCrosses) {
  struct Case {
    const char* name;
    int32_t gapColumns;  // ending at column 61, the fighter stands in 62
    bool jumps;
  };
  const Case cases[] = {{"a gap one jump crosses", 2, true}, {"a gap too wide to jump", 30, false}};
  for (const Case& c : cases) {
    fightertest::FakeGround map(80, 22, 0);
    world.columns = 80;
    world.playMode = PLAY_MODE_SURVIVAL;
    for (int32_t col = 62 - c.gapColumns; col < 62; ++col)
      for (int32_t row = 0; row < 22; ++row) map.Block(col, row);
    Put(0, 0, 500, 84);  // in column 62, beyond the view of 0 to 319
    Fighter& t = Put(1, 1, 20, 84, false);  // far on the other side, in view
    CpuBrain& b = Planner(0);
    b.mode_ = CPU_MODE_ATTACK;
    b.target_ = &t;
    b.timer_ = 400;
    ASSERT_EQ(b.grid_.Link(62, 84 / 8, NAV_LINK_LEFT) != 0, c.jumps) << c.name;
    bool jumped = false;
    for (int i = 0; i < 10 && !jumped; ++i) {
      Step(b);
      EXPECT_EQ(b.navigating_, 0) << c.name;
      jumped = b.punch_ == 1 && b.kick_ == 1;
      if (jumped) {
        EXPECT_EQ(b.jumpKind_, CPU_JUMP_LONG) << c.name;
        EXPECT_EQ(b.stickX_, -1) << c.name << ": across the gap";
      }
    }
    EXPECT_EQ(jumped, c.jumps) << c.name;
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
  g_Fighters[0].SetSkill(0, SKILL_AURA_PUNCH);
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
    f.SetAction(ACT_AURA_PUNCH);
    f.SetFrameCounter(c.frame);
    Step(b);
    EXPECT_EQ(b.punch_, c.punch) << "frame " << c.frame << ", opponent at " << c.opponentDx;
  }
  // Skill 21's move lets go at full charge, with guard.
  f.SetSkill(0, SKILL_STOCK_PUNCH);
  b.Reset();
  b.target_ = &g_Fighters[1];
  b.timer_ = 1000;
  f.SetAction(ACT_STOCK_PUNCH);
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
  attacker.SetAction(ACT_BASIC_PUNCH);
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
  CpuBrain& b = FetchWeaponAt(10500, 8400);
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

// With the stage's largest skid 30 and speed 20 the braking distance is
// 30 x (20 x 3 + 20) x 18 / 50 = 864. A runner led by the grid's way-point
// or fetching a weapon pulls the stick back once its goal is nearer.
TEST_F(CpuSteering, ARunnerBrakesOnceItsGoalIsWithinTheBrakingDistance) {
  struct Case {
    const char* name;
    bool fetching;   // a weapon lies at the goal, else the opponent stands there
    int32_t goalDx;  // pixels ahead of the fighter at x 100
    int8_t stickX;
  };
  const Case cases[] = {
      {"way-point one cell ahead", false, 8, -1},
      {"way-point two cells ahead", false, 16, 1},
      {"weapon 5 pixels ahead", true, 5, -1},
      {"weapon 9 pixels ahead", true, 9, 1},
  };
  world.maxSkid = 30;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CpuBrain& b = Duel(c.fetching ? 150 : c.goalDx);
    Fighter& f = g_Fighters[0];
    f.SetAction(ACT_RUN);
    f.SetVx(500);
    world.weapons.clear();
    if (c.fetching) {
      CpuWeaponView w;
      w.active = true;
      w.x = (100 + c.goalDx) * 100;
      w.y = 8400;
      world.weapons = {w};
      b.mode_ = CPU_MODE_FETCH_WEAPON;
      b.targetWeapon_ = world.WeaponAt(0);
      b.wayColumn_ = w.x / 800;
      b.wayRow_ = w.y / 800;
    }
    Step(b);
    EXPECT_EQ(b.navigating_, c.fetching ? 0 : 1);
    EXPECT_EQ(b.stickX_, c.stickX);
  }
}

// A runner probes its braking distance and one cell more ahead (288 + 800
// with the skid of 10, from x 100 pixels: the cell of x 110): a wall or a
// pit there turns the stick against the run.
TEST_F(CpuSteering, ARunnerTurnsBackWhenTheWayAheadIsClosed) {
  struct Case {
    const char* name;
    int32_t column;  // the closed cell in the fighter's row, -1 none
    bool pit;        // a pit, else a wall
    int8_t stickX;
  };
  const Case cases[] = {
      {"open floor", -1, false, 1},
      {"a wall in the next cell", 13, false, -1},
      {"a pit in the next cell", 13, true, -1},
      {"a wall beyond the probe", 14, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fightertest::FakeGround map(40, 22, 0);
    if (c.column >= 0 && c.pit) map.Block(c.column, 10);
    if (c.column >= 0 && !c.pit) map.SetHeight(c.column, 10, 1020);
    CpuBrain& b = Duel(150);
    Fighter& f = g_Fighters[0];
    f.SetAction(ACT_RUN);
    f.SetVx(500);
    SteerStraight(b, g_Fighters[1]);
    Step(b);
    EXPECT_EQ(b.navigating_, 0);
    EXPECT_EQ(b.stickX_, c.stickX);
  }
}

// An opponent charging its aura (action 91) is not run at: a run about to
// start becomes a walk, a run brakes, and further off than 32 pixels the
// fighter stops moving in depth. On even steps a run's second tap would
// leave the stick at rest, which tells the walk from the run.
TEST_F(CpuSteering, NobodyRunsAtAnOpponentChargingItsAura) {
  struct Case {
    const char* name;
    int32_t action;  // the target's
    bool running, teammate;
    uint8_t kind;
    int32_t dx, dy;
    int8_t stickX, stickY;
    uint8_t runRequest;
  };
  const Case cases[] = {
      {"a run about to start", 91, false, false, KIND_NORMAL, 200, 16, 1, 0, 0},
      {"no aura: the run starts", ACT_STAND, false, false, KIND_NORMAL, 200, 16, 0, 1, 1},
      {"a teammate's aura", 91, false, true, KIND_NORMAL, 200, 16, 0, 1, 1},
      {"the special character", 91, false, false, KIND_SPECIAL_CHARACTER, 200, 16, 0, 1, 1},
      {"running at it", 91, true, false, KIND_NORMAL, 100, 0, -1, 0, 0},
      {"running, no aura", ACT_STAND, true, false, KIND_NORMAL, 100, 0, 1, 0, 0},
      {"33 pixels off", 91, false, false, KIND_NORMAL, 33, 16, 1, 0, 0},
      {"32 pixels off", 91, false, false, KIND_NORMAL, 32, 16, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CpuBrain& b = Duel(c.dx, 100, c.dy);
    Fighter& f = g_Fighters[0];
    Fighter& t = g_Fighters[1];
    f.SetKind(c.kind);
    if (c.running) {
      f.SetAction(ACT_RUN);
      f.SetVx(500);
    }
    if (c.teammate) t.SetTeam(0);
    t.SetAction(c.action);
    SteerStraight(b, t);
    g_StepCount = 1;
    Step(b);
    EXPECT_EQ(b.stickX_, c.stickX);
    EXPECT_EQ(b.stickY_, c.stickY);
    EXPECT_EQ(b.runRequest_, c.runRequest);
  }
}

// With jump power 100 (launch 555, rise 4995, air time 37 frames) a goal 40
// pixels up lies below one jump's rise: the brain steers straight and jumps
// long at it every step. On level ground it jumps now and then (3 %), short
// or long. No jump where the flight is seen to be blocked
// (37 x 3 x 1.2 = 133 pixels at 3 pixels a frame, a wall at 160 to 167).
TEST_F(CpuSteering, JumpsAtAGoalUpALedgeAndNowAndThenOnTheWay) {
  struct Case {
    const char* name;
    int32_t dx, goalZ, vx;
    bool wall;
    uint8_t kind;
    int minJumps, maxJumps;
    bool shortJumps;
  };
  const Case cases[] = {
      {"a goal 40 pixels up", 20, -4000, 0, false, KIND_NORMAL, 1000, 1000, false},
      {"a wall in the flight", 20, -4000, 300, true, KIND_NORMAL, 0, 0, false},
      {"the special character", 20, -4000, 0, false, KIND_SPECIAL_CHARACTER, 0, 0, false},
      {"level ground", 50, 0, 0, false, KIND_NORMAL, 15, 50, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fightertest::FakeGround map(40, 22, 0);
    if (c.wall) map.SetHeight(20, 10, 1020);
    CpuBrain& b = Duel(c.dx);
    Fighter& f = g_Fighters[0];
    f.SetStat(STAT_JUMP, 100);
    f.SetKind(c.kind);
    f.SetVx(c.vx);
    g_Fighters[1].SetZ(c.goalZ);
    SteerStraight(b, g_Fighters[1]);
    int jumps = 0, shortJumps = 0;
    for (int i = 0; i < 1000; ++i) {
      Step(b);
      ASSERT_EQ(b.navigating_, 0);
      if (b.punch_ != 1 || b.kick_ != 1) continue;
      ++jumps;
      if (b.jumpKind_ == CPU_JUMP_SHORT) ++shortJumps;
    }
    EXPECT_GE(jumps, c.minJumps);
    EXPECT_LE(jumps, c.maxJumps);
    EXPECT_EQ(shortJumps > 0, c.shortJumps);
    if (c.shortJumps) {
      EXPECT_LT(shortJumps, jumps) << "long ones as well";
    }
  }
}

// A target 5 pixels off in depth is one pixel beyond the depth an attack
// reaches: the fighter steps toward it in depth instead of standing there
// (two computer players so placed, neither ever changing its mind, stood
// for thousands of steps).
TEST_F(CpuSteering, ATargetJustOutOfReachInDepthIsClosedIn) {
  for (int32_t dy : {5, -5}) {
    SCOPED_TRACE(dy);
    CpuBrain& b = Duel(23, 100, dy);
    SteerStraight(b, g_Fighters[1]);
    Step(b);
    EXPECT_EQ(b.stickY_, dy > 0 ? 1 : -1);
  }
  CpuBrain& b = Duel(23, 100, 4);
  SteerStraight(b, g_Fighters[1]);
  Step(b);
  EXPECT_EQ(b.stickY_, 0) << "within reach: no step in depth";
}

// Teammates link up, or one jumps onto the other, within 5 pixels of
// depth. A teammate 5 pixels and a fraction off is stepped toward in depth
// (taken for near enough, the two walked to and fro beside each other until
// they gave up); one 5 pixels off or nearer is not.
TEST_F(CpuSteering, ATeammateJustOutOfLinkingDepthIsSteppedInto) {
  struct Case {
    int32_t dy;  // the teammate's depth from the fighter, 1/100 pixel
    int8_t stickY;
  };
  const Case cases[] = {{501, 1}, {550, 1}, {599, 1}, {-501, -1}, {-599, -1},
                        {600, 1}, {500, 0}, {-500, 0}, {120, 0}};
  for (int32_t mode : {CPU_MODE_ASSIST, CPU_MODE_TEAM_UP, CPU_MODE_CARRY}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << ", depth " << c.dy);
      g_BattleSetup.UseCombineMove = 1;
      Put(0, 0, 100, 84);
      Fighter& mate = Put(1, 0, 130, 84, false);
      mate.SetY(mate.GetY() + c.dy);
      CpuBrain& b = Planner(0);
      b.SetGoal(mode, 600, &mate);
      Step(b);
      EXPECT_EQ(b.mode_, mode) << "still combining";
      EXPECT_EQ(b.stickY_, c.stickY);
    }
  }
}

// A weapon one step up (4 pixels) and 7 pixels ahead is too high to pick up
// from below: the fighter walks on toward it, up the step, instead of
// standing beside it.
TEST_F(CpuSteering, AWeaponJustUpAStepIsWalkedTo) {
  Put(0, 0, 100, 84);
  Put(1, 1, 250, 84, false);
  ground.SetHeight(13, 10, 4);
  CpuBrain& b = FetchWeaponAt(10776, 8400, -400);
  Step(b);
  Step(b);
  EXPECT_EQ(b.punch_, 0) << "too high to take";
  EXPECT_EQ(b.stickX_, 1) << "on toward it";
}

}  // namespace
}  // namespace cputest
