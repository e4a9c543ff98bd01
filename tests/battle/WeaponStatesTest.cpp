// The weapon's state machine and throws: fuses and bursts, vanishing and
// returning, the technique launches and their random draws.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "WeaponFixture.h"
#include "battle/WeaponServices.h"
#include "data/HitInfo.h"
#include "fighter/Fighter.h"

namespace {

using weapontest::WeaponFixture;

// The program's generator, written out again so that the tests name the
// numbers a throw must draw, in their order.
struct Lcg {
  uint32_t s;
  int32_t Next() {
    s = s * 214013u + 2531011u;
    return static_cast<int32_t>((s >> 16) & 0x7FFF);
  }
};

class WeaponStates : public WeaponFixture {
 protected:
  void SetUp() override {
    WeaponFixture::SetUp();
    SetFighterServices(&services_);
    thrower.ResetState();
    thrower.SetPlayerSlot(2);
    thrower.SetX(10000), thrower.SetY(4000), thrower.SetZ(0);
    thrower.SetFacing(1);
    target.ResetState();
    target.SetPlayerSlot(5);
    target.SetX(20000), target.SetY(6000), target.SetZ(0);
  }
  void TearDown() override {
    SetFighterServices(nullptr);
    WeaponFixture::TearDown();
  }
  // A weapon of `kind` with base power 200 in the thrower's hand, the
  // thrower in action `technique`.
  void Held(uint8_t kind, int32_t technique = 143) {
    WeaponSpawnDesc d;
    d.kindPlusOne = static_cast<uint8_t>(kind + 1);
    d.x = 10000, d.y = 4000, d.onGround = 1, d.power = 200;
    w.Spawn(g_Game, &d);
    thrower.TakeWeapon(&w);
    thrower.SetAction(technique);
    w.Update(g_Game);  // the throw updates the held weapon right before it lets go
  }

  WeaponFighterServices services_;
  Fighter thrower, target;
};

TEST_F(WeaponStates, FuseRunsOutAfterItsLengthWithTwoStepsOnAStateChange) {
  // Lying still: one step per update, 300 updates.
  w.Reset();
  WeaponSpawnDesc d;
  d.kindPlusOne = 12;
  d.x = 10000, d.y = 4000, d.onGround = 1;
  w.Spawn(g_Game, &d);
  w.fuse_ = 300;
  int updates = 0;
  while (w.GetState() != WEAPON_EXPLODING && updates < 1000) w.Update(g_Game), ++updates;
  EXPECT_EQ(updates, 300);

  // An update that changes the state steps twice, and the fuse burns in
  // both: a weapon whose floor lies lower starts to fall.
  w.Reset();
  w.Spawn(g_Game, &d);
  w.fuse_ = 300;
  w.z_ = -1000;
  w.Update(g_Game);
  EXPECT_EQ(w.GetState(), WEAPON_FALLING);
  EXPECT_EQ(w.fuse_, 298);
  w.Update(g_Game);
  EXPECT_EQ(w.fuse_, 297);
}

TEST_F(WeaponStates, FuseRunningOutInTheHandDropsTheWeaponFirst) {
  Held(11);
  w.fuse_ = 1;
  w.Update(g_Game);
  EXPECT_EQ(thrower.GetHeldWeapon(), nullptr);
  EXPECT_EQ(w.GetOwner(), nullptr);
  EXPECT_EQ(w.GetState(), WEAPON_EXPLODING);
  EXPECT_EQ(w.IsDangerous(), 1);
}

TEST_F(WeaponStates, ExplosionDamageGrowsWithTheFuseLength) {
  const struct {
    uint8_t kind;
    int32_t fuseLength;
    int32_t damage;
    uint8_t reach;
  } cases[] = {{11, 450, 40, 16}, {11, 200, 25, 16}, {11, 300, 25, 16}, {13, 599, 54, 24}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fuseLength);
    Flying(c.kind, 100, 40, 0, 0);
    w.basePower_ = 200;
    w.spin_ = c.fuseLength;
    w.fuse_ = 1;
    w.owner_ = &thrower;
    w.Update(g_Game);
    EXPECT_EQ(w.GetState(), WEAPON_EXPLODING);
    EXPECT_EQ(w.GetDamage(), c.damage);
    EXPECT_EQ(w.GetDepthReach(), c.reach);
    EXPECT_EQ(w.GetHitKind(), 3);
    EXPECT_EQ(w.GetOwner(), nullptr);
  }
}

