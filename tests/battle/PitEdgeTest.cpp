// Fighters coming down on either side of a pit's edges, through the battle
// step on a small map: on the floor they stand at its height, over the pit
// they fall and leave play (or come back from above), and nobody is left
// below the floor, a rider on the head of a carrier that fell in included.
#include "battle/BattleFixture.h"
#include "data/Skills.h"

#include <string>

namespace {

using battletest::BattleFixture;

// The pit takes columns 40 to 42 of every row: pixels 320 to 343.
constexpr int PIT_FIRST = 40, PIT_LAST = 42;
constexpr int ROW_Y = 10 * 800 + 400;
constexpr int DROP = 4000;          // 40 pixels above the floor
constexpr int RIDE_HEIGHT = 2400;   // a rider lies 24 pixels over its carrier
constexpr int STEPS = 240;
// The longest a fighter may spend below level 0: a fall from the floor to
// 32 pixels under it takes 15 steps.
constexpr int FALL_STEPS = 20;

enum class Comer { FALL, KNOCKED, CARRIER };

struct Case {
  const char* where;
  int px;    // the pixel column it comes down on
  bool pit;  // over the pit
};
const Case CASES[] = {
    {"the last floor pixel before the pit", PIT_FIRST * 8 - 1, false},
    {"the pit's first pixel", PIT_FIRST * 8, true},
    {"the middle of the pit", (PIT_FIRST + PIT_LAST + 1) * 4, true},
    {"the pit's last pixel", PIT_LAST * 8 + 7, true},
    {"the first floor pixel after the pit", PIT_LAST * 8 + 8, false},
};

class PitEdge : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    for (int c = PIT_FIRST; c <= PIT_LAST; ++c)
      for (int r = 0; r < g_Game.stage.GetRowCount(); ++r) {
        MapCell* cell = g_Game.stage.GetMap().GetCell(c, r);
        cell->SetKind(7);
        cell->SetHeight(255);
      }
  }

  // Two teams of two; slots 1 and 3 stand far off so that the battle goes
  // on whoever falls in. Nobody is steered.
  void LineUpAfresh(uint8_t pitRule) {
    g_Game.scene = SCENE_FIGHT;
    LineUp({2, 2});
    g_BattleSetup.BlackHoleType = pitRule;
    for (Fighter& f : g_Fighters) f.SetCpu(0);
    g_Fighters[1].SetPosition(200 * 100, ROW_Y);
    g_Fighters[3].SetPosition(440 * 100, ROW_Y);
    g_Game.stage.SetScroll(PIT_FIRST * 8, 1);  // the pit in the middle of the view
  }

  // The fighter of slot 0 comes down from above on pixel column px as
  // `comer` says; a carrier brings the lying enemy of slot 2 on its head.
  void ComeDown(Comer comer, int px) {
    Fighter& f = g_Fighters[0];
    f.SetPosition(px * 100, ROW_Y);
    f.SetZ(-DROP);
    f.SetAirborne(1);
    f.SetGravity(30);
    f.SetVz(0);
    const int action = comer == Comer::KNOCKED ? ACT_HIT_IN_AIR : ACT_FALL;
    f.SetAction(action);
    f.SetNextAction(action);
    if (comer != Comer::CARRIER) return;
    Fighter& rider = g_Fighters[2];
    rider.SetPosition(px * 100, ROW_Y);
    rider.SetZ(-DROP - RIDE_HEIGHT);
    rider.SetAction(ACT_LYING_FACE_UP);
    rider.SetNextAction(ACT_LYING_FACE_UP);
    rider.SetDownTime(255);  // it lies there for the whole test
    f.SetCarrying(1);
    f.SetPartner(&rider);
    rider.RideOn(f);
  }

  // Steps the battle; says which fighter in play spent longer below level
  // 0 than a fall into a pit takes, and when.
  std::string Run() {
    int below[8] = {};
    for (int step = 0; step < STEPS; ++step) {
      g_Battle.RunBattleStep(g_Game);
      for (int s = 0; s < 4; ++s) {
        const Fighter& f = g_Fighters[s];
        below[s] = f.GetAction() != ACT_OUT && f.GetZ() > 0 ? below[s] + 1 : 0;
        if (below[s] > FALL_STEPS)
          return "f" + std::to_string(s) + " below the floor at z " + std::to_string(f.GetZ()) + " in action " +
                 std::to_string(f.GetAction()) + " by step " + std::to_string(step);
      }
    }
    return "";
  }

  // In play on the floor under it, or carried lying on a head.
  static void ExpectStandingOnTheFloor(const Fighter& f, int32_t over = 0) {
    EXPECT_NE(f.GetAction(), ACT_OUT);
    EXPECT_EQ(f.IsAirborne(), 0);
    EXPECT_EQ(f.GetZ(), -g_Game.stage.GetGroundHeight(f.GetX() / 100, f.GetY() / 100) * 100 - over);
  }
};

