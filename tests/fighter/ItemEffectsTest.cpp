// What each floor item does to its taker, once plainly and once with skill
// 136, which doubles every amount.
#include <gtest/gtest.h>

#include <array>

#include "data/BattleSetup.h"
#include "fighter/Fighter.h"
#include "platform/Random.h"

namespace {

// Gives floor items to one fighter of known stats and compares the outcome with tables. Taker
// resets that fighter, ApplyItemKind applies the item and returns the banner number, and Changes
// turns the stats into differences from the base values. For items that depend on chance, a test
// seeds the generator, draws the number itself, then seeds again so that the item meets the same
// draw.
constexpr uint16_t BASE_STAT = 100, BASE_MAX_HP = 1000, BASE_HP = 500;

// Stats 0 to 9 in the fighter's order: max HP, punch, kick, throw, weapon,
// weapon throw, defence, speed, jump, reversal.
using Stats = std::array<int32_t, FIGHTER_STAT_COUNT>;

class ItemEffectsTest : public ::testing::Test {
 protected:
  // Hands out the same program-wide fighter each time, so a later call wipes what an earlier
  // reference showed. The skill slots are emptied before the doubling skill goes in, so a plain
  // run can't inherit it from a doubled one.
  static Fighter& Taker(bool doubled) {
    Fighter& f = g_Fighters[0];
    f.ResetState();
    f.SetStyle(0);
    for (int i = 0; i < FIGHTER_SKILL_SLOTS; ++i) f.SetSkill(i, SKILL_NONE);
    if (doubled) f.SetSkill(0, SKILL_DOUBLE_ITEMS);
    f.SetStat(STAT_MAX_HP, BASE_MAX_HP);
    for (int s = 1; s < FIGHTER_STAT_COUNT; ++s) f.SetStat(s, BASE_STAT);
    f.SetHp(BASE_HP);
    return f;
  }
  static Stats Changes(const Fighter& f) {
    Stats d{};
    d[0] = f.GetStat(STAT_MAX_HP) - BASE_MAX_HP;
    for (int s = 1; s < FIGHTER_STAT_COUNT; ++s) d[s] = f.GetStat(s) - BASE_STAT;
    return d;
  }
};

struct ItemCase {
  int32_t kind, age;
  Stats stats;        // for m = 1; every entry but max HP doubles with m = 2
  int32_t hp;         // for m = 1, doubled too
  int32_t invincible;
  int32_t banner;
};

TEST_F(ItemEffectsTest, EveryFixedItemChangesItsStatsByTheTableAndSkill136DoublesIt) {
  // Penalties double along with gains: kind 3 gives kick +20 and speed -5, or +40 and -10. Kind
  // 14's max HP raise is there at ages 0 and 240 but gone at 300. Kinds 7, 19 and 22 depend on a
  // draw and have their own tests.
  const ItemCase cases[] = {
      {1, 0, {0, 0, 0, 0, 0, 0, 15, 0, 0, 0}, 0, 0, 2},
      {2, 0, {0, 0, 0, 0, 0, 0, 0, 5, 0, 0}, 0, 0, 3},
      {3, 0, {0, 0, 20, 0, 0, 0, 0, -5, 0, 0}, 0, 0, 4},
      {4, 0, {0, 0, 15, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 5},
      {5, 0, {0, 15, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 6},
      {6, 0, {0, 0, 0, 15, 0, 0, 0, 0, 0, 0}, 0, 0, 7},
      {8, 0, {}, 35, 0, 8},
      {9, 0, {}, 71, 0, 8},
      {10, 0, {}, 107, 0, 8},
      {11, 0, {}, 145, 0, 8},
      {12, 0, {}, 181, 0, 8},
      {13, 0, {}, 216, 0, 8},
      // the perishable one: fresh it also raises max HP, by 32 whatever m is
      {14, 0, {32, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 255, 0, 8},
      {14, 240, {32, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 127, 0, 8},
      {14, 300, {}, 94, 0, 8},
      {14, 479, {}, 0, 0, 8},
      {15, 0, {}, 0, 600, 10},
      {16, 0, {0, 0, 0, 0, 15, 0, 0, 0, 0, 0}, 0, 0, 11},
      {17, 0, {0, 0, 0, 0, 0, 15, 0, 0, 0, 0}, 0, 0, 12},
      {18, 0, {0, 10, 10, 10, 10, 10, 0, 0, 0, 0}, 0, 0, 13},
      {20, 0, {0, 0, 0, 0, 0, 0, 0, 0, 10, 0}, 0, 0, 14},
      {21, 0, {}, 0, 0, 0},
      {0, 0, {}, 0, 0, 0},
      {23, 0, {}, 0, 0, 0},
  };
  for (const int32_t m : {1, 2}) {
    for (const ItemCase& c : cases) {
      SCOPED_TRACE(testing::Message() << "kind " << c.kind << " age " << c.age << " m " << m);
      Fighter& f = Taker(m == 2);
      EXPECT_EQ(f.ApplyItemKind(c.kind, c.age), c.banner);
      Stats want = c.stats;
      // Starts at 1 to leave max HP undoubled. With a fresh kind 14 doubled, HP goes to 500 + 510
      // = 1010, which fits below the raised maximum of 1032.
      for (int s = 1; s < FIGHTER_STAT_COUNT; ++s) want[s] *= m;
      EXPECT_EQ(Changes(f), want);
      EXPECT_EQ(f.GetHp() - BASE_HP, c.hp * m);
      EXPECT_EQ(f.GetInvincibilityTimer(), c.invincible * m);
    }
  }
}

TEST_F(ItemEffectsTest, TheGambleItemsFollowTheDrawBothWays) {
  // Item 7 and item 22 win on an odd draw; each takes exactly one number.
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    for (const int32_t m : {1, 2}) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << " m " << m);
      SeedRandom(seed);
      const bool wins = Random() % 2 != 0;
      // Serves as a marker: if the generator gives this number right after the item, the item took
      // exactly one.
      const int32_t second = Random();
      const int32_t sign = wins ? 1 : -1;

      Fighter& f = Taker(m == 2);
      SeedRandom(seed);
      EXPECT_EQ(f.ApplyItemKind(7, 0), wins ? 8 : 9);
      EXPECT_EQ(f.GetHp() - BASE_HP, sign * 64 * m);
      EXPECT_EQ(Random(), second);

      Fighter& g = Taker(m == 2);
      SeedRandom(seed);
      EXPECT_EQ(g.ApplyItemKind(22, 0), wins ? 15 : 16);
      const int32_t big = sign * 15 * m, small = sign * 10 * m;
      EXPECT_EQ(Changes(g), (Stats{0, big, big, big, big, big, big, small, small, small}));
      EXPECT_EQ(Random(), second);
    }
  }
}

TEST_F(ItemEffectsTest, ItemSevenNeverTakesTheHpBelowZero) {
  for (uint32_t seed = 1; seed < 40; ++seed) {
    SeedRandom(seed);
    if (Random() % 2 != 0) continue;  // a losing draw
    Fighter& f = Taker(true);
    // Doubled, the loss is 128, so 50 HP would go to -78 without the floor.
    f.SetHp(50);
    SeedRandom(seed);
    EXPECT_EQ(f.ApplyItemKind(7, 0), 9);
    EXPECT_EQ(f.GetHp(), 0);
    return;
  }
  FAIL() << "no losing draw among the seeds";
}

TEST_F(ItemEffectsTest, TheLuckyItemRaisesAWeaponStatOnlyInABattleWithWeapons) {
  struct Raise {
    int stat;
    int32_t banner;
  };
  const Raise byDraw[5] = {{STAT_PUNCH, 6}, {STAT_KICK, 5}, {STAT_THROW, 7}, {STAT_WEAPON, 11}, {STAT_WEAPON_THROW, 12}};
  for (const int32_t weapons : {0, 3}) {
    g_BattleSetup.weaponCount = static_cast<uint8_t>(weapons);
    const int32_t choices = weapons ? 5 : 3;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
      SCOPED_TRACE(testing::Message() << "weapons " << weapons << " seed " << seed);
      SeedRandom(seed);
      // The remainder picks the row, and without weapons only the first three can be reached: a
      // draw of 7 gives kick with 3 choices and throw with 5.
      const Raise want = byDraw[Random() % choices];
      Fighter& f = Taker(true);
      SeedRandom(seed);
      EXPECT_EQ(f.ApplyItemKind(19, 0), want.banner);
      Stats changes{};
      // A raise of 15, doubled because Taker gave the skill.
      changes[want.stat] = 30;
      EXPECT_EQ(Changes(f), changes);
    }
  }
}

}  // namespace
