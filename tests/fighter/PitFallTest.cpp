// What follows a fall into a pit under each pit rule, the team bonus by team
// size, and the free-spot search with the drop-in that uses it.
#include <gtest/gtest.h>

#include <vector>

#include "data/BattleSetup.h"
#include "fighter/FakeGround.h"
#include "fighter/Fighter.h"
#include "fighter/FighterServices.h"
#include "game/Game.h"
#include "platform/Random.h"

namespace {

using fightertest::FakeGround;

constexpr int32_t COLUMNS = 80, ROWS = 6;

class OutServices final : public FighterServices {
 public:
  OutServices() { SetFighterServices(this); }
  ~OutServices() override { SetFighterServices(nullptr); }
  OutServices(const OutServices&) = delete;
  OutServices& operator=(const OutServices&) = delete;
  void NoteFighterKnockedOut(Fighter&) override { ++knockedOut; }
  int knockedOut = 0;
};

class PitFall : public ::testing::Test {
 protected:
  PitFall() : ground(COLUMNS, ROWS) {
    g_BattleSetup = BattleSetup{};
    f.ResetState();
    f.SetActive(1);
    f.SetAction(ACT_FALL);
    f.SetNextAction(ACT_FALL);
    f.SetFrameCounter(12);
    f.SetAirborne(0);
    f.SetX(111);
    f.SetY(222);
    f.SetZ(5000);
  }
  // The spot the first pair of draws from `seed` gives at scroll x.
  static void FirstDraw(uint32_t seed, int32_t scroll, int32_t& px, int32_t& py) {
    SeedRandom(seed);
    px = Random() % 303 + 8 + scroll;
    py = Random() % (ROWS * 8);
  }
  void ExpectOut() {
    EXPECT_EQ(f.GetAction(), ACT_OUT);
    EXPECT_EQ(f.GetNextAction(), ACT_OUT);
    EXPECT_EQ(f.GetFrameCounter(), 1);
    EXPECT_EQ(f.IsAirborne(), 1) << "so that it drops no item";
    EXPECT_EQ(services.knockedOut, 1) << "the first frame of the out state ran";
    EXPECT_TRUE(f.IsInvulnerable());
  }

