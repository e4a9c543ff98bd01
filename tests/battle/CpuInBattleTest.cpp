// Computer players through the battle step on a small map, their brains
// steering them with the battle's own services: beyond the view past a wall
// or a pit in the straight way to their target, falling into a pit within
// reach of their target, up a step to a weapon, and round a pit the short
// way past which leads through the column the view's margin covers.
#include "battle/BattleFixture.h"
#include "battle/BattleServices.h"
#include "battle/Weapon.h"
#include "fighter/ControlSources.h"
#include "fighter/CpuBrain.h"
#include "fighter/CpuWorld.h"
#include "fighter/FighterServices.h"
#include "platform/Random.h"

namespace {

using battletest::SpecialActionsBattle;

constexpr uint8_t PIT_KIND = 7, PIT_HEIGHT = 255;
constexpr uint8_t WALL_HEIGHT = 255;

class CpuInBattle : public SpecialActionsBattle {
 protected:
  void SetUp() override {
    SpecialActionsBattle::SetUp();
    InstallBattleServices();
    SetContactSink(nullptr);  // the contacts land as in a battle
  }
  void TearDown() override {
    SetFighterServices(nullptr);
    SetCpuControlSource(nullptr);
    SetCpuWorld(nullptr);
    SetControlWorld(nullptr);
  }
  // Cells of columns first to last and rows top to bottom made walls or pits.
  static void Block(int first, int last, int top, int bottom, bool pit) {
    for (int c = first; c <= last; ++c)
      for (int r = top; r <= bottom; ++r) {
        MapCell* cell = g_Game.stage.GetMap().GetCell(c, r);
        cell->SetKind(pit ? PIT_KIND : 0);
        cell->SetHeight(pit ? PIT_HEIGHT : WALL_HEIGHT);
      }
  }
};

// ---- beyond the view ---------------------------------------------------------------------------

// Survival's opponents roam beyond the view, where no path is followed and
// a target far off asks for a run every step. With a wall or a pit in the
// straight way the run is refused every step; the fighter once stood there
// with the stick at rest until the view came to it (2,800 steps before a
// castle pillar). It walks round the block instead, as a path would, where
// some row of its column leads on; it keeps out of a pit across every row.
TEST_F(CpuInBattle, BeyondTheViewAFighterWalksRoundAWallInTheStraightWayToItsTarget) {
  struct Case {
    const char* what;
    int top, bottom;  // the rows of column 16 blocked
    bool pit;         // a pit of columns 16 to 40 instead of a wall of column 16
    int targetY;      // the target's depth; the fighter stands at 63.64 pixels, in row 7
    bool passes;
  };
  const Case cases[] = {
      {"a pillar, the target 4 pixels up", 7, 9, false, 5944, true},
      {"a pillar, the target level", 7, 9, false, 6364, true},
      {"a wall open only 8 rows down", 0, 14, false, 6364, true},
      {"a wall open only 6 rows up, at the map's top", 2, 19, false, 6364, true},
      {"a wall across every row", 0, 19, false, 6364, false},
      {"a pit too wide to jump across every row", 0, 19, true, 6364, false},
  };
  constexpr int BLOCK = 16;
  constexpr int STEPS = 600;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    g_Game.playMode = PLAY_MODE_SURVIVAL;
    if (c.pit)
      Block(BLOCK, 40, c.top, c.bottom, true);
    else
      Block(BLOCK, BLOCK, c.top, c.bottom, false);
    LineUp({1, 1});
    Fighter& human = g_Fighters[0];
    Fighter& cpu = g_Fighters[1];
    human.SetCpu(0);
    human.SetPosition(650 * 100, c.targetY);
    cpu.SetPosition(11333, 6364);
    cpu.SetZ(0);
    human.SetZ(0);
    cpu.SetControlOn(1);
    g_CpuBrains.StartBattle();  // as the preparation gives them their grids
    g_Game.stage.SetScroll(650, 1);
    ASSERT_GE(g_Game.stage.GetScrollX() * 100, cpu.GetX() + 32000) << "the fighter stands beyond the view";
    int passedAt = -1;
    for (int step = 0; step < STEPS && passedAt < 0; ++step) {
      g_Battle.RunBattleStep(g_Game);
      ASSERT_NE(cpu.GetAction(), ACT_OUT) << "it went into the pit at step " << step;
      ASSERT_LE(cpu.GetZ(), 0) << "below the floor at step " << step;
      if (cpu.GetX() / 800 > BLOCK) passedAt = step;
    }
    if (c.passes) {
      EXPECT_GE(passedAt, 0) << "still short of the block at " << cpu.GetX() << "," << cpu.GetY();
    } else {
      EXPECT_LT(passedAt, 0);
      EXPECT_EQ(cpu.GetX() / 800, BLOCK - 1) << "it came up to the block and stayed beside it";
    }
  }
}

// ---- into a pit ---------------------------------------------------------------------------------

