// The navigation grid on small map fixtures: walk bits, jump links, the
// distance fill and its window, the way-point, the probes, the danger zones
// and the updates after the map changed.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "fighter/CpuFixture.h"

namespace cputest {
namespace {

// The fixture's fighter: stats 20, so R = 3045 (30 pixels of climb) and K = 3.
TEST(NavJumpFigures, FromJumpPowerAndWalkSpeed) {
  const JumpFigures j = ComputeJumpFigures(20, 50);
  EXPECT_EQ(j.launch, 435);
  EXPECT_EQ(j.rise, 3045);
  EXPECT_EQ(j.airTime, 29);
  EXPECT_EQ(j.reach, 3);
  EXPECT_EQ(ComputeJumpFigures(100, 120).reach, 2 * 37 * 120 / 800);
}

TEST_F(CpuTest, WalkBitsOnFlatGroundBesideWallsAndAtTheEdges) {
  ground.SetHeight(21, 5, 1020);
  Put(0, 0, 44, 44);
  CpuBrain& b = Planner(0);
  EXPECT_EQ(b.grid_.Bits(5, 5), 0xFF);
  // The map's end holds every fighter a cell inside the left and right ends
  // and the back row; the front row is open.
  EXPECT_EQ(b.grid_.Bits(1, 1), WALK_RIGHT | WALK_DOWN | WALK_DOWN_RIGHT);
  EXPECT_EQ(b.grid_.Bits(38, 21), WALK_LEFT | WALK_UP | WALK_UP_LEFT);
  EXPECT_EQ(b.grid_.Bits(0, 5), 0) << "past the left end";
  EXPECT_EQ(b.grid_.Bits(39, 5), 0) << "past the right end";
  EXPECT_EQ(b.grid_.Bits(5, 0), 0) << "behind the back row";
  EXPECT_EQ(b.grid_.Bits(20, 5), 0xFF & ~(WALK_RIGHT | WALK_UP_RIGHT | WALK_DOWN_RIGHT)) << "nothing towards the wall";
  EXPECT_EQ(b.grid_.Bits(21, 5), 0) << "a wall cell";
  EXPECT_EQ(b.grid_.Bits(20, 4) & WALK_DOWN_RIGHT, 0) << "no corner cut past the wall";
  EXPECT_EQ(b.grid_.Bits(20, 4) & WALK_RIGHT, WALK_RIGHT);
}

TEST_F(CpuTest, WalkBitsStepUpOneJumpAndDropAnyLedge) {
  struct Case {
    int32_t height;
    bool up, down;
  };
  for (const Case c : {Case{30, true, true}, Case{31, false, true}, Case{200, false, true}, Case{-200, true, false}}) {
    ground.SetHeight(11, 5, c.height);
    Put(0, 0, 44, 44);
    CpuBrain& b = Planner(0);
    EXPECT_EQ((b.grid_.Bits(10, 5) & WALK_RIGHT) != 0, c.up) << "onto height " << c.height;
    EXPECT_EQ((b.grid_.Bits(11, 5) & WALK_LEFT) != 0, c.down) << "off height " << c.height;
  }
}

TEST_F(CpuTest, ACornerNeedsBothSidesOpenAndAReversibleWayRound) {
  // A raised block of two rows; its right neighbour lies 40 pixels lower.
  for (int r = 5; r <= 6; ++r) ground.SetHeight(5, r, 40);
  ground.SetHeight(6, 6, 40);
  Put(0, 0, 44, 44);
  CpuBrain& b = Planner(0);
  // From (5,5): down is level, right is a drop that cannot be climbed back,
  // so the level corner (6,6) is not cut to.
  EXPECT_TRUE(b.grid_.Bits(5, 5) & WALK_RIGHT);
  EXPECT_TRUE(b.grid_.Bits(5, 5) & WALK_DOWN);
  EXPECT_FALSE(b.grid_.Bits(5, 5) & WALK_DOWN_RIGHT);
  // From (5,6) the corner up-right (6,5) is a drop beyond the rise: allowed.
  EXPECT_TRUE(b.grid_.Bits(5, 6) & WALK_UP_RIGHT);
}

TEST_F(CpuTest, JumpLinksAcrossPitsWithinReach) {
  struct Case {
    const char* name;
    int32_t pitFrom, pitTo;  // blocked columns on row 5
    int32_t wallAt;          // -1 none
    int8_t left, right;      // the links of the take-off cell and of the landing
  };
  const Case cases[] = {
      {"two-cell pit", 10, 11, -1, 3, -3},
      {"three-cell pit", 10, 12, -1, 4, -4},
      {"too wide", 10, 13, -1, 0, 0},
      {"a wall in the way", 10, 10, 11, 0, 0},
  };
  for (const Case& c : cases) {
    fightertest::FakeGround map(40, 22, 0);
    for (int32_t col = c.pitFrom; col <= c.pitTo; ++col) map.Block(col, 5);
    if (c.wallAt >= 0) map.SetHeight(c.wallAt, 5, 1020);
    Put(0, 0, 44, 44);
    CpuBrain& b = Planner(0);
    const int32_t landing = c.pitFrom - 1 + c.left;
    EXPECT_EQ(b.grid_.Link(c.pitFrom - 1, 5, NAV_LINK_RIGHT), c.left) << c.name;
    if (c.left) {
      EXPECT_EQ(b.grid_.Link(landing, 5, NAV_LINK_LEFT), c.right) << c.name;
    }
    EXPECT_EQ(b.grid_.Link(c.pitFrom - 2, 5, NAV_LINK_RIGHT), 0) << c.name << ": it can walk on";
    EXPECT_EQ(b.grid_.Link(c.pitFrom - 1, 4, NAV_LINK_RIGHT), 0) << c.name << ": the row above is floor";
  }
  // Onto a ledge one jump high, but not higher.
  for (int32_t h : {30, 31}) {
    fightertest::FakeGround map(40, 22, 0);
    map.Block(10, 5);
    map.Block(11, 5);
    map.SetHeight(12, 5, h);
    Put(0, 0, 44, 44);
    EXPECT_EQ(Planner(0).grid_.Link(9, 5, NAV_LINK_RIGHT), h == 30 ? 3 : 0) << h;
  }
}

TEST_F(CpuTest, FloodFillCountsStepsFromTheFighterAndKeepsItsStartInTheAir) {
  Fighter& f = Put(0, 0, 44, 44);  // cell (5, 5)
  CpuBrain& b = Planner(0);
  b.FloodFill();
  EXPECT_EQ(b.grid_.Distance(5, 5), 1);
  EXPECT_EQ(b.grid_.Distance(8, 6), 4);
  EXPECT_EQ(b.grid_.Distance(5, 21), 17);
  f.SetX(30000);
  f.SetAirborne(1);
  b.FloodFill();
  EXPECT_EQ(b.grid_.Distance(5, 5), 1) << "in the air the fill starts where it last stood";
  f.SetAirborne(0);
  b.FloodFill();
  EXPECT_EQ(b.grid_.Distance(37, 5), 1);
}

TEST_F(CpuTest, FloodFillReachesAcrossAPitOnlyByItsJumpLink) {
  for (int r = 0; r < 22; ++r) {
    ground.Block(10, r);
    ground.Block(11, r);
  }
  Put(0, 0, 44, 44);
  CpuBrain& b = Planner(0);
  b.FloodFill();
  EXPECT_EQ(b.grid_.Distance(9, 5), 5);
  EXPECT_EQ(b.grid_.Distance(12, 5), 6);
  EXPECT_EQ(b.grid_.Distance(10, 5), 0);
}

TEST_F(CpuTest, FloodWindowFollowsTheScreenOrInSurvivalTheFighter) {
  struct Case {
    const char* name;
    int32_t columns;
    PlayMode playMode;
    int32_t scrollPx, fighterColumn;
    int32_t firstReached, lastReached;
  };
  const Case cases[] = {
      // Nothing past the map's end, in its first and last column.
      {"the screen's columns and one more", 80, PLAY_MODE_BATTLE, 0, 10, 1, 40},
      {"scrolled", 80, PLAY_MODE_BATTLE, 160, 30, 20, 60},
      {"survival, on the screen", 80, PLAY_MODE_SURVIVAL, 0, 10, 1, 40},
      {"survival, off the screen: centred on it", 80, PLAY_MODE_SURVIVAL, 0, 50, 30, 70},
      {"survival near the right edge", 80, PLAY_MODE_SURVIVAL, 0, 75, 40, 78},
      {"survival on a narrow map", 30, PLAY_MODE_SURVIVAL, 200, 5, 1, 28},
  };
  for (const Case& c : cases) {
    fightertest::FakeGround map(c.columns, 22, 0);
    map.SetScrollX(c.scrollPx);
    world.columns = c.columns;
    world.playMode = c.playMode;
    Put(0, 0, c.fighterColumn * 8 + 4, 44);
    CpuBrain& b = Planner(0);
    b.FloodFill();
    int32_t first = -1, last = -1;
    for (int32_t col = 0; col < c.columns; ++col)
      if (b.grid_.Distance(col, 5) != 0) {
        if (first < 0) first = col;
        last = col;
      }
    EXPECT_EQ(first, c.firstReached) << c.name;
    EXPECT_EQ(last, c.lastReached) << c.name;
  }
}

TEST_F(CpuTest, AStraightPathLeavesTheWayPointAtTheGoalAndSteersStraightNext) {
  Put(0, 0, 44, 44);
  Put(1, 1, 124, 44);  // cell (15, 5)
  CpuBrain& b = Planner(0);
  b.target_ = &g_Fighters[1];
  b.FollowPath();
  EXPECT_EQ(b.navigating_, 1);
  EXPECT_EQ(b.wayColumn_, 15);
  EXPECT_EQ(b.wayRow_, 5);
  b.FollowPath();
  EXPECT_EQ(b.navigating_, 0) << "the goal is its own way-point";
}

TEST_F(CpuTest, TheWayPointIsWhereThePathFirstTurnsAroundAWall) {
  for (int r = 0; r <= 8; ++r) ground.SetHeight(10, r, 1020);
  Put(0, 0, 44, 44);   // (5, 5)
  Put(1, 1, 124, 44);  // (15, 5)
  CpuBrain& b = Planner(0);
  b.target_ = &g_Fighters[1];
  b.FollowPath();
  ASSERT_EQ(b.navigating_, 1);
  const int32_t dc = b.wayColumn_ - 5, dr = b.wayRow_ - 5;
  EXPECT_TRUE(dc == 0 || dr == 0 || std::abs(dc) == std::abs(dr)) << dc << "," << dr;
  EXPECT_EQ(b.grid_.Distance(b.wayColumn_, b.wayRow_), std::max(std::abs(dc), std::abs(dr)) + 1);
  // Diagonally down to the corner below the wall's end, where the path turns.
  EXPECT_EQ(b.wayColumn_, 9);
  EXPECT_EQ(b.wayRow_, 9);
}

TEST_F(CpuTest, AJumpLinkOnThePathBecomesTheWayPoint) {
  for (int r = 0; r < 22; ++r) {
    ground.Block(10, r);
    ground.Block(11, r);
  }
  Put(0, 0, 44, 44);   // (5, 5)
  Put(1, 1, 124, 44);  // (15, 5)
  CpuBrain& b = Planner(0);
  b.target_ = &g_Fighters[1];
  b.FollowPath();
  EXPECT_EQ(b.wayColumn_, 9) << "the take-off cell";
  g_Fighters[0].SetX(9 * 800 + 400);
  b.FollowPath();
  EXPECT_EQ(b.wayColumn_, 12) << "the landing, from the take-off cell";
}

// A corridor in row 9, walled above and below from column 15 to 25, the
// goal in its middle at (20, 9) and the fighter below at (20, 15): round
// either end the goal is 15 steps away. On the walk back from the goal the
// cell to the left wins the tie with the one to the right, so the path runs
// round the left end: up to the left from the fighter to (16, 11), along
// row 11 to (14, 11) (right wins its tie with down-right), up column 14 to
// row 9 and right along the corridor. The way-point is where it first
// turns, and the stick points there.
TEST_F(CpuTest, OnTheWalkBackLeftWinsATieWithRight) {
  for (int c = 15; c <= 25; ++c) {
    ground.SetHeight(c, 8, 1020);
    ground.SetHeight(c, 10, 1020);
  }
  Put(0, 0, 164, 124);  // (20, 15)
  Put(1, 1, 164, 76);   // (20, 9)
  CpuBrain& b = Planner(0);
  b.target_ = &g_Fighters[1];
  b.timer_ = -1;
  b.FollowPath();
  ASSERT_EQ(b.grid_.Distance(20, 9), 15);
  ASSERT_EQ(b.grid_.Distance(19, 9), 14);
  ASSERT_EQ(b.grid_.Distance(21, 9), 14);
  EXPECT_EQ(b.navigating_, 1);
  EXPECT_EQ(b.wayColumn_, 16);
  EXPECT_EQ(b.wayRow_, 11);

  b.wayColumn_ = b.wayRow_ = 0;
  g_StepCount = 0;
  b.Think();
  EXPECT_EQ(b.wayColumn_, 16);
  EXPECT_EQ(b.stickX_, -1);
  EXPECT_EQ(b.stickY_, -1);
}

TEST_F(CpuTest, AnUnreachedGoalKeepsTheWayPoint) {
  for (int r = 0; r < 22; ++r) ground.SetHeight(20, r, 1020);
  Put(0, 0, 44, 44);
  Put(1, 1, 204, 44);  // beyond the wall
  CpuBrain& b = Planner(0);
  b.wayColumn_ = 7;
  b.wayRow_ = 3;
  b.target_ = &g_Fighters[1];
  b.FollowPath();
  EXPECT_EQ(b.wayColumn_, 7);
  EXPECT_EQ(b.wayRow_, 3);
}

TEST_F(CpuTest, LineOfSightStopsAtWallsAndPassesJumpLinks) {
  for (int r = 0; r < 22; ++r) {
    ground.Block(10, r);
    ground.Block(11, r);
  }
  ground.SetHeight(6, 8, 1020);
  Put(0, 0, 44, 44);  // (5, 5)
  CpuBrain& b = Planner(0);
  EXPECT_TRUE(b.HasLineOfSight(3200, 0));
  EXPECT_TRUE(b.HasLineOfSight(8000, 0)) << "the take-off cell at 9 has a link";
  EXPECT_FALSE(b.HasLineOfSight(800, 2400)) << "the wall at (6, 8)";
  EXPECT_TRUE(b.HasLineOfSight(-800, 2400));
  EXPECT_TRUE(b.IsWalkableAt(800, 0));
  EXPECT_FALSE(b.IsWalkableAt(800, 2400));
  EXPECT_FALSE(b.IsWalkableAt(4000, 0)) << "the pit";
  EXPECT_TRUE(b.IsWalkableAt(-100000, 0)) << "clamped into the grid";
}

TEST_F(CpuTest, OpenDirectionsAllClosedAllOpenAndOneWayOut) {
  Put(0, 0, 164, 84);  // (20, 10)
  CpuBrain& b = Planner(0);
  std::map<int32_t, int> counts;
  for (int i = 0; i < 9000; ++i) ++counts[b.PickOpenDirectionNear()];
  EXPECT_EQ(counts.size(), 9u);
  EXPECT_GT(counts[0], 850);
  EXPECT_LT(counts[0], 1150);

  ground.BlockAll();
  ground.Unblock(20, 10);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(b.PickOpenDirectionNear(), 0);
    EXPECT_EQ(b.PickOpenDirectionFar(), 0);
  }
  // A corridor to the right, wide enough for the far probe's 96 pixels.
  for (int c = 20; c < 40; ++c)
    for (int r = 9; r <= 11; ++r) ground.Unblock(c, r);
  std::map<int32_t, int> far;
  for (int i = 0; i < 400; ++i) ++far[b.PickOpenDirectionFar()];
  EXPECT_EQ(far.size(), 2u);
  EXPECT_GT(far[3], 0) << "right is direction 3";
}

TEST_F(CpuTest, DangerMapAndSafeSpot) {
  Put(0, 0, 44, 44);
  CpuBrain& b = Planner(0);
  b.FloodFill();
  b.goalX_ = 1000;
  b.goalY_ = 1000;
  b.BuildDangerMap();
  for (uint8_t d : b.danger_) EXPECT_EQ(d, 0);
  b.PickSafeSpot();
  EXPECT_EQ(b.goalX_, 1000) << "no opponent on the screen: the goal stays";

  Put(1, 1, 10, 10);   // zone 0
  Put(2, 1, 20, 12);   // zone 0 as well: stamps nothing more
  Put(3, 0, 300, 170); // a teammate: no danger
  b.BuildDangerMap();
  EXPECT_EQ(b.danger_[0], 1);
  EXPECT_EQ(b.danger_[5], 3);
  EXPECT_EQ(b.danger_[15], 7);
  b.PickSafeSpot();
  // The centre of zone 15: column (40 + 240) / 8, row (132 + 22) / 8.
  EXPECT_EQ(b.goalX_, 35 * 800 + 400);
  EXPECT_EQ(b.goalY_, 19 * 800 + 400);
  b.PickSafeSpot();
  EXPECT_EQ(b.goalX_, 35 * 800 + 400) << "already in the safest zone";

  // The centre not reached by the fill: the first cell of the ring, at the top.
  ground.Block(35, 19);
  b.RebuildWalkBits();
  b.FloodFill();
  b.goalX_ = b.goalY_ = 1000;
  b.PickSafeSpot();
  EXPECT_EQ(b.goalX_, 35 * 800 + 400);
  EXPECT_EQ(b.goalY_, 18 * 800 + 400);
}

// The safest zone's centre cell (35, 19) and the rings round it as the
// fill leaves them: a ring is walked from its top cell down to the right,
// then down to the left, up to the left and up to the right; the first cell
// the fill reached becomes the goal.
TEST_F(CpuTest, TheSafeSpotRingRunsFromTheTopDownToTheRightFirst) {
  struct Offset {
    int32_t dc, dr;
  };
  struct Case {
    const char* name;
    std::vector<Offset> closed;
    Offset spot;
  };
  const std::vector<Offset> ring1 = {{0, 0}, {0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  std::vector<Offset> ring1AndTop2 = ring1;
  ring1AndTop2.push_back({0, -2});
  const Case cases[] = {
      {"the centre", {{0, 0}}, {0, -1}},
      {"the centre and the top", {{0, 0}, {0, -1}}, {1, 0}},
      {"the centre, the top and the right", {{0, 0}, {0, -1}, {1, 0}}, {0, 1}},
      {"the first ring and the second's top", ring1AndTop2, {1, -1}},
  };
  Put(0, 0, 44, 44);
  Put(1, 1, 10, 10);  // zone 0: zone 15 is the safest
  CpuBrain& b = Planner(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const Offset o : c.closed) ground.Block(35 + o.dc, 19 + o.dr);
    b.RebuildWalkBits();
    b.FloodFill();
    b.BuildDangerMap();
    ASSERT_EQ(b.danger_[15], 7);
    b.goalX_ = b.goalY_ = 1000;
    b.PickSafeSpot();
    EXPECT_EQ(b.goalX_, (35 + c.spot.dc) * 800 + 400);
    EXPECT_EQ(b.goalY_, (19 + c.spot.dr) * 800 + 400);
    for (const Offset o : c.closed) ground.Unblock(35 + o.dc, 19 + o.dr);
  }
}

TEST_F(CpuTest, BrokenCellsUpdateTheGridWithinTheMap) {
  Fighter& f = Put(0, 0, 44, 44);
  f.SetCpu(1);
  g_CpuBrains.StartBattle();
  CpuBrain& b = Brain(0);
  ASSERT_TRUE(b.grid_.HasArrays());
  EXPECT_EQ(b.grid_.Bits(20, 5), 0xFF);
  // A run of two cells breaks open into a pit.
  for (int c = 20; c <= 21; ++c) ground.Block(c, 5);
  g_CpuBrains.UpdateMapRect(20, 5, 22, 6);
  EXPECT_EQ(b.grid_.Bits(20, 5), 0);
  EXPECT_EQ(b.grid_.Bits(19, 5) & WALK_RIGHT, 0);
  EXPECT_EQ(b.grid_.Bits(22, 5) & WALK_LEFT, 0);
  EXPECT_EQ(b.grid_.Link(19, 5, NAV_LINK_RIGHT), 3);
  EXPECT_EQ(b.grid_.Link(22, 5, NAV_LINK_LEFT), -3);
  // The whole result is what a rebuild from scratch gives.
  const NavGrid updated = b.grid_;
  b.RebuildWalkBits();
  b.RebuildJumpLinks();
  EXPECT_EQ(updated.walkBits, b.grid_.walkBits);
  EXPECT_EQ(updated.jumpLinks, b.grid_.jumpLinks);
  // Changes at and past the map's edges stay within it.
  ground.Block(0, 0);
  ground.Block(39, 21);
  g_CpuBrains.UpdateMapRect(-3, -3, 1, 1);
  g_CpuBrains.UpdateMapRect(39, 21, 300, 300);
  EXPECT_EQ(b.grid_.Bits(0, 0), 0);
  EXPECT_EQ(b.grid_.Bits(1, 0) & WALK_LEFT, 0);
  EXPECT_EQ(b.grid_.Bits(38, 21) & WALK_RIGHT, 0);
  b.RebuildWalkBitsAround(5, 5);
  EXPECT_EQ(b.grid_.Bits(5, 5), 0xFF);
}

}  // namespace
}  // namespace cputest