TEST_F(PitEdge, OnTheFloorAFighterStandsOverThePitItLeavesPlay) {
  for (const Comer comer : {Comer::FALL, Comer::KNOCKED, Comer::CARRIER})
    for (const Case& c : CASES) {
      SCOPED_TRACE(std::string(comer == Comer::FALL      ? "a fall"
                               : comer == Comer::KNOCKED ? "a knocked fighter"
                                                         : "a carrier with a rider") +
                   " on " + c.where);
      LineUpAfresh(0);
      ComeDown(comer, c.px);
      EXPECT_EQ(Run(), "");
      const Fighter& f = g_Fighters[0];
      const Fighter& rider = g_Fighters[2];
      if (c.pit) {
        EXPECT_EQ(f.GetAction(), ACT_OUT);
        if (comer == Comer::CARRIER) {
          EXPECT_EQ(rider.GetAction(), ACT_OUT) << "the rider falls in after its carrier";
          EXPECT_EQ(rider.IsRiding(), 0);
        }
      } else {
        ExpectStandingOnTheFloor(f);
        EXPECT_EQ(f.GetX(), c.px * 100) << "it came straight down";
        if (comer == Comer::CARRIER) {
          EXPECT_EQ(rider.IsRiding(), 1);
          EXPECT_EQ(rider.GetZ(), f.GetZ() - RIDE_HEIGHT);
        }
      }
      EXPECT_EQ(g_Fighters[1].GetZ(), 0) << "the others stand where they stood";
      EXPECT_EQ(g_Fighters[3].GetZ(), 0);
    }
}

TEST_F(PitEdge, UnderTheComeBackRuleAFighterOverThePitDropsInOnTheFloor) {
  for (const Comer comer : {Comer::FALL, Comer::CARRIER})
    for (const Case& c : CASES) {
      if (!c.pit) continue;
      SCOPED_TRACE(std::string(comer == Comer::FALL ? "a fall" : "a carrier with a rider") + " on " + c.where);
      LineUpAfresh(1);
      ComeDown(comer, c.px);
      EXPECT_EQ(Run(), "");
      const Fighter& f = g_Fighters[0];
      ExpectStandingOnTheFloor(f);
      EXPECT_TRUE(f.GetX() / 800 < PIT_FIRST || f.GetX() / 800 > PIT_LAST) << "back on firm floor";
      if (comer == Comer::CARRIER) {
        const Fighter& rider = g_Fighters[2];
        EXPECT_NE(rider.GetAction(), ACT_OUT);
        EXPECT_LE(rider.GetZ(), 0);
      }
    }
}

// ---- the way back in from above ------------------------------------------------------

// Fighters going into the pit under the come-back rule, from 24 pixels short
// of it and heading its way. Back in from above, each goes on with its action
// and its speeds; a move that drives itself on would take the fighter into
// the pit again and again, and alone it ends, in a plain fall from rest
// across.
enum class Goer { JUMP, RUN, KNOCK_BACK, DIVE, SELF_TORPEDO, RIDER_TORPEDO };

struct GoerCase {
  const char* what;
  Goer goer;
  bool drivesItself;
};
const GoerCase GOERS[] = {
    {"a jump", Goer::JUMP, false},
    {"a run off the edge", Goer::RUN, false},
    {"a knock-back", Goer::KNOCK_BACK, false},
    {"the high spin kick's dive", Goer::DIVE, false},
    {"the self torpedo", Goer::SELF_TORPEDO, true},
    {"a rider's torpedo", Goer::RIDER_TORPEDO, true},
};

class PitReturn : public PitEdge {
 protected:
  void SetUp() override {
    PitEdge::SetUp();
    InstallSpecialActions();
  }

