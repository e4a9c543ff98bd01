// A weapon's own motion through the stage map: walls, steps, the depth
// block, rebounds, slides, slope drift, pits and the kind-12 ricochet.
#include <gtest/gtest.h>

#include <climits>

#include "WeaponFixture.h"

namespace {

using weapontest::Flat;
using weapontest::LoadMap;
using weapontest::WeaponFixture;

class WeaponMotion : public WeaponFixture {};

TEST_F(WeaponMotion, WallStopsShortOfTheBlockedCellAndTurnsTheFlightIntoAFall) {
  // Walls in columns 5 and 10 of an otherwise flat map.
  LoadMap(40, 10, [](int c, int) { return Flat(c == 5 || c == 10 ? 255 : 0); });
  const struct {
    int32_t px, vx;
    int32_t stopX;
  } cases[] = {
      {76, 500, 10 * 800 - 101},  // towards +x: 1.01 px before the near edge
      {52, -500, 6 * 800 + 1},    // towards -x: 1 unit past the far edge
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vx);
    Flying(1, c.px, 40, 10, c.vx);
    w.StepPhysics(g_Game);
    EXPECT_EQ(w.x_, c.stopX);
    EXPECT_EQ(w.vx_, -c.vx / 2);
    EXPECT_EQ(w.nextState_, WEAPON_FALLING);
    EXPECT_EQ(w.technique_, WEAPON_NO_TECHNIQUE);
    EXPECT_EQ(w.dangerous_, 0);
  }
}

TEST_F(WeaponMotion, StepHeightsThatStopLooseAndSlidingWeapons) {
  // Column 6 raised by `step` cells of 4 px; column 5 flat or sloped.
  const struct {
    uint8_t stepHeight;  // in 4-px units
    uint8_t startSlope;
    int32_t loose;
    int32_t heightPx;  // of the weapon above level 0
    bool stopped;
  } cases[] = {
      {1, 0, 1, 2, false},  // 4 px step, weapon 2 px up: 2 px to climb
      {1, 0, 1, 1, true},   // 3 px to climb
      {1, 0, 0, 1, true},   // a sliding weapon on flat ground: the same rule
      // From a slope a sliding weapon follows the floor (3 px up where it
      // leaves the sloped cell) and climbs steps of up to 8 px more.
      {2, 1, 0, 0, false},
      {3, 1, 0, 0, true},
      {3, 1, 1, 0, false},   // a loose one passes into a sloped step's cell and lands on it
      {255, 1, 1, 7, true},  // but a wall stops it whatever the slopes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.stepHeight) << " " << int(c.startSlope) << " " << c.loose);
    LoadMap(40, 10, [&](int col, int) { return col == 6 ? Flat(c.stepHeight) : Flat(0, col == 5 ? c.startSlope : 0); });
    Flying(8, 46, 40, c.heightPx, 400);
    w.loose_ = c.loose;
    w.state_ = w.nextState_ = WEAPON_FALLING;
    w.StepPhysics(g_Game);
    EXPECT_EQ(w.x_ < 48 * 100, c.stopped) << w.x_;
  }
}

TEST_F(WeaponMotion, MapEdgesAndRaisedGroundBounceInDepthAtHalfSpeed) {
  LoadMap(40, 10, [](int, int r) { return Flat(r == 5 ? 10 : 0); });
  const struct {
    int32_t py, vy;
    int32_t y;
  } cases[] = {
      {1, -300, 0},         // the front edge
      {79, 300, 79 * 100},  // the back edge: the last pixel row
      {38, 300, 3800},      // a 40 px bank in row 5 holds it back
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vy);
    Flying(1, 100, c.py, 10, 400, c.vy);
    w.technique_ = 143;
    w.glow_ = 1;
    w.StepPhysics(g_Game);
    EXPECT_EQ(w.y_, c.y);
    EXPECT_EQ(w.vy_, -c.vy / 2);
    EXPECT_EQ(w.vx_, 200);
    EXPECT_EQ(w.technique_, WEAPON_NO_TECHNIQUE);
    EXPECT_EQ(w.glow_, 0);
  }
}

TEST_F(WeaponMotion, ReboundCountsByKind) {
  const struct {
    uint8_t kind;
    int rebounds;
  } cases[] = {
      {0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 1},
      {8, 1}, {9, 1}, {10, 0}, {11, 2}, {13, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.kind));
    Flying(c.kind, 100, 40, 20, 0);
    w.state_ = w.nextState_ = WEAPON_FALLING;
    w.az_ = 30;
    int rebounds = 0;
    for (int step = 0; step < 400 && w.state_ != WEAPON_LYING; ++step) {
      const int32_t before = w.vz_;
      w.Update(g_Game);
      if (before > 0 && w.vz_ < 0) ++rebounds;
    }
    EXPECT_EQ(rebounds, c.rebounds);
    EXPECT_EQ(w.state_, WEAPON_LYING);
    EXPECT_EQ(w.z_, 0);
    EXPECT_EQ(w.IsDangerous(), 0);
  }
}

TEST_F(WeaponMotion, LastReboundOfTheRestingKindsIsHarmless) {
  Flying(0, 100, 40, 0, 0, 0, 30);
  w.z_ = -10;
  w.bounces_ = 1;
  w.az_ = 30;
  w.glow_ = 1;
  w.StepPhysics(g_Game);  // lands: its second rebound
  EXPECT_EQ(w.bounces_, 2);
  EXPECT_EQ(w.vz_, -200);
  EXPECT_EQ(w.dangerous_, 0);
  EXPECT_EQ(w.glow_, 0);
  EXPECT_EQ(w.nextState_, WEAPON_FALLING);
}