// The special team's member asks for its spinning rise in the air near its
// target, and its gauge full, the rise starts. Started below the floor, in
// a pit, it lifts the fighter 16 pixels with no speed across and holds it
// hanging there for 80 steps before the pit takes it. Above the floor it
// still starts, and the pit takes the fighter as quickly as from a plain
// fall once it comes down.
TEST_F(CpuInBattle, FallingIntoAPitTheSpecialTeamStartsNoSpinningRiseBelowTheFloor) {
  struct Case {
    const char* what;
    int32_t z;   // where the fall is taken up, 1/100 pixel below level 0
    bool rises;  // the rise starts in some seeds
  };
  const Case cases[] = {
      {"2 pixels down", 200, false},
      {"half-way down", 1600, false},
      {"40 pixels above the floor", -4000, true},
  };
  constexpr int PIT_FIRST = 40, PIT_LAST = 42;
  constexpr int32_t ROW_Y = 10 * 800 + 400;
  constexpr int SEEDS = 40;
  constexpr int STEPS = 240;
  // A fall from the floor to 32 pixels under it takes 15 steps.
  constexpr int FALL_STEPS = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int rose = 0;
    for (uint32_t seed = 1; seed <= SEEDS; ++seed) {
      SCOPED_TRACE(seed);
      SetUp();
      Block(PIT_FIRST, PIT_LAST, 0, g_Game.stage.GetRowCount() - 1, true);
      LineUp({1, 1});
      Fighter& f = g_Fighters[0];
      Fighter& target = g_Fighters[1];  // at the pit's far edge, 26 pixels off
      target.SetCpu(0);
      target.SetPosition((PIT_FIRST * 8 + 8 + 26) * 100, ROW_Y);
      target.SetZ(0);
      target.SetFacing(0);
      f.SetKind(KIND_SPECIAL_TEAM_A);
      ControlTestAccess::SetSpecialGauge(f, 100);
      f.SetControlOn(1);
      f.SetPosition((PIT_FIRST * 8 + 8) * 100, ROW_Y);
      f.SetAirborne(1);
      f.SetZ(c.z);
      f.SetVz(0);
      f.SetGravity(30);
      f.SetAction(ACT_AIRBORNE_FALL);
      f.SetNextAction(ACT_AIRBORNE_FALL);
      f.SetFrameCounter(4);  // free to attack from its next frame
      g_Game.stage.SetScroll(PIT_FIRST * 8, 1);
      g_CpuBrains.StartBattle();
      SeedRandom(seed);
      bool rising = false;
      int below = 0;
      for (int step = 0; step < STEPS && f.GetAction() != ACT_OUT; ++step) {
        g_Battle.RunBattleStep(g_Game);
        if (f.GetAction() == ACT_SPINNING_RISE && !rising) {
          ++rose;
          EXPECT_LE(f.GetZ(), 0) << "the rise started below the floor at step " << step;
        }
        rising = f.GetAction() == ACT_SPINNING_RISE;
        below = f.GetZ() > 0 ? below + 1 : 0;
        if (below > FALL_STEPS) {
          ADD_FAILURE() << "below the floor in action " << f.GetAction() << " by step " << step;
          break;
        }
      }
      if (below <= FALL_STEPS) {
        EXPECT_EQ(f.GetAction(), ACT_OUT) << "the pit took it";
      }
    }
    if (c.rises)
      EXPECT_GT(rose, 0) << "the brain asks for the rise there";
    else
      EXPECT_EQ(rose, 0);
  }
}

// ---- up a step to a weapon ---------------------------------------------------------------------

// A weapon lying a step (4 pixels) up, 4 pixels off in depth and less than a
// pixel across: too high to take from below, and near enough in depth and
// across for neither stick rule to step toward it, so the fighter fetching
// it stood below it until it chose again, and chose it again (1,200 steps
// in a random run). It steps up to it and takes it.
TEST_F(CpuInBattle, AWeaponAStepUpAFewPixelsOffInDepthIsSteppedUpToAndTaken) {
  struct Case {
    const char* what;
    int32_t y;   // the fighter's depth, 1/100 pixel: at the foot of the row the weapon lies in
    int32_t dy;  // the weapon's from it
  };
  const Case cases[] = {{"down the screen", 3992, 408}, {"up the screen", 4008, -408}};
  constexpr int32_t X = 27367;
  constexpr int STEPS = 120;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    const int row = (c.y + c.dy) / 800;
    ASSERT_NE(row, c.y / 800);
    for (int col = 30; col < 40; ++col) g_Game.stage.GetMap().GetCell(col, row)->SetHeight(1);
    LineUp({1, 1});
    Fighter& f = g_Fighters[0];
    Fighter& target = g_Fighters[1];
    target.SetCpu(0);
    target.SetPosition(X + 8000, c.y);
    target.SetZ(0);
    f.SetPosition(X, c.y);
    f.SetZ(0);
    f.SetControlOn(1);
    g_Game.stage.SetScroll(X / 100, 1);
    g_CpuBrains.StartBattle();
    g_BattleSetup.weaponCount = 1;
    Weapon& w = g_Battle.weapons[0];
    w.Reset();
    WeaponSpawnDesc d;
    d.kindPlusOne = 1;
    d.x = X - 67, d.y = c.y + c.dy, d.onGround = 1, d.power = 100;
    w.Spawn(g_Game, &d);
    ASSERT_EQ(w.GetZ(), -400) << "the weapon lies a step up";
    CpuBrain& b = g_CpuBrains.At(0);
    b.mode_ = CPU_MODE_FETCH_WEAPON;
    b.targetWeapon_ = &w;
    b.target_ = &target;
    b.timer_ = 300;
    // The way-point the walk back from the weapon's cell left the frame
    // before: the weapon's cell itself, a step from the fighter's, which
    // ends the walk by a path.
    b.wayColumn_ = w.GetX() / 800;
    b.wayRow_ = w.GetY() / 800;
    int took = -1;
    for (int step = 0; step < STEPS && took < 0; ++step) {
      g_Battle.RunBattleStep(g_Game);
      if (w.GetState() == WEAPON_HELD && w.GetOwner() == &f) took = step;
    }
    EXPECT_GE(took, 0) << "still below it at " << f.GetX() << "," << f.GetY() << "," << f.GetZ() << " in mode "
                       << b.mode_;
  }
}