  // Fighter 0 sets off towards the pit as `goer` says: on the floor short of
  // it, or in the air over its first pixels, on its way to come down within
  // it rather than against its far side.
  void SetOff(Goer goer) {
    Fighter& f = g_Fighters[0];
    f.SetPosition((PIT_FIRST * 8 - 24) * 100, ROW_Y);
    f.SetZ(0);
    f.SetFacing(1);
    const auto in = [](Fighter& who, int32_t action, int32_t frame) {
      who.SetAction(action);
      who.SetNextAction(action);
      who.SetFrameCounter(frame);
    };
    const auto flying = [](Fighter& who, int32_t z, int32_t vx, int32_t vz, int32_t gravity) {
      who.SetPosition((PIT_FIRST * 8 + 1) * 100, ROW_Y);
      who.SetAirborne(1);
      who.SetZ(z);
      who.SetVx(vx);
      who.SetVz(vz);
      who.SetGravity(gravity);
    };
    switch (goer) {
      case Goer::JUMP:
        in(f, ACT_JUMP, 8);
        flying(f, 0, 50, -300, 30);
        break;
      case Goer::RUN:  // player 1, pressing nothing: the run goes on by itself
        in(f, ACT_RUN, 8);
        f.SetControlOn(1);
        f.SetRunning(1);
        f.SetVx(400);
        break;
      case Goer::KNOCK_BACK:
        in(f, ACT_LAUNCH_B, 4);
        flying(f, 0, 80, -300, 30);
        break;
      case Goer::DIVE:  // past its frame 12: down and ahead, nothing pulling it
        in(f, ACT_HIGH_SPIN_KICK, 14);
        flying(f, -800, 700, 800, 0);
        break;
      case Goer::SELF_TORPEDO:
        f.SetSkill(0, SKILL_SELF_TORPEDO);
        in(f, ACT_SELF_TORPEDO, 8);
        flying(f, 0, 0, -100, 30);  // its own drive speeds it on
        break;
      case Goer::RIDER_TORPEDO:
        in(f, ACT_RIDER_TORPEDO, 8);  // sliding along the floor as its toss left it
        f.SetPosition((PIT_FIRST * 8 - 4) * 100, ROW_Y);
        f.SetAirborne(0);
        f.SetGravity(30);
        f.SetVx(50);
        break;
    }
  }

  // The state of fighter 0 at the end of a step.
  struct Seen {
    int32_t action, x, z, vx, vy, vz, gravity;
  };
  static Seen Look() {
    const Fighter& f = g_Fighters[0];
    return {f.GetAction(), f.GetX(), f.GetZ(), f.GetVx(), f.GetVy(), f.GetVz(), f.GetGravity()};
  }
  // The step it came back in from above, and how it was the step before.
  static bool StepToTheDropIn(Seen& before, Seen& after, int limit) {
    for (int step = 0; step < limit; ++step) {
      before = Look();
      g_Battle.RunBattleStep(g_Game);
      after = Look();
      if (before.z > 0 && after.z < before.z - DROP) return true;
    }
    return false;
  }
};

TEST_F(PitReturn, BackFromAboveTheActionAndItsSpeedsGoOnButAMoveThatDrivesItselfEnds) {
  for (const GoerCase& c : GOERS) {
    SCOPED_TRACE(c.what);
    LineUpAfresh(1);
    SetOff(c.goer);
    Seen before{}, after{};
    ASSERT_TRUE(StepToTheDropIn(before, after, STEPS)) << "it never went into the pit";
    const Fighter& f = g_Fighters[0];
    if (!c.drivesItself) {
      EXPECT_EQ(after.action, before.action);
      EXPECT_EQ(f.GetNextAction(), before.action);
      EXPECT_NE(before.vx, 0) << "the case carries a speed across";
      EXPECT_EQ(after.vx, before.vx);
      EXPECT_EQ(after.vy, before.vy);
      EXPECT_EQ(after.vz, before.vz);
      EXPECT_EQ(after.gravity, before.gravity);
      EXPECT_EQ(f.IsAirborne(), 1);
      continue;
    }
    EXPECT_EQ(before.action, c.goer == Goer::SELF_TORPEDO ? ACT_SELF_TORPEDO : ACT_RIDER_TORPEDO);
    EXPECT_EQ(f.GetNextAction(), ACT_FALL) << "the move ends in a plain fall";
    EXPECT_EQ(after.vx, 0) << "from rest across";
    EXPECT_EQ(after.vy, 0);
    EXPECT_EQ(f.GetAx(), 0);
    EXPECT_EQ(f.IsAirborne(), 1);
    // It comes down on the floor and stays out of the pit.
    for (int step = 0; step < STEPS; ++step) {
      g_Battle.RunBattleStep(g_Game);
      ASSERT_LE(f.GetZ(), 0) << "back below the floor at step " << step << " in action " << f.GetAction();
    }
    ExpectStandingOnTheFloor(f);
    EXPECT_TRUE(f.GetX() / 800 < PIT_FIRST || f.GetX() / 800 > PIT_LAST) << "on firm floor";
  }
}