TEST_F(WeaponStates, BurstLastsTwelveStepsAndKind13BurstsThreeTimes) {
  Flying(13, 100, 40, 0, 0);
  w.fuse_ = 1;
  w.Update(g_Game);
  std::vector<int32_t> partX;
  int steps = 1;
  while (w.GetState() == WEAPON_EXPLODING && steps < 50) {
    partX.push_back(w.parts_[0].x);
    w.Update(g_Game);
    ++steps;
  }
  EXPECT_EQ(steps, 13);  // 12 burst steps, then parked
  ASSERT_EQ(partX.size(), 12u);
  EXPECT_EQ(partX[0], -32);
  EXPECT_EQ(partX[5], -24);
  EXPECT_EQ(partX[9], 24);
  EXPECT_EQ(w.GetX(), WEAPON_PARKED_X);
  EXPECT_EQ(w.GetState(), WEAPON_LYING);
  EXPECT_EQ(w.hidden_, 1);
  EXPECT_EQ(w.IsDangerous(), 0);
}

TEST_F(WeaponStates, VanishedWeaponStaysAwayAtLeast100StepsAndFallsIn) {
  for (uint16_t& r : g_BattleSetup.weaponRates) r = 10;
  SeedRandom(4242);
  Flying(1, 100, 40, 0, 0);
  w.state_ = w.nextState_ = WEAPON_LYING;
  w.Vanish(g_Game);
  int steps = 1;
  std::vector<int32_t> hidden;
  while (w.GetState() == WEAPON_VANISHING && steps < 400) {
    hidden.push_back(w.hidden_);
    w.Update(g_Game);
    ++steps;
  }
  EXPECT_GE(steps, 100);
  EXPECT_LT(steps, 160);
  EXPECT_EQ(hidden[0], 0);  // frames 1 to 5 shown, 6 to 10 hidden
  EXPECT_EQ(hidden[5], 1);
  EXPECT_EQ(hidden[10], 0);
  EXPECT_EQ(w.GetState(), WEAPON_FLYING);
  EXPECT_EQ(w.hidden_, 0);
  EXPECT_LT(w.GetZ(), -20000);  // dropping in from high above

  // With no kind to draw it stays parked and counts as stranded.
  for (uint16_t& r : g_BattleSetup.weaponRates) r = 0;
  w.Vanish(g_Game);
  for (int i = 0; i < 200 && w.GetState() == WEAPON_VANISHING; ++i) w.Update(g_Game);
  EXPECT_EQ(w.GetState(), WEAPON_LYING);
  EXPECT_EQ(w.GetX(), WEAPON_PARKED_X);
  g_StrandedWeapons = 0;
  w.Update(g_Game);
  EXPECT_EQ(g_StrandedWeapons, 1);
}

