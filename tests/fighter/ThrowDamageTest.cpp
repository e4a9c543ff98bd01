// The damage of every throw, reckoned by the thrower's stat, style and grip
// in the order the table gives it: the stat's share, the fixed addition, the
// grip's factor, at least 1. Each expected value is worked out by hand.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "fighter/Fighter.h"
#include "fighter/ThrowTables.h"

namespace {

// By style 0 to 4, each {still grab, running grab, grab on the move}.
using Grid = std::array<std::array<int32_t, 3>, THROW_STYLES>;
constexpr std::array<int32_t, 3> Same(int32_t a, int32_t b, int32_t c) { return {a, b, c}; }
constexpr Grid AllStyles(int32_t a, int32_t b, int32_t c) { return {Same(a, b, c), Same(a, b, c), Same(a, b, c), Same(a, b, c), Same(a, b, c)}; }

struct DamageCase {
  int32_t thrower;
  int blow;
  Grid expected;
};

// The thrower's throw is 40, its punch 33 and its kick 55.
const DamageCase CASES[] = {
    // throw x 28, 27, 26, 30, 0 %; the move's grip x 7 / 10
    {57, 0, {{{11, 13, 7}, {10, 12, 7}, {10, 12, 7}, {12, 14, 8}, {1, 1, 1}}}},
    {58, 0, {{{15, 18, 10}, {14, 16, 9}, {12, 14, 8}, {16, 19, 11}, {1, 1, 1}}}},
    // throw x 45, 40, 35, 50, 55 % + 10, the move's grip halves it after the addition
    {90, 0, {{{28, 33, 14}, {26, 31, 13}, {24, 28, 12}, {30, 36, 15}, {32, 38, 16}}}},
    {93, 0, AllStyles(21, 25, 10)},   // 33 / 3 + 10
    {101, 0, AllStyles(3, 3, 1)},     // 33 x 12 / 100
    {101, 1, AllStyles(5, 6, 2)},     // 33 x 18 / 100
    {102, 0, AllStyles(2, 2, 2)},     // 55 / 25, no grip factor
    {103, 0, {{{14, 16, 11}, {12, 14, 9}, {12, 14, 9}, {16, 19, 12}, {1, 1, 1}}}},
    {104, 0, {{{16, 19, 8}, {14, 16, 7}, {14, 16, 7}, {20, 24, 10}, {1, 1, 1}}}},
    {105, 0, {{{11, 13, 8}, {10, 12, 7}, {10, 12, 7}, {13, 15, 9}, {1, 1, 1}}}},
    {106, 0, {{{14, 16, 10}, {14, 16, 10}, {12, 14, 9}, {18, 21, 13}, {1, 1, 1}}}},
    {107, 0, {{{6, 7, 4}, {8, 9, 6}, {4, 4, 3}, {5, 6, 3}, {1, 1, 1}}}},
    {108, 0, AllStyles(28, 33, 14)},  // 55 / 3 + 10
    {113, 0, AllStyles(24, 24, 24)},  // 40 x 60 / 100, no grip factor
};

TEST(ThrowDamage, EachThrowByStyleAndGripInTheTablesOrder) {
  Fighter f;
  f.ResetState();
  f.SetStat(STAT_THROW, 40);
  f.SetStat(STAT_PUNCH, 33);
  f.SetStat(STAT_KICK, 55);
  for (const DamageCase& c : CASES) {
    const ThrowDamageRow* row = ThrowDamageOf(c.thrower, c.blow);
    ASSERT_NE(row, nullptr) << c.thrower;
    for (uint8_t style = 0; style < THROW_STYLES; ++style)
      for (uint8_t grip = 0; grip < 3; ++grip) {
        f.SetStyle(style);
        f.SetGrabKind(grip);
        EXPECT_EQ(f.ReckonThrowDamage(*row), c.expected[style][grip])
            << "thrower " << c.thrower << " blow " << c.blow << " style " << int{style} << " grip " << int{grip};
      }
  }
  EXPECT_EQ(ThrowDamageOf(ACT_STAND), nullptr);
}

// Where the damage is kept: the lift and beat and the giant fist keep it in
// the thrower; every other throw gives it to the victim.
TEST(ThrowDamage, OnlyTheLiftAndTheFistKeepTheirDamageThemselves) {
  for (const DamageCase& c : CASES) {
    const bool own = c.thrower == ACT_MASSAGE || c.thrower == ACT_SUPER_FIST;
    EXPECT_EQ(ThrowDamageOf(c.thrower, c.blow)->ownField, own) << c.thrower;
  }
  EXPECT_TRUE(ThrowDamageOf(ACT_SUPER_FIST)->ownField);
}

// A stat too small for any share still does 1, and a large one keeps the
// addition before the grip: (200 x 45 / 100 + 10) / 2 = 50, not 45 + 10.
TEST(ThrowDamage, TheMinimumComesLastAndTheAdditionBeforeTheGrip) {
  const ThrowDamageRow& screw = *ThrowDamageOf(ACT_SCREW_THROW);
  EXPECT_EQ(ThrowDamage(screw, 200, 0, 2), 50);
  const ThrowDamageRow& triple = *ThrowDamageOf(ACT_TRIPLE_PUNCH);
  EXPECT_EQ(ThrowDamage(triple, 1, 0, 0), 1);
  EXPECT_EQ(ThrowDamage(triple, 1, 0, 2), 1);
  // A style out of range throws as the last one.
  EXPECT_EQ(ThrowDamage(screw, 40, 9, 0), 32);
}

}  // namespace