// ---- the dash onto a target off its floor ----------------------------------------------

// The dash onto a target (the nitro attack) reaches a point just short of the
// target in one step, at the whole distance's speed, and slides on from its
// second frame. A target over a pit takes it off the floor on that first
// step: the fall goes on at that speed, as any fall off an edge keeps its
// own, and only a drop-in from a pit must not carry it across the view into
// the pit again.
constexpr int END_PIT_FIRST = 97;  // and the map's last columns, 98 and 99
constexpr int LEDGE_FIRST = 28;    // a raised floor up to the pit in the middle
constexpr int LEDGE_HEIGHT = 10;   // 40 pixels

// The map's last columns a pit on every row, the view at the map's end.
void EndPit() {
  for (int c = END_PIT_FIRST; c < g_Game.stage.GetMap().GetWidth(); ++c)
    for (int r = 0; r < g_Game.stage.GetRowCount(); ++r) {
      MapCell* cell = g_Game.stage.GetMap().GetCell(c, r);
      cell->SetKind(7);
      cell->SetHeight(255);
    }
  g_Game.stage.SetScroll(g_Game.stage.GetMap().GetWidth() * 8, 1);
}

// The floor before the middle pit raised to a ledge 40 pixels high, the
// floor after it left at level 0.
void LedgeBeforeThePit() {
  for (int c = LEDGE_FIRST; c < PIT_FIRST; ++c)
    for (int r = 0; r < g_Game.stage.GetRowCount(); ++r) g_Game.stage.GetMap().GetCell(c, r)->SetHeight(LEDGE_HEIGHT);
}

// Fighter 0, on the floor of height `floor` at pixel fromPx, facing +x,
// dashes onto fighter 2 (of the other team), held in the air 40 pixels over
// pixel (targetPx, targetPy): the move's first frame with the target the run
// found, then the motion, as the battle step takes them.
void DashOnto(int fromPx, int32_t floor, int targetPx, int targetPy) {
  Fighter& f = g_Fighters[0];
  Fighter& target = g_Fighters[2];
  target.SetPosition(targetPx * 100, targetPy * 100);
  target.SetZ(-DROP);
  target.SetAirborne(1);
  f.SetPosition(fromPx * 100, ROW_Y);
  f.SetZ(-floor * 100);
  f.SetFacing(1);
  f.SetSkill(0, SKILL_NITRO_ATTACK);
  ControlTestAccess::SetRushTarget(f, &target);
  f.SetNextAction(ACT_NITRO_ATTACK);
  f.StepAction(g_Game, 0);
  ASSERT_EQ(f.GetAction(), ACT_NITRO_ATTACK);
  f.UpdatePhysics(g_Game);
  ASSERT_EQ(f.GetAction(), ACT_FALL) << "at the point, over the pit, off the floor";
}

// The speed of the dash's one step: to the aim point half a pixel short of
// the target (facing +x), and the whole way in depth.
int32_t StepAcross(int fromPx, int targetPx) { return targetPx * 100 - 50 - fromPx * 100; }
int32_t StepInDepth(int targetPy) { return targetPy * 100 - ROW_Y; }