TEST_F(WeaponStates, ThrowDamageAndLaunchSpeed) {
  const struct {
    uint8_t kind;
    int32_t technique, power, running, airborne;
    uint16_t speedStat;
    int32_t damage, vx, vz;
  } cases[] = {
      {1, 143, 100, 0, 0, 0, 250, 520, 0},
      {1, 143, 100, 1, 0, 50, 290, 520, 0},
      {1, 143, 0, 0, 0, 0, 50, 440, 0},        // the lowest launch
      {1, 143, 400, 0, 0, 0, 850, 1000, 0},    // the highest
      {1, 143, 100, 0, 1, 0, 250, 520, 260},   // thrown down from the air
      {1, 171, 100, 0, 0, 0, 150, 520, 0},     // no target: plain, half base
      {1, 172, 100, 0, 0, 0, 200, 520, 0},     // no target: plain, 3/4 base
      {1, 185, 100, 0, 0, 0, 250, 130, 0},     // quartered
      {1, 193, 100, 0, 0, 0, 250, 260, 0},     // halved
      {2, 143, 400, 0, 0, 0, 850, 150, -860},  // fixed lobs ignore the power
      {3, 143, 400, 0, 0, 0, 850, 250, -300},
      {13, 143, 400, 0, 0, 0, 850, 300, -180},
      {1, 190, 100, 0, 0, 0, 250, 440, 0},
      {1, 192, 100, 0, 0, 0, 270, 350, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " " << c.technique << " " << c.power);
    Held(c.kind, c.technique);
    thrower.SetStat(STAT_SPEED, c.speedStat);
    thrower.SetStat(STAT_JUMP, 1);
    w.Throw(g_Game, c.power, c.running, c.airborne, nullptr);
    EXPECT_EQ(w.GetState(), WEAPON_FLYING);
    EXPECT_EQ(w.technique_, c.technique);
    EXPECT_EQ(w.GetDamage(), c.damage);
    EXPECT_EQ(w.GetVx(), c.vx);
    EXPECT_EQ(w.GetVz(), c.vz);
    EXPECT_EQ(w.GetHitFlag(2), 1);
    EXPECT_EQ(w.IsDangerous(), 1);
  }
}

TEST_F(WeaponStates, Kind2StartsInFrontOfTheThrowerWhateverTheHand) {
  Held(2);
  w.x_ = 5;
  w.Throw(g_Game, 100, 0, 0, nullptr);
  EXPECT_EQ(w.GetX(), 10000 + 150);
}

TEST_F(WeaponStates, SixteenBitStatProductsOverflowNoInteger) {
  // 65535 x 65535 passes 32 bits; the damage is capped.
  Held(1);
  w.basePower_ = 65535;
  thrower.SetStat(STAT_SPEED, 65535);
  w.Throw(g_Game, 65535, 1, 0, nullptr);
  EXPECT_EQ(w.GetDamage(), 65535);
  EXPECT_EQ(w.GetVx(), 1000);
}

TEST_F(WeaponStates, TechniqueHitAttributes) {
  const struct {
    int32_t technique;
    uint8_t glow, hitKind, hitSound, piercing, guardable;
  } cases[] = {
      {143, 0, 0, 255, 0, 1}, {173, 1, 3, 255, 1, 0}, {180, 1, 11, 255, 0, 1}, {183, 0, 0, 255, 0, 1},
      {184, 1, 11, 5, 0, 1},  {186, 1, 3, 5, 0, 1},   {189, 1, 3, 5, 0, 1},    {190, 1, 5, 5, 1, 1},
      {191, 1, 3, 5, 0, 1},   {195, 0, 0, 255, 0, 1}, {196, 1, 2, 255, 1, 1},  {197, 1, 3, 5, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.technique);
    Held(1, c.technique);
    w.Throw(g_Game, 100, 0, 0, nullptr);
    EXPECT_EQ(w.glow_, c.glow);
    EXPECT_EQ(w.GetHitKind(), c.hitKind);
    EXPECT_EQ(w.GetHitSound(), c.hitSound);
    EXPECT_EQ(w.piercing_, c.piercing);
    EXPECT_EQ(w.IsGuardable(), c.guardable);
  }
}

