// When the distance fill runs: only once its distances are read, only as far
// as a read needs, and again only after its start, its window or the grid
// changed; a fill asked for before the map changes is the one of the map it
// was asked on; the check mode finds distances that are not those of a fresh
// fill. The walk back from the goal runs again only when the fill or the
// goal's cell changed.
#include <gtest/gtest.h>

#include "fighter/CpuFixture.h"

namespace cputest {
namespace {

class NavFillTest : public CpuTest {
 protected:
  NavFillTest() { ResetNavFillStats(); }
  ~NavFillTest() override { SetNavFillMode(NavFillMode::Memo); }
  static uint64_t Runs() { return GetNavFillStats().run; }
  static uint64_t Cells() { return GetNavFillStats().cells; }
  static uint64_t Walks() { return GetNavFillStats().walks; }
  // Brain 1 at (5, 5), its distances filled whole at once on the map as it is.
  CpuBrain& WholeFill() {
    SetNavFillMode(NavFillMode::EveryStep);
    Put(1, 0, 44, 44);
    CpuBrain& whole = Planner(1);
    whole.FloodFill();
    SetNavFillMode(NavFillMode::Memo);
    return whole;
  }
};

TEST_F(NavFillTest, TheFillRunsWhenReadAndAgainOnlyWhenItsStartItsWindowOrTheGridChanged) {
  fightertest::FakeGround map(80, 22, 0);
  world.columns = 80;
  Fighter& f = Put(0, 0, 44, 44);  // cell (5, 5)
  CpuBrain& b = Planner(0);
  ResetNavFillStats();

  b.FloodFill();
  EXPECT_EQ(Runs(), 0u) << "asked for, not yet read";
  EXPECT_EQ(b.grid_.Distance(8, 6), 4);
  EXPECT_EQ(b.grid_.Distance(40, 5), 36);
  EXPECT_EQ(Runs(), 1u);
  EXPECT_EQ(b.grid_.Distance(5, 21), 17);
  EXPECT_EQ(Runs(), 1u) << "read again";

  b.FloodFill();
  EXPECT_EQ(b.grid_.Distance(8, 6), 4);
  EXPECT_EQ(Runs(), 1u) << "the same start on the same grid";
  EXPECT_EQ(GetNavFillStats().reused, 1u);

  f.SetX(6 * 800 + 400);
  b.FloodFill();
  EXPECT_EQ(b.grid_.Distance(6, 5), 1) << "the new start";
  EXPECT_EQ(b.grid_.Distance(5, 5), 2);
  EXPECT_EQ(Runs(), 2u);

  map.SetScrollX(8);  // the window one column to the right
  b.FloodFill();
  EXPECT_EQ(b.grid_.Distance(0, 5), 0) << "left of the window";
  EXPECT_EQ(b.grid_.Distance(41, 5), 36);
  EXPECT_EQ(Runs(), 3u);

  // A wall across the way: the same start fills anew on the changed grid.
  for (int32_t r = 0; r < 16; ++r) map.SetHeight(10, r, 1020);
  g_CpuBrains.UpdateMapRect(10, 0, 11, 16);
  b.FloodFill();
  const uint16_t around = b.grid_.Distance(15, 5);
  EXPECT_EQ(Runs(), 4u);
  Put(1, 0, 6 * 8 + 4, 44);
  CpuBrain& fresh = Planner(1);
  fresh.FloodFill();
  EXPECT_EQ(around, fresh.grid_.Distance(15, 5)) << "as a grid built on the changed map fills it";
  b.grid_.SettleFill();
  fresh.grid_.SettleFill();
  EXPECT_EQ(b.grid_.distances, fresh.grid_.distances);
  EXPECT_GT(around, 11);
}

TEST_F(NavFillTest, AFillAskedForBeforeTheMapChangesIsTheOneOfTheMapItWasAskedOn) {
  Put(0, 0, 44, 44);  // (5, 5)
  CpuBrain& b = Planner(0);
  // Another brain fills at once on the unchanged map: what the asked fill must hold.
  CpuBrain& before = WholeFill();

  b.FloodFill();
  EXPECT_EQ(Runs(), 1u);  // the other brain's
  for (int32_t r = 0; r < 16; ++r) ground.SetHeight(10, r, 1020);
  g_CpuBrains.UpdateMapRect(10, 0, 11, 16);
  EXPECT_EQ(GetNavFillStats().settled, 1u) << "the fill asked for ran before the change";
  EXPECT_EQ(b.grid_.Distance(15, 5), 11) << "straight through where the wall now stands";
  EXPECT_EQ(b.grid_.distances, before.grid_.distances);
  b.FloodFill();
  EXPECT_GT(b.grid_.Distance(15, 5), 11) << "asked for again: around the wall";
}

// On the open floor of 40 x 22 cells from (5, 5): 1 there, 2 on the eight
// cells around it, 3 on the sixteen around those, 11 at (15, 5) and 26 at
// (30, 5).
TEST_F(NavFillTest, AReadFillsOnlyAsFarAsItNeedsAndTheNextGoesOnFromThere) {
  Put(0, 0, 44, 44);
  CpuBrain& b = Planner(0);
  CpuBrain& whole = WholeFill();
  ResetNavFillStats();

  b.FloodFill();
  EXPECT_EQ(b.grid_.Distance(5, 5), 1);
  EXPECT_EQ(Cells(), 0u) << "the start is reached before any cell is taken";
  EXPECT_FALSE(b.grid_.IsAtDistance(15, 5, 3));
  EXPECT_EQ(Cells(), 9u) << "the cells at 1 and 2 are taken, and every cell at 3 is reached";
  EXPECT_TRUE(b.grid_.IsAtDistance(7, 3, 3));
  EXPECT_FALSE(b.grid_.IsAtDistance(6, 6, 3));
  EXPECT_EQ(Cells(), 9u) << "known already";
  EXPECT_EQ(b.grid_.Distance(15, 5), 11);
  EXPECT_EQ(b.grid_.distances[static_cast<size_t>(b.grid_.Index(30, 5))], 0) << "not reached yet";
  EXPECT_LT(Cells(), 38u * 21u);
  EXPECT_EQ(b.grid_.Distance(30, 5), 26);
  b.grid_.SettleFill();
  EXPECT_EQ(Cells(), 38u * 21u) << "every cell a fighter stands in taken once";
  EXPECT_EQ(b.grid_.distances, whole.grid_.distances);
  EXPECT_EQ(Runs(), 1u);
}

// A wall in column 10 from row 0 to 8: from (5, 5) the way to (15, 5) turns
// first at (9, 9).
TEST_F(NavFillTest, TheWalkBackRunsAgainOnlyWhenTheFillOrTheGoalsCellChanged) {
  for (int r = 0; r <= 8; ++r) ground.SetHeight(10, r, 1020);
  Put(0, 0, 44, 44);
  Fighter& goal = Put(1, 1, 124, 44);
  CpuBrain& b = Planner(0);
  b.target_ = &goal;
  ResetNavFillStats();
  b.FollowPath();
  EXPECT_EQ(Walks(), 1u);
  EXPECT_EQ(b.wayColumn_, 9);
  EXPECT_EQ(b.wayRow_, 9);

  b.FollowPath();
  b.wayColumn_ = b.wayRow_ = 0;
  b.FollowPath();
  EXPECT_EQ(b.navigating_, 1);
  EXPECT_EQ(Walks(), 1u) << "the same fill and goal";
  EXPECT_EQ(b.wayColumn_, 9) << "the way-point the walk found";
  EXPECT_EQ(b.wayRow_, 9);

  goal.SetX(goal.GetX() + 100);  // in the same cell
  b.FollowPath();
  EXPECT_EQ(Walks(), 1u);
  goal.SetY(goal.GetY() + 800);  // (15, 6)
  b.FollowPath();
  EXPECT_EQ(Walks(), 2u) << "the goal's cell changed";
  ground.SetHeight(30, 20, 1020);
  g_CpuBrains.UpdateMapRect(30, 20, 31, 21);
  b.FollowPath();
  EXPECT_EQ(Walks(), 3u) << "the grid changed";
  g_Fighters[0].SetY(g_Fighters[0].GetY() + 800);
  b.FollowPath();
  EXPECT_EQ(Walks(), 4u) << "the fill's start changed";

  // A goal the fill does not reach leaves the way-point as it stands, the
  // walk skipped or not.
  for (int r = 0; r < 22; ++r) ground.SetHeight(20, r, 1020);
  g_CpuBrains.UpdateMapRect(20, 0, 21, 22);
  goal.SetX(204 * 100);
  b.wayColumn_ = 7;
  b.wayRow_ = 3;
  b.FollowPath();
  EXPECT_EQ(Walks(), 5u);
  EXPECT_EQ(b.wayColumn_, 7);
  b.wayColumn_ = 2;
  b.wayRow_ = 1;
  b.FollowPath();
  EXPECT_EQ(Walks(), 5u);
  EXPECT_EQ(b.wayColumn_, 2);
  EXPECT_EQ(b.wayRow_, 1);

  SetNavFillMode(NavFillMode::EveryStep);
  b.FollowPath();
  b.FollowPath();
  EXPECT_EQ(Walks(), 7u) << "every fill is a new one";
}

TEST_F(NavFillTest, ThePathFollowReadsTheFillOnlyWithBothEndsOnTheScreen) {
  fightertest::FakeGround map(80, 22, 0);
  world.columns = 80;
  Put(0, 0, 44, 44);    // (5, 5)
  Put(1, 1, 404, 44);   // (50, 5): off the screen
  CpuBrain& b = Planner(0);
  b.target_ = &g_Fighters[1];
  ResetNavFillStats();
  b.FollowPath();
  EXPECT_EQ(b.navigating_, 0);
  EXPECT_EQ(GetNavFillStats().asked, 1u);
  EXPECT_EQ(Runs(), 0u);

  g_Fighters[1].SetX(124 * 100);  // (15, 5)
  b.FollowPath();
  EXPECT_EQ(b.navigating_, 1);
  EXPECT_EQ(b.wayColumn_, 15);
  EXPECT_EQ(Runs(), 1u);
}

TEST_F(NavFillTest, EveryStepFillsAtOnceAndTheCheckFindsForeignDistances) {
  Fighter& f = Put(0, 0, 44, 44);
  CpuBrain& b = Planner(0);
  SetNavFillMode(NavFillMode::EveryStep);
  ResetNavFillStats();
  b.FloodFill();
  b.FloodFill();
  EXPECT_EQ(Runs(), 2u) << "not waiting to be read, nothing reused";
  EXPECT_EQ(b.grid_.Distance(8, 6), 4);

  SetNavFillMode(NavFillMode::Check);
  ResetNavFillStats();
  for (int32_t column : {7, 9, 9, 30, 5}) {
    f.SetX(column * 800 + 400);
    b.FloodFill();
    EXPECT_EQ(b.grid_.Distance(column, 5), 1);
  }
  NavFillStats s = GetNavFillStats();
  EXPECT_EQ(s.compared, 5u);
  EXPECT_EQ(s.reused, 1u);
  EXPECT_EQ(s.differing, 0u);
  // Distances the fill did not make are found on the next read.
  b.grid_.distances[static_cast<size_t>(b.grid_.Index(20, 20))] = 7;
  b.FloodFill();
  EXPECT_EQ(b.grid_.Distance(5, 5), 1);
  s = GetNavFillStats();
  EXPECT_EQ(s.compared, 6u);
  EXPECT_EQ(s.differing, 1u);
}

}  // namespace
}  // namespace cputest