// Under the come-back rule the dash's fall into the pit at the map's end
// comes back in once, at the dash's slide, and stays in play; so does a jump
// punch thrown out of that fall, which goes on at the fall's speed.
TEST_F(PitReturn, ADashOverThePitAtTheMapsEndFallsAtItsSlideAndComesBackOnce) {
  for (const int32_t carrier : {ACT_FALL, ACT_JUMP_PUNCH}) {
    SCOPED_TRACE(carrier == ACT_FALL ? "in the fall" : "in a jump punch out of the fall");
    LineUpAfresh(1);
    EndPit();
    const int fromPx = END_PIT_FIRST * 8 - 80, targetPx = END_PIT_FIRST * 8 + 8;
    DashOnto(fromPx, 0, targetPx, ROW_Y / 100);
    Fighter& f = g_Fighters[0];
    EXPECT_GE(f.GetX(), END_PIT_FIRST * 800) << "the dash took it there in the one step";
    EXPECT_EQ(f.GetVx(), StepAcross(fromPx, targetPx)) << "the fall off the edge keeps its speed";
    if (carrier != ACT_FALL) {  // thrown late enough in the fall to last into the pit
      for (int step = 0; step < 4; ++step) g_Battle.RunBattleStep(g_Game);
      f.SetNextAction(carrier);
      f.StepAction(g_Game, 0);
      ASSERT_EQ(f.GetAction(), carrier);
      EXPECT_EQ(f.GetVx(), StepAcross(fromPx, targetPx)) << "the punch goes on at the fall's speed";
    }

    Seen before{}, after{};
    ASSERT_TRUE(StepToTheDropIn(before, after, STEPS)) << "it never went into the pit";
    EXPECT_EQ(before.action, carrier);
    EXPECT_EQ(after.action, carrier) << "the action goes on";
    EXPECT_EQ(after.vx, NITRO_SLIDE_SPEED) << "back in at the dash's slide";
    EXPECT_EQ(after.vy, 0);
    EXPECT_EQ(after.vz, before.vz) << "the fall goes on";
    int dropIns = 1;
    for (int step = 0; step < 2 * STEPS; ++step) {
      const int32_t z = f.GetZ();
      g_Battle.RunBattleStep(g_Game);
      if (z > 0 && f.GetZ() < z - DROP) ++dropIns;
    }
    EXPECT_EQ(dropIns, 1);
    ExpectStandingOnTheFloor(f);
  }
}

// Off the floor anywhere else the fall keeps the dash's whole step, whatever
// the pit rule: over the middle pit from a ledge it flies on onto the lower
// floor beyond, and into the pit at the map's end it goes out as fast.
TEST_F(PitReturn, TheDashsFallOffItsFloorKeepsItsWholeStepUnlessItComesBackFromAPit) {
  enum class Where { OVER_THE_GAP, INTO_THE_END_PIT };
  struct DashCase {
    const char* what;
    Where where;
    uint8_t pitRule;
  };
  const DashCase cases[] = {
      {"from a ledge over the pit onto the lower floor, the pit rule out", Where::OVER_THE_GAP, 0},
      {"from a ledge over the pit onto the lower floor, the pit rule back", Where::OVER_THE_GAP, 1},
      {"into the pit at the map's end, the pit rule out", Where::INTO_THE_END_PIT, 0},
  };
  for (const DashCase& c : cases) {
    SCOPED_TRACE(c.what);
    LineUpAfresh(c.pitRule);
    const bool gap = c.where == Where::OVER_THE_GAP;
    if (gap) LedgeBeforeThePit();
    else EndPit();
    const int fromPx = gap ? PIT_FIRST * 8 - 30 : END_PIT_FIRST * 8 - 80;
    const int targetPx = gap ? PIT_FIRST * 8 + 2 : END_PIT_FIRST * 8 + 8;
    const int targetPy = ROW_Y / 100 + 3;
    DashOnto(fromPx, gap ? LEDGE_HEIGHT * 4 : 0, targetPx, targetPy);
    const Fighter& f = g_Fighters[0];
    EXPECT_EQ(f.GetVx(), StepAcross(fromPx, targetPx)) << "the whole step across";
    EXPECT_EQ(f.GetVy(), StepInDepth(targetPy)) << "and in depth";
    int belowFrom = -1;  // the first step it was below level 0
    for (int step = 0; step < STEPS && f.GetAction() != ACT_OUT; ++step) {
      g_Battle.RunBattleStep(g_Game);
      if (belowFrom < 0 && f.GetZ() > 0) belowFrom = step;
    }
    if (!gap) {
      EXPECT_EQ(f.GetAction(), ACT_OUT);
      continue;
    }
    EXPECT_EQ(belowFrom, -1) << "into the pit";
    ExpectStandingOnTheFloor(f);
    EXPECT_GT(f.GetX() / 800, PIT_LAST) << "beyond the pit";
  }
}

}  // namespace