TEST_F(WeaponStates, TechniqueFlightProfiles) {
  // 180 flies out fine-steered and comes back.
  Held(1, 180);
  w.Throw(g_Game, 100, 0, 0, nullptr);
  EXPECT_EQ(w.GetVx(), 520000);
  EXPECT_EQ(w.divX_, 1000);
  const int32_t startX = w.GetX();
  int32_t farthest = startX;
  for (int i = 0; i < 60 && w.technique_ == 180; ++i) {
    w.Update(g_Game);
    if (w.GetX() > farthest) farthest = w.GetX();
  }
  EXPECT_GT(farthest, startX);

  // 190 climbs after its first hit, stops above 240 px, then crashes down
  // at 12 px a step.
  Held(1, 190);
  w.Throw(g_Game, 100, 0, 0, nullptr);
  HitInfo hit;
  w.OnHit(0, &hit, 0);
  int i = 0;
  while (w.auxA_ != 2 && i++ < 400) w.Update(g_Game);
  EXPECT_EQ(w.auxA_, 2);
  EXPECT_LT(w.GetZ(), -24000);
  for (int k = 0; k < 40; ++k) w.Update(g_Game);
  EXPECT_EQ(w.GetVz(), 1200);

  // 183 hangs still from step 60 to 80, then darts at its target.
  WeaponQueries q;
  q.findNearestOpponentAhead = [](Fighter*, int32_t) { return static_cast<Fighter*>(nullptr); };
  SetWeaponQueries(q);
  Held(1, 183);
  target.SetZ(-30000);
  w.Throw(g_Game, 100, 0, 0, &target);
  EXPECT_EQ(w.glow_, 1);
  for (int k = 0; k < 61; ++k) w.Update(g_Game);
  EXPECT_EQ(w.GetVx(), 0);
  EXPECT_EQ(w.GetVz(), 0);
  for (int k = 0; k < 19; ++k) w.Update(g_Game);
  EXPECT_GT(w.GetVx(), 0);
  EXPECT_GT(w.GetVy(), 0);

  // 172 goes up to 200 px and homes in.
  static Fighter* s_target = nullptr;
  s_target = &target;
  q.pickRandomTarget = [](Fighter*, Fighter*, int32_t) { return s_target; };
  SetWeaponQueries(q);
  target.SetZ(0);
  Held(1, 172);
  w.Throw(g_Game, 100, 0, 0, nullptr);
  EXPECT_EQ(w.GetState(), WEAPON_HOMING);
  const int32_t homing = w.GetSubState();
  EXPECT_GE(homing, 120);
  EXPECT_LT(homing, 180);
  for (int k = 0; k < 40; ++k) w.Update(g_Game);
  EXPECT_EQ(w.GetZ(), -20000);
  EXPECT_LT(std::abs(w.GetX() - 20000), 100);
  EXPECT_LT(std::abs(w.GetY() - 6000), 100);
  for (int k = 40; k < homing; ++k) w.Update(g_Game);
  EXPECT_EQ(w.GetState(), WEAPON_FLYING);
  EXPECT_GT(w.GetVz(), 0);
}

TEST_F(WeaponStates, GoldenRandomSequenceOfTechnique198) {
  Held(1, 198);
  w.basePower_ = 200;
  SeedRandom(777);
  Lcg r{777};
  const int32_t share = r.Next() % 16;
  const int32_t piercing = r.Next() % 3 == 0;
  const int32_t hitKind = r.Next() % 14;
  w.Throw(g_Game, 100, 0, 0, nullptr);
  EXPECT_EQ(w.GetDamage(), 200 * (50 + 10 * share) / 100 + 50);
  EXPECT_EQ(w.piercing_, piercing);
  EXPECT_EQ(w.GetHitKind(), hitKind);
  EXPECT_EQ(w.GetVx(), 10);

  w.Update(g_Game);  // its first course
  const int32_t counter = 4 + 4 * (r.Next() % 6);
  const int32_t vx = -(50 * (r.Next() % 11) - 400);  // facing +x
  const int32_t vy = 25 * (r.Next() % 11) - 125;
  const int32_t vz = 25 * (r.Next() % 11) - 100;
  int32_t ax = 0, ay = 0, az = 0;
  if (r.Next() % 5 == 0) ax = 10 * (r.Next() % 11) - 80;
  if (r.Next() % 5 == 0) ay = (r.Next() % 11) - 5;
  if (r.Next() % 5 == 0) az = 5 * (r.Next() % 11) - 20;
  EXPECT_EQ(w.flightCounter_, counter - 1);
  EXPECT_EQ(w.GetVx(), vx);
  EXPECT_EQ(w.GetVy(), vy);
  EXPECT_EQ(w.GetVz(), vz);
  EXPECT_EQ(w.ax_, ax);
  EXPECT_EQ(w.ay_, ay);
  EXPECT_EQ(w.az_, az);
  EXPECT_EQ(Random(), r.Next());  // nothing else was drawn
}

}  // namespace