TEST_F(WeaponMotion, SlidingWeaponDriftsDownSlopes) {
  const struct {
    uint8_t slope;
    int32_t dvx;
  } cases[] = {{1, -6}, {2, 3}, {3, -12}, {4, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.slope));
    LoadMap(40, 10, [&](int, int) { return Flat(4, c.slope); });
    Flying(10, 100, 40, 0, 0);
    w.loose_ = 0;
    w.z_ = WeaponFloorAt(g_Game, 100, 40);
    w.StepPhysics(g_Game);
    EXPECT_EQ(w.vx_, c.dvx);
    EXPECT_EQ(w.z_, WeaponFloorAt(g_Game, w.x_ / 100, 40));
  }
}

TEST_F(WeaponMotion, OffTheMapOrIntoAPitItIsParked) {
  LoadMap(40, 10, [](int c, int) {
    qvtest::RawCell k = Flat();
    if (c == 20) k.kind = 7, k.height = 255;  // a pit
    return k;
  });
  Flying(1, 160, 40, 0, 0, 0, 0);
  w.x_ = 20 * 800 + 400;
  w.az_ = 30;
  for (int i = 0; i < 100 && w.x_ != WEAPON_PARKED_X; ++i) w.StepPhysics(g_Game);
  EXPECT_EQ(w.x_, WEAPON_PARKED_X);
  EXPECT_EQ(w.y_, WEAPON_PARKED_Y);
  EXPECT_EQ(w.nextState_, WEAPON_LYING);

  Flying(1, 100, 2, 10, 0, -500, 0);  // out through the front edge in depth: stopped, not parked
  w.StepPhysics(g_Game);
  EXPECT_EQ(w.y_, 0);
}

TEST_F(WeaponMotion, KnockedAwayWeaponEndsOnTheFloor) {
  Flying(1, 100, 40, 0, 800);
  w.state_ = w.nextState_ = WEAPON_KNOCKED;
  w.z_ = 1;  // just below the floor
  w.StepPhysics(g_Game);
  EXPECT_EQ(w.nextState_, WEAPON_LYING);
  EXPECT_EQ(w.vx_, 0);
  EXPECT_EQ(w.x_, 10000);
}

TEST_F(WeaponMotion, RicochetWithoutMotionRollsInsteadOfDividingByZero) {
  // On a flat floor and on a slope, a kind-12 weapon that lands without any
  // speed has no direction: it rolls on.
  for (uint8_t slope : {0, 1, 4}) {
    SCOPED_TRACE(int(slope));
    LoadMap(40, 10, [&](int, int) { return Flat(0, slope); });
    Flying(12, 100, 40, 0, 0);
    w.z_ = WeaponFloorAt(g_Game, 100, 40) + 1;
    w.StepPhysics(g_Game);
    EXPECT_EQ(w.loose_, 0);
    EXPECT_EQ(w.subState_, 1);
    EXPECT_EQ(w.vz_, 0);
    EXPECT_EQ(w.dangerous_, 0);
  }
}

TEST_F(WeaponMotion, RicochetBouncesOffTheFloorOrRolls) {
  // Fast and steep: it bounces back up with 85 % of the reflected speed;
  // shallow: it rolls.
  Flying(12, 100, 40, 0, 1000, 0, 0);
  w.z_ = 1;
  w.vz_ = 800;
  w.StepPhysics(g_Game);
  EXPECT_EQ(w.loose_, 1);
  EXPECT_LT(w.vz_, 0);
  EXPECT_GT(w.vx_, 0);

  Flying(12, 100, 40, 0, 1000, 0, 0);
  w.z_ = 1;
  w.vz_ = 20;
  w.StepPhysics(g_Game);
  EXPECT_EQ(w.loose_, 0);
  EXPECT_EQ(w.subState_, 1);
}

TEST(WeaponTrunc, FloatToIntConversionsAreClamped) {
  EXPECT_EQ(TruncToInt(0.0 / 0.0), 0);
  EXPECT_EQ(TruncToInt(1e300), INT32_MAX);
  EXPECT_EQ(TruncToInt(-1e300), INT32_MIN);
  EXPECT_EQ(TruncToInt(-2.9), -2);
  EXPECT_EQ(TruncToInt(2.9), 2);
}

TEST_F(WeaponMotion, SplashesOnceWhenItFallsIntoWater) {
  LoadMap(40, 10, [](int, int) {
    qvtest::RawCell k = Flat(4);
    k.kind = 11;
    k.sink = 40;  // deep enough that its rebounds stay under water
    return k;
  });
  g_Game.ResetEffects();
  Flying(1, 100, 40, 30, 0, 0, 0);
  w.az_ = 30;
  int splashes = 0, wasUnder = 0;
  for (int i = 0; i < 60; ++i) {
    w.Update(g_Game);
    const int under = w.submersion_ > 0;
    if (under && !wasUnder) ++splashes;
    wasUnder = under;
  }
  EXPECT_EQ(splashes, 1);
  EXPECT_GT(w.submersion_, 0);
  int splashEffects = 0;
  for (const Effect& e : g_Game.effects) splashEffects += e.GetKind() == 20;
  EXPECT_EQ(splashEffects, 1);
  g_Game.ResetEffects();
}

}  // namespace
