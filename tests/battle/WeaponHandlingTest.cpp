// A fighter's hands on a weapon: taking it with its momentum, catching it,
// letting go, and the hold state of a fighter being grabbed.
#include <gtest/gtest.h>

#include "WeaponFixture.h"
#include "battle/WeaponServices.h"
#include "fighter/Fighter.h"

namespace {

using weapontest::WeaponFixture;

class WeaponHandling : public WeaponFixture {
 protected:
  void SetUp() override {
    WeaponFixture::SetUp();
    SetFighterServices(&services_);
    f.ResetState();
    f.SetX(10000), f.SetY(4000), f.SetZ(0);
    f.SetAction(ACT_STAND);
  }
  void TearDown() override {
    SetFighterServices(nullptr);
    WeaponFixture::TearDown();
  }
  WeaponFighterServices services_;
  Fighter f;
};

TEST_F(WeaponHandling, TakingAMovingWeaponPassesItsMomentumOn) {
  const struct {
    int32_t airborne, action;
    int32_t vx, dax, ax, vz, gravity;
  } cases[] = {
      {0, ACT_STAND, 300, -30, 0, 0, 0},           // on the ground: pushed along, braking
      {SKILL_MACH_KICK, ACT_FALL, 0, 0, 300, 0, 30},             // in the air: accelerated, falling anew
      {0, ACT_RUNNING_JUMP, 0, 0, 0, 0, 0},        // action 8 keeps its own motion
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    f.ResetState();
    f.SetAirborne(c.airborne);
    f.SetAction(c.action);
    f.SetVz(-500);
    Flying(1, 100, 40, 10, 300000);
    w.divX_ = 1000;  // a finely steered flight: folded into whole units first
    f.TakeWeapon(&w);
    EXPECT_EQ(f.GetHeldWeapon(), &w);
    EXPECT_EQ(w.GetState(), WEAPON_HELD);
    EXPECT_EQ(w.GetOwner(), &f);
    EXPECT_EQ(w.GetVx(), 0);
    EXPECT_EQ(w.divX_, 1);
    EXPECT_EQ(f.GetVx(), c.vx);
    EXPECT_EQ(f.GetDax(), c.dax);
    EXPECT_EQ(f.GetAx(), c.ax);
    if (c.gravity) {
      EXPECT_EQ(f.GetVz(), c.vz);
      EXPECT_EQ(f.GetGravity(), c.gravity);
    } else {
      EXPECT_EQ(f.GetVz(), -500);
    }
  }
}

TEST_F(WeaponHandling, HoldKeepsALitFuseAndFollowsTheHand) {
  Flying(11, 100, 40, 10, 500);
  w.fuse_ = 250;
  w.spin_ = 400;
  w.glow_ = 1;
  w.parts_[0].frame = WEAPON_PART_MAIN;
  f.SetFacing(1);
  f.TakeWeapon(&w);
  EXPECT_EQ(w.spin_, 400);
  EXPECT_EQ(w.fuse_, 250);
  EXPECT_EQ(w.glow_, 0);
  EXPECT_EQ(w.IsDangerous(), 0);
  EXPECT_EQ(w.parts_[0].frame, WEAPON_PART_NONE);
  f.SetX(15000);
  w.Update(g_Game);
  EXPECT_EQ(w.GetX(), 15000);
  EXPECT_EQ(w.GetFacing(), 1);
  EXPECT_EQ(w.fuse_, 249);
}

TEST_F(WeaponHandling, DroppingLetsTheWeaponFall) {
  Flying(1, 100, 40, 10, 0);
  f.TakeWeapon(&w);
  f.DropWeapon();
  EXPECT_EQ(f.GetHeldWeapon(), nullptr);
  EXPECT_EQ(w.GetState(), WEAPON_FALLING);
  EXPECT_EQ(w.GetOwner(), nullptr);
  f.DropWeapon();  // nothing held: nothing happens
  EXPECT_EQ(w.GetState(), WEAPON_FALLING);
  // The physics' way to drop a weapon goes through the same.
  f.TakeWeapon(&w);
  GetFighterServices().DropWeapon(f);
  EXPECT_EQ(f.GetHeldWeapon(), nullptr);
  EXPECT_EQ(w.GetState(), WEAPON_FALLING);
}

TEST_F(WeaponHandling, CatchSpendsTheFreshPressesThatOpenedIt) {
  for (int32_t airborne : {0, 1}) {
    SCOPED_TRACE(airborne);
    f.ResetState();
    f.SetAirborne(airborne);
    const int8_t counters[6] = {1, 4, 3, 2, 5, 1};
    for (int i = 0; i < 6; ++i) f.SetHoldCounter(i, counters[i]);
    Flying(1, 100, 40, 10, 500);
    f.CatchWeapon(&w);
    EXPECT_EQ(f.GetNextAction(), airborne ? ACT_FALL : ACT_STAND);
    EXPECT_EQ(f.GetHeldWeapon(), &w);
    EXPECT_EQ(f.GetHoldCounter(0), 5);
    EXPECT_EQ(f.GetHoldCounter(1), 5);
    EXPECT_EQ(f.GetHoldCounter(2), 3);  // C alone is not spent
    EXPECT_EQ(f.GetHoldCounter(3), 5);
    EXPECT_EQ(f.GetHoldCounter(4), 5);
    EXPECT_EQ(f.GetHoldCounter(5), 1);
  }
}

TEST_F(WeaponHandling, HoldStateOfAGrabbedFighter) {
  Fighter grabber;
  f.SetHoldState(&grabber, 2);
  EXPECT_EQ(f.GetHoldState(), 2);
  EXPECT_EQ(f.GetThrowRequest(), 0);
}

TEST_F(WeaponHandling, HeldKindAndPickupThroughTheServices) {
  EXPECT_EQ(services_.GetHeldWeaponKind(f), -1);
  Flying(7, 100, 40, 10, 0);
  f.TakeWeapon(&w);
  EXPECT_EQ(services_.GetHeldWeaponKind(f), 7);

  // A lying weapon of the pool next to the fighter is found; one beyond the
  // setup's weapon count is not.
  f.DropWeapon();
  WeaponSpawnDesc d;
  d.kindPlusOne = 3;
  d.x = 10200, d.y = 4000, d.onGround = 1;
  g_BattleSetup.weaponCount = 1;
  g_Battle.weapons[0].Spawn(g_Game, &d);
  EXPECT_EQ(FindPickupWeaponFor(f), &g_Battle.weapons[0]);
  g_BattleSetup.weaponCount = 0;
  EXPECT_EQ(FindPickupWeaponFor(f), nullptr);
}

}  // namespace