  FakeGround ground;
  OutServices services;
  Fighter f;
};

TEST_F(PitFall, RuleZeroTakesTheFighterOutAtOnce) {
  g_BattleSetup.BlackHoleType = 0;
  SeedRandom(3);
  f.RespawnOrRetire(g_Game);
  ExpectOut();
  EXPECT_EQ(GetRandomState(), 3u) << "nothing drawn";
}

TEST_F(PitFall, RulesOneAndTwoDropTheFighterBackInFromAbove) {
  for (uint8_t rule : {1, 2}) {
    SCOPED_TRACE(int(rule));
    f.ResetState();
    f.SetAction(ACT_FALL);
    f.SetNextAction(ACT_FALL);
    g_BattleSetup.BlackHoleType = rule;
    ground.SetScrollX(120);
    int32_t px, py;
    FirstDraw(77, 120, px, py);
    ground.SetHeight(px / 8, py / 8, 12);
    SeedRandom(77);
    f.RespawnOrRetire(g_Game);
    EXPECT_EQ(f.GetX(), px * 100);
    EXPECT_EQ(f.GetY(), py * 100);
    EXPECT_EQ(f.GetZ(), -1200 - 17600) << "176 pixels above the floor";
    EXPECT_EQ(f.GetAction(), ACT_FALL) << "the action goes on";
    EXPECT_EQ(f.GetNextAction(), ACT_FALL);
    EXPECT_EQ(services.knockedOut, 0);
    EXPECT_EQ(f.GetPoints(), rule == 2 ? -5 : 0) << "the penalty may take the points below 0";
    EXPECT_EQ(f.GetPointsThisStep(), rule == 2 ? -5 : 0);
    ground.SetHeight(px / 8, py / 8, 0);
  }
}

TEST_F(PitFall, ABlockedOrWalledDrawIsDrawnAgain) {
  g_BattleSetup.BlackHoleType = 1;
  SeedRandom(99);
  const int32_t x1 = Random() % 303 + 8, y1 = Random() % 48;
  const int32_t x2 = Random() % 303 + 8, y2 = Random() % 48;
  const int32_t x3 = Random() % 303 + 8, y3 = Random() % 48;
  ASSERT_NE(x1 / 8 * 100 + y1 / 8, x2 / 8 * 100 + y2 / 8);
  ASSERT_NE(x2 / 8 * 100 + y2 / 8, x3 / 8 * 100 + y3 / 8);
  ASSERT_NE(x1 / 8 * 100 + y1 / 8, x3 / 8 * 100 + y3 / 8);
  ground.Block(x1 / 8, y1 / 8);           // a trap or a pit
  ground.SetHeight(x2 / 8, y2 / 8, 1020);  // a wall
  SeedRandom(99);
  f.RespawnOrRetire(g_Game);
  EXPECT_EQ(f.GetX(), x3 * 100);
  EXPECT_EQ(f.GetY(), y3 * 100);
  EXPECT_EQ(f.GetAction(), ACT_FALL);
}

TEST_F(PitFall, AViewWithoutFreeFloorEndsInTheOutStateAfterBoundedDraws) {
  for (uint8_t rule : {1, 2}) {
    SCOPED_TRACE(int(rule));
    services.knockedOut = 0;
    f.ResetState();
    f.SetAction(ACT_FALL);
    f.SetNextAction(ACT_FALL);
    g_BattleSetup.BlackHoleType = rule;
    ground.BlockAll();
    SeedRandom(7);
    for (int i = 0; i < 2 * RESPAWN_DRAW_LIMIT; ++i) Random();
    const uint32_t expected = GetRandomState();
    SeedRandom(7);
    f.RespawnOrRetire(g_Game);
    ExpectOut();
    EXPECT_EQ(GetRandomState(), expected) << "a bounded number of pairs";
  }
}

TEST_F(PitFall, AnUnknownRuleAndAMapWithoutRowsTakeTheFighterOut) {
  g_BattleSetup.BlackHoleType = 3;
  f.RespawnOrRetire(g_Game);
  ExpectOut();

  services.knockedOut = 0;
  f.ResetState();
  f.SetAction(ACT_FALL);
  f.SetNextAction(ACT_FALL);
  g_BattleSetup.BlackHoleType = 1;
  FakeGround empty(0, 0);
  SeedRandom(5);
  f.RespawnOrRetire(g_Game);
  ExpectOut();
  EXPECT_EQ(GetRandomState(), 5u);
}

// ---- team bonus -----------------------------------------------------------------

TEST(TeamBonus, TheShareShrinksWithTheTeamAndSlowStatsTakeAQuarter) {
  struct Case {
    int32_t size;
    uint16_t fast, slow;  // a stat of 100 after the bonus, divisor 1 and 4
  };
  const Case cases[] = {
      {2, 160, 115},  // +50 % + 10; (50 + 10) / 4
      {3, 130, 107}, {4, 114, 103}, {5, 107, 101}, {6, 104, 101}, {7, 103, 100},
      {1, 100, 100},  // no table entry
      {8, 100, 100},
  };
  for (const Case& c : cases) {
    Fighter f;
    for (int s = STAT_MAX_HP; s <= STAT_REVERSAL; ++s) f.SetStat(s, 100);
    f.AddTeamBonus(c.size);
    EXPECT_EQ(f.GetStat(STAT_MAX_HP), 100) << c.size << ": max HP stays";
    for (int s : {STAT_PUNCH, STAT_KICK, STAT_THROW, STAT_WEAPON, STAT_WEAPON_THROW})
      EXPECT_EQ(f.GetStat(s), c.fast) << c.size << " stat " << s;
    for (int s : {STAT_DEFENCE, STAT_SPEED, STAT_JUMP, STAT_REVERSAL})
      EXPECT_EQ(f.GetStat(s), c.slow) << c.size << " stat " << s;
  }
}

TEST(TeamBonus, StatsStopAt65535) {
  Fighter f;
  f.SetStat(STAT_PUNCH, 60000);
  f.SetStat(STAT_SPEED, 65530);
  f.SetStat(STAT_KICK, 0);
  f.AddTeamBonus(2);
  EXPECT_EQ(f.GetStat(STAT_PUNCH), 65535);
  EXPECT_EQ(f.GetStat(STAT_SPEED), 65535);
  EXPECT_EQ(f.GetStat(STAT_KICK), 10) << "the addend alone";
}

// ---- free spots and the drop-in ---------------------------------------------------

class FreeSpot : public ::testing::Test {
 protected:
  FreeSpot() : ground(COLUMNS, ROWS) {
    f.SetX(20 * 800 + 400);
    f.SetY(3 * 800 + 400);
  }
  // The cell of a found spot as column * 100 + row, checking it is a centre.
  int32_t Found(int32_t dx, int32_t dy, int32_t mode) {
    int32_t x = -1, y = -1;
    f.FindFreeSpot(dx, dy, mode, x, y);
    EXPECT_EQ(x % 800, 400);
    EXPECT_EQ(y % 800, 400);
    return x / 800 * 100 + y / 800;
  }
  FakeGround ground;
  Fighter f;
};

TEST_F(FreeSpot, RingsAreWalkedFromTheTopClockwise) {
  // Around (20, 3): the start, then above, right, below, left, then the
  // ring at distance 2 from its top.
  const int32_t order[] = {2003, 2002, 2103, 2004, 1903, 2001, 2102, 2203, 2104, 2005, 1904, 1803, 1902};
  for (int32_t cell : order) {
    EXPECT_EQ(Found(0, 0, 1), cell);
    ground.Block(cell / 100, cell % 100);
  }
}

TEST_F(FreeSpot, StartPointsFromTheFighterAndFromTheView) {
  struct Case {
    int32_t scroll, dx, dy, mode, cell;
  };
  const Case cases[] = {
      {0, 5, 0, 1, 3603},     // 128 pixels towards +x
      {0, -9, 1, 1, 405},     // only the signs count; 44 pixels down
      {0, 0, -1, 1, 2000},    // above the map: the first row
      {80, 0, 0, 0, 3003},    // the middle of the view and of the depth
      {80, 1, -1, 0, 4600},   // 128 right; rows x 4 - rows x 3 pixels
      {80, -1, 1, 0, 1405},   // 128 left; the last row
  };
  for (const Case& c : cases) {
    ground.SetScrollX(c.scroll);
    EXPECT_EQ(Found(c.dx, c.dy, c.mode), c.cell) << c.scroll << " " << c.dx << " " << c.dy << " " << c.mode;
  }
}

TEST_F(FreeSpot, TheStartIsClampedIntoTheMapAndOnlyTheViewsInnerCellsCount) {
  // A fighter at the left edge starts at column 1, never 0.
  f.SetX(100);
  EXPECT_EQ(Found(0, 0, 1), 103);
  // Column 0 is never taken even when it is the nearest free cell.
  ground.Block(1, 3);
  EXPECT_EQ(Found(0, 0, 1), 102);

  // Past the right edge the start is the second column from the end; the
  // last column does not count.
  ground.SetScrollX(COLUMNS * 8 - 320);
  f.SetX((COLUMNS * 8 + 50) * 100);
  EXPECT_EQ(Found(0, 0, 1), (COLUMNS - 2) * 100 + 3);

  // Free cells beyond the view's 40 columns do not count.
  ground.SetScrollX(0);
  ground.BlockAll();
  ground.Unblock(45, 3);
  f.SetX(44 * 800);
  EXPECT_EQ(Found(0, 0, 1), 4403) << "none counts: the start cell";
  ground.Unblock(39, 3);
  EXPECT_EQ(Found(0, 0, 1), 3903);
}

TEST_F(FreeSpot, WithoutAFreeCellTheStartCellIsTheResult) {
  ground.BlockAll();
  EXPECT_EQ(Found(0, 0, 1), 2003);
  EXPECT_EQ(Found(0, 1, 0), 2005);
}

TEST_F(FreeSpot, TheDropInDecodesItsDirectionFromTheSecondParameter) {
  struct Case {
    int32_t param, mode, cell;
  };
  const Case cases[] = {
      {9, 1, 2003},           // (0, 0)
      {2 + 8 * 2, 1, 3605},   // (+1, +1): 128 right, 44 down, clamped to the last row
      {0, 1, 400},            // (-1, -1)
      {1 + 8 * 1, 0, 2003},   // from the view, its middle
  };
  for (const Case& c : cases) {
    ground.SetHeight(c.cell / 100, c.cell % 100, 6);
    f.SetAirborne(0);
    f.SetX(20 * 800 + 400);
    f.SetY(3 * 800 + 400);
    f.SetActionParam2(c.param);
    f.DropInFromAbove(c.mode);
    EXPECT_EQ(f.GetX(), c.cell / 100 * 800 + 400) << c.param;
    EXPECT_EQ(f.GetY(), c.cell % 100 * 800 + 400) << c.param;
    EXPECT_EQ(f.GetZ(), -600 - 4000) << "40 pixels above the floor";
    EXPECT_EQ(f.IsAirborne(), 1);
    ground.SetHeight(c.cell / 100, c.cell % 100, 0);
  }
}

}  // namespace