// ---- round a pit, the view held -------------------------------------------------------------------

// The view shows pixels 232 to 551 and keeps everyone 8 pixels from its
// edges; a fighter standing at one edge holds it against any pushing at
// the other. A computer player at the other edge, above a pit of four
// columns and five rows, has its target below the pit: the short way goes
// down the column beside it, which the margin covers whole; the long way
// goes round the pit's far side. The fill's window holds that column, so
// the way-point lay there, and the fighter pushed against the view's edge
// for as long as the view was held (600 steps and more, dropped back in
// from a pit in the cave). Held, it takes the long way; with the view free
// to follow, still the short one.
TEST_F(CpuInBattle, HeldAtTheViewsEdgeAFighterGoesRoundAPitTheWayTheViewLets) {
  struct Case {
    const char* what;
    int side;   // -1 the fighter at the left edge, 1 at the right
    bool held;  // its teammate stands at the other edge, else mid-view
  };
  const Case cases[] = {
      {"at the left edge", -1, true},
      {"at the right edge", 1, true},
      {"at the left edge, the view free", -1, false},
  };
  constexpr int32_t SCROLL = 232;
  constexpr int MARGIN_COLUMN = 29;  // pixels 232 to 239, short of 240; on the right 68, past 543
  constexpr int STEPS = 600;
  // Columns mirrored for the right edge: 29 to 68, 30 to 67, ...
  const auto column = [](int side, int c) { return side < 0 ? c : 97 - c; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    const int pitNear = column(c.side, 30), pitFar = column(c.side, 33);
    Block(std::min(pitNear, pitFar), std::max(pitNear, pitFar), 3, 7, true);
    LineUp({2, 1});
    Fighter& cpu = g_Fighters[0];
    Fighter& teammate = g_Fighters[1];
    Fighter& target = g_Fighters[2];
    teammate.SetCpu(0);
    target.SetCpu(0);
    const int32_t nearEdge = c.side < 0 ? SCROLL + 8 : SCROLL + 311;
    const int32_t farEdge = c.side < 0 ? SCROLL + 311 : SCROLL + 8;
    cpu.SetPosition(nearEdge * 100, 2 * 800 + 400);
    teammate.SetPosition((c.held ? farEdge : SCROLL + 160) * 100, 2 * 800 + 400);
    target.SetPosition((column(c.side, 31) * 8 + 4) * 100, 9 * 800 + 400);
    for (Fighter* f : {&cpu, &teammate, &target}) f->SetZ(0);
    cpu.SetControlOn(1);
    g_Game.stage.SetScroll(SCROLL + 160, 1);  // the view's centre
    ASSERT_EQ(g_Game.stage.GetScrollX(), SCROLL);
    g_CpuBrains.StartBattle();
    CpuBrain& b = g_CpuBrains.At(0);
    b.target_ = &target;
    b.timer_ = -1;
    g_Battle.RunBattleStep(g_Game);
    ASSERT_EQ(b.wayColumn_, column(c.side, MARGIN_COLUMN)) << "the short way goes down the margin's column";
    int round = -1;
    bool shortWay = false;
    for (int step = 0; step < STEPS && round < 0; ++step) {
      g_Battle.RunBattleStep(g_Game);
      if (c.held) {
        ASSERT_EQ(g_Game.stage.GetScrollX(), SCROLL) << "the view is held";
      }
      ASSERT_NE(cpu.GetAction(), ACT_OUT) << "it went into the pit at step " << step;
      if (cpu.GetX() / 800 == column(c.side, MARGIN_COLUMN)) shortWay = true;
      if (cpu.GetY() / 800 > 7) round = step;
    }
    EXPECT_GE(round, 0) << "still above the pit at " << cpu.GetX() << "," << cpu.GetY();
    EXPECT_EQ(shortWay, !c.held) << "the view followed it down the margin's column";
  }
}

}  // namespace
