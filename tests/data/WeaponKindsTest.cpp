#include <gtest/gtest.h>

#include <cstdint>

#include "data/BattleSetup.h"
#include "data/WeaponKinds.h"
#include "platform/Random.h"

namespace {

class PickWeaponKindTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = g_BattleSetup; }
  void TearDown() override { g_BattleSetup = saved_; }
  void SetRates(std::initializer_list<uint16_t> rates) {
    for (uint16_t& r : g_BattleSetup.weaponRates) r = 0;
    int i = 0;
    for (uint16_t r : rates) g_BattleSetup.weaponRates[i++] = r;
  }
  BattleSetup saved_;
};

TEST_F(PickWeaponKindTest, OneRateTakingEveryDrawAlwaysGivesItsKind) {
  SetRates({140});
  SeedRandom(7);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(PickWeaponKind(), 1);
  SetRates({});
  for (int i = 0; i < 200; ++i) EXPECT_EQ(PickWeaponKind(), 0);
}

// Rates 10, 20, 0, 30 (the rest 0): a draw r mod 140 below 10 gives kind 0,
// below 30 kind 1, below 60 kind 3 (kind 2 has no share), above that none.
// Each pick takes exactly one number of the generator.
TEST_F(PickWeaponKindTest, WalksTheRatesWithOneDraw) {
  SetRates({10, 20, 0, 30});
  int counts[15] = {};
  for (uint32_t seed = 1; seed <= 2000; ++seed) {
    SeedRandom(seed);
    const int32_t r = Random() % 140;
    const uint32_t afterOne = GetRandomState();
    SeedRandom(seed);
    const uint8_t kind = PickWeaponKind();
    EXPECT_EQ(GetRandomState(), afterOne);
    const uint8_t expected = r < 10 ? 1 : r < 30 ? 2 : r < 60 ? 4 : 0;
    ASSERT_EQ(kind, expected) << "seed " << seed << " r " << r;
    ++counts[kind];
  }
  EXPECT_EQ(counts[3], 0);
  EXPECT_GT(counts[1], 0);
  EXPECT_GT(counts[2], counts[1]);
  EXPECT_GT(counts[0], counts[4]);  // 80 of 140 shares give no weapon
}

TEST_F(PickWeaponKindTest, EqualRatesReachEveryKind) {
  SetRates({10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10});
  SeedRandom(12345);
  int counts[WEAPON_KIND_COUNT + 1] = {};
  for (int i = 0; i < 14000; ++i) ++counts[PickWeaponKind()];
  EXPECT_EQ(counts[0], 0);
  for (int k = 1; k <= WEAPON_KIND_COUNT; ++k) {
    EXPECT_GT(counts[k], 800) << k;
    EXPECT_LT(counts[k], 1200) << k;
  }
}

TEST(WeaponKindHasProperty, TheFourClasses) {
  // Rows: tests 0 to 3; columns: kinds 0 to 13.
  const uint8_t table[4][WEAPON_KIND_COUNT] = {
      {0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 1, 0, 0, 1},
      {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},
      {0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0},
      {1, 1, 1, 0, 1, 1, 1, 1, 0, 0, 0, 1, 0, 0},
  };
  for (int test = 0; test < 4; ++test)
    for (int kind = 0; kind < WEAPON_KIND_COUNT; ++kind) EXPECT_EQ(WeaponKindHasProperty(test, kind), table[test][kind]) << test << " " << kind;
  for (int kind = 0; kind < WEAPON_KIND_COUNT; ++kind) {
    EXPECT_EQ(WeaponKindHasProperty(4, kind), 0);
    EXPECT_EQ(WeaponKindHasProperty(-1, kind), 0);
  }
  EXPECT_EQ(WeaponKindHasProperty(3, 256 + 12), 0);  // the kind is taken as 8 bits
  EXPECT_EQ(WeaponKindHasProperty(0, 256 + 3), 1);
}

// A map of 40 columns and 20 rows that answers the three ground queries from
// fixed values and keeps what was asked.
struct FakeGround {
  int32_t height = 0, trap = 0, kind = 0;
  int32_t askedX = -1, askedY = -1, askedCx = -1, askedCy = -1, askedKindCx = -1, askedKindCy = -1;
  int32_t GetMapColumns() { return 40; }
  int32_t GetMapRows() { return 20; }
  int32_t GetGroundHeight(int32_t x, int32_t y) {
    askedX = x;
    askedY = y;
    return height;
  }
  int32_t GetStageCellTrap(int32_t cx, int32_t cy) {
    askedCx = cx;
    askedCy = cy;
    return trap;
  }
  int32_t GetCellKind(int32_t cx, int32_t cy) {
    askedKindCx = cx;
    askedKindCy = cy;
    return kind;
  }
};

TEST(IsCellFree, WallsTrapsAndPitsAreNotFree) {
  struct Case {
    int32_t height, trap, kind;
    uint8_t free;
  };
  const Case cases[] = {
      {0, 0, 0, 1},     {1019, 0, 13, 1}, {1020, 0, 0, 0}, {1024, 0, 0, 1},  // a sloped wall is not 1020
      {0, 3, 0, 0},     {0, 0, 7, 0},     {-1020, 0, 0, 1},
  };
  for (const Case& c : cases) {
    FakeGround g{c.height, c.trap, c.kind};
    EXPECT_EQ(IsCellFreeOn(g, 5, 6), c.free) << c.height << " " << c.trap << " " << c.kind;
  }
}

TEST(IsCellFree, AsksTheMapAboutTheCellItself) {
  FakeGround g;
  EXPECT_EQ(IsCellFreeOn(g, 39, 19), 1);  // the last cell of the map
  EXPECT_EQ(g.askedX, 39 * 8);
  EXPECT_EQ(g.askedY, 19 * 8);
  EXPECT_EQ(g.askedCx, 39);
  EXPECT_EQ(g.askedCy, 19);
  EXPECT_EQ(g.askedKindCx, 39);
  EXPECT_EQ(g.askedKindCy, 19);
}

// Beyond the map is outside it, however free the ground the map would report
// for the cell its coordinates wrap to: the map is not asked at all.
TEST(IsCellFree, ACellBeyondTheMapIsNeverFree) {
  const struct {
    int32_t cx, cy;
  } cases[] = {{-1, 5}, {-2, 5}, {40, 5}, {300, 2}, {256 + 5, 5}, {5, -1}, {5, 20}, {5, 256 + 3}, {-1, -1},
               {INT32_MAX, 5}, {5, INT32_MIN}};
  for (const auto& c : cases) {
    FakeGround g;  // every cell of it open ground
    EXPECT_EQ(IsCellFreeOn(g, c.cx, c.cy), 0) << c.cx << " " << c.cy;
    EXPECT_EQ(g.askedX, -1) << c.cx << " " << c.cy;
    EXPECT_EQ(g.askedCx, -1) << c.cx << " " << c.cy;
    EXPECT_EQ(g.askedKindCx, -1) << c.cx << " " << c.cy;
  }
}

}  // namespace
