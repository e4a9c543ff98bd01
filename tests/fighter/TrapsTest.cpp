// A trap record applied to a fighter: the six axes with their sign rules and
// operations, the caps, the forced reactions and the launch into a fall, the
// terrain damage, the sound, the broken cells and the links a trap breaks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/Weapon.h"
#include "data/BattleSetup.h"
#include "data/StageMap.h"
#include "fighter/Fighter.h"
#include "fighter/FighterServices.h"
#include "fighter/FakeGround.h"
#include "game/Game.h"

namespace {

using fightertest::FakeGround;

constexpr int32_t COLUMNS = 60, ROWS = 6;

class TrapServices final : public FighterServices {
 public:
  TrapServices() { SetFighterServices(this); }
  ~TrapServices() override { SetFighterServices(nullptr); }
  TrapServices(const TrapServices&) = delete;
  TrapServices& operator=(const TrapServices&) = delete;

  void PlayEffectSound(int32_t bank, int32_t index) override { sounds.push_back(bank * 1000 + index); }
  void BreakMapCells(int32_t column, int32_t row) override { broken.push_back(column * 100 + row); }
  void ShowDamagePopup(uint16_t amount, Fighter&) override { popups.push_back(amount); }
  void DropWeapon(Fighter& f) override {
    Note("DropWeapon", f);
    f.SetHeldWeapon(nullptr);
  }

  void Note(const char* what, Fighter& f) {
    calls += (calls.empty() ? "" : " ") + std::string(what) + ":" + std::to_string(f.GetPlayerSlot());
  }

  std::vector<int> sounds, broken, popups;
  std::string calls;
};

class Traps : public ::testing::Test {
 protected:
  Traps() : ground(COLUMNS, ROWS) {
    g_BattleSetup = BattleSetup{};
    g_Game.meanLevel = 0;
    f.ResetState();
    f.SetPlayerSlot(1);
    partner.SetPlayerSlot(2);
    f.SetAction(ACT_STAND);
    f.SetNextAction(ACT_STAND);
    f.SetStat(STAT_MAX_HP, 100);
    f.SetHp(100);
    f.SetFacing(1);
    f.SetX(20 * 800 + 400);
    f.SetY(3 * 800 + 400);
  }

  FakeGround ground;
  TrapServices services;
  Fighter f, partner;
};

// The axes by index, as the record orders them.
int32_t GetAxis(const Fighter& f, int axis) {
  switch (axis) {
    case TRAP_VX: return f.GetVx();
    case TRAP_VY: return f.GetVy();
    case TRAP_VZ: return f.GetVz();
    case TRAP_DAX: return f.GetDax();
    case TRAP_DAY: return f.GetDay();
    default: return f.GetGravity();
  }
}
void SetAxis(Fighter& f, int axis, int32_t v) {
  switch (axis) {
    case TRAP_VX: f.SetVx(v); break;
    case TRAP_VY: f.SetVy(v); break;
    case TRAP_VZ: f.SetVz(v); break;
    case TRAP_DAX: f.SetDax(v); break;
    case TRAP_DAY: f.SetDay(v); break;
    default: f.SetGravity(v); break;
  }
}

TEST_F(Traps, EachAxisTakesItsSignRuleAndOperation) {
  struct Case {
    int axis;
    uint8_t mode;
    int32_t value;
    int32_t facing;
    int32_t screenX;  // pixels
    int32_t y;        // 1/100 pixel; the middle of the depth is 2400
    int32_t before, after;
  };
  const Case cases[] = {
      // set along the facing
      {TRAP_VX, 31, 150, 1, 100, 1000, 0, 150},
      {TRAP_VX, 31, 150, 0, 100, 1000, 0, -150},
      // halved whatever its direction
      {TRAP_VX, 13, 50, 1, 100, 1000, 200, 100},
      {TRAP_VX, 13, 50, 1, 100, 1000, -200, -100},
      // half the speed, towards +x either way
      {TRAP_VX, 43, 50, 1, 100, 1000, 200, 100},
      {TRAP_VX, 43, 50, 0, 100, 1000, -200, 100},
      {TRAP_VX, 43, 50, 1, 100, 1000, 0, 0},
      {TRAP_VX, 42, 30, 1, 100, 1000, -100, -130},
      // towards the middle of the view across and of the map in depth
      {TRAP_VX, 22, 100, 1, 159, 1000, 50, 150},
      {TRAP_VX, 22, 100, 1, 160, 1000, 50, -50},
      {TRAP_DAX, 21, 40, 1, 200, 1000, 0, -40},
      {TRAP_VY, 21, 70, 1, 100, 2399, 0, 70},
      {TRAP_VY, 21, 70, 1, 100, 2400, 0, -70},
      {TRAP_DAY, 21, 70, 1, 100, 3000, 5, -70},
      {TRAP_VZ, 21, -500, 0, 300, 3000, 0, -500},
      // the facing counts across only
      {TRAP_DAX, 31, 40, 0, 100, 1000, 0, -40},
      {TRAP_VZ, 31, -500, 0, 100, 1000, 0, -500},
      {TRAP_GRAVITY, 11, 30, 1, 100, 1000, 0, 30},
      {TRAP_VY, 12, -20, 1, 100, 1000, 30, 10},
      // sign rule 0 and those above 4 make the value 0; operations other
      // than 1 to 3 leave the axis alone
      {TRAP_VX, 1, 500, 1, 100, 1000, 300, 0},
      {TRAP_VZ, 3, 500, 1, 100, 1000, 300, 0},
      {TRAP_VX, 51, 500, 1, 100, 1000, 300, 0},
      {TRAP_VX, 14, 500, 1, 100, 1000, 300, 300},
      {TRAP_VX, 10, 500, 1, 100, 1000, 300, 300},
      {TRAP_GRAVITY, 0, 500, 1, 100, 1000, 30, 30},
  };
  ground.SetScrollX(100);
  for (const Case& c : cases) {
    f.SetAirborne(1);  // no launch into a fall to mix in
    f.SetFacing(c.facing);
    f.SetX((100 + c.screenX) * 100);
    f.SetY(c.y);
    for (int a = 0; a < TRAP_AXES; ++a) SetAxis(f, a, 7);
    SetAxis(f, c.axis, c.before);
    TrapRecord t;
    t.axisModes[c.axis] = c.mode;
    t.axisValues[c.axis] = c.value;
    f.ApplyTrap(g_Game, t);
    EXPECT_EQ(GetAxis(f, c.axis), c.after) << "axis " << c.axis << " mode " << int(c.mode) << " from " << c.before;
    for (int a = 0; a < TRAP_AXES; ++a) {
      if (a == c.axis) continue;
      EXPECT_EQ(GetAxis(f, a), 7) << "axis " << a << " untouched";
    }
  }
}

TEST_F(Traps, CapsHoldTheSpeedInTheDirectionOfTheAxisSign) {
  struct Case {
    int axis;
    uint8_t mode;
    int32_t value, cap, facing, before, after;
  };
  const Case cases[] = {
      {TRAP_VX, 12, 500, 600, 1, 300, 600},    // added past the cap
      {TRAP_VX, 12, 100, 600, 1, 300, 400},    // below it
      {TRAP_VX, 31, 500, 200, 0, 0, -200},     // towards -x
      {TRAP_VX, 32, 500, 200, 1, -900, -400},  // still going the other way: no cap
      {TRAP_VX, 12, 500, 0, 1, 300, 800},      // a cap of 0 holds nothing
      {TRAP_VX, 2, 500, 100, 1, 900, 900},     // sign 0 gives a cap of 0
      {TRAP_VY, 12, 500, 250, 1, 0, 250},
      {TRAP_VY, 42, 500, 250, 1, -100, -250},
  };
  for (const Case& c : cases) {
    f.SetAirborne(1);
    f.SetFacing(c.facing);
    SetAxis(f, c.axis, c.before);
    TrapRecord t;
    t.axisModes[c.axis] = c.mode;
    t.axisValues[c.axis] = c.value;
    (c.axis == TRAP_VX ? t.xCap : t.yCap) = c.cap;
    f.ApplyTrap(g_Game, t);
    EXPECT_EQ(GetAxis(f, c.axis), c.after) << "mode " << int(c.mode) << " cap " << c.cap;
  }

  // Without a mode on the axis the cap does nothing.
  f.SetVx(900);
  TrapRecord t;
  t.xCap = 100;
  t.axisModes[TRAP_VZ] = 11;
  t.axisValues[TRAP_VZ] = -10;
  f.ApplyTrap(g_Game, t);
  EXPECT_EQ(f.GetVx(), 900);
}

TEST_F(Traps, ReactionKindsForceTheirReactionWithControlRestored) {
  const int32_t expected[11] = {0, 38, 17, 22, 23, 18, 24, 20, 25, 21, 19};
  for (uint8_t kind = 1; kind <= 10; ++kind) {
    f.SetAction(ACT_STAND);
    f.SetNextAction(ACT_STAND);
    f.SetAirborne(0);
    f.SetAx(40);
    f.SetAy(-40);
    f.SetCaps(300, 300);
    f.SetFrameCounter(9);
    f.SetBlink(1);
    f.SetInvulnerable(1);
    f.SetControlOn(0);
    TrapRecord t;
    t.reactionKind = kind;
    f.ApplyTrap(g_Game, t);
    EXPECT_EQ(f.GetNextAction(), expected[kind]) << int(kind);
    EXPECT_EQ(f.IsAirborne(), 1);
    EXPECT_EQ(f.GetAx(), 0);
    EXPECT_EQ(f.GetAy(), 0);
    EXPECT_EQ(f.GetCapX(), 0);
    EXPECT_EQ(f.GetCapY(), 0);
    EXPECT_EQ(f.GetFrameCounter(), 0);
    EXPECT_EQ(f.GetBlink(), 0);
    EXPECT_FALSE(f.IsInvulnerable());
    EXPECT_EQ(f.IsControlOn(), 1);
  }
  // Beyond 10 no reaction is forced.
  f.SetNextAction(ACT_STAND);
  f.SetAirborne(0);
  TrapRecord t;
  t.reactionKind = 11;
  t.axisModes[TRAP_VZ] = 11;
  t.axisValues[TRAP_VZ] = -500;
  f.ApplyTrap(g_Game, t);
  EXPECT_EQ(f.GetNextAction(), ACT_STAND);
  EXPECT_EQ(f.IsAirborne(), 0);
}

TEST_F(Traps, AVzLaunchWithoutReactionTurnsAStandingFighterIntoAFall) {
  struct Case {
    int32_t airborne;
    uint8_t vzMode;
    int32_t vz;
    int32_t next;
  };
  const Case cases[] = {
      {0, 11, -500, ACT_FALL},   // launched
      {1, 11, -500, ACT_STAND},  // already in the air
      {0, 11, 500, ACT_STAND},   // pushed down, not up
      {0, 0, 0, ACT_STAND},      // no vz mode: an upward speed of its own does not count
  };
  for (const Case& c : cases) {
    f.SetNextAction(ACT_STAND);
    f.SetAirborne(c.airborne);
    f.SetVz(c.vzMode ? 0 : -300);
    TrapRecord t;
    t.axisModes[TRAP_VZ] = c.vzMode;
    t.axisValues[TRAP_VZ] = c.vz;
    f.ApplyTrap(g_Game, t);
    EXPECT_EQ(f.GetNextAction(), c.next) << c.airborne << " " << c.vz;
  }
  // With reaction kind 1 the same launch is a blow-away with full control.
  f.SetNextAction(ACT_STAND);
  f.SetAirborne(0);
  f.SetControlOn(0);
  TrapRecord t;
  t.reactionKind = 1;
  t.axisModes[TRAP_VZ] = 11;
  t.axisValues[TRAP_VZ] = -500;
  f.ApplyTrap(g_Game, t);
  EXPECT_EQ(f.GetNextAction(), ACT_BLOWN_AWAY);
  EXPECT_EQ(f.IsControlOn(), 1);
}

TEST_F(Traps, TerrainDamageScalesWithTheMeanLevelAndStoresADivisorOfOne) {
  g_BattleSetup.GroundDamage = 1;
  g_Game.meanLevel = 10;
  TrapRecord t;
  t.baseDamage = 3;
  t.levelDamage = 2;
  t.levelDivisor = 0;
  f.ApplyTrap(g_Game, t);
  EXPECT_EQ(f.GetHp(), 100 - 23);
  EXPECT_EQ(t.levelDivisor, 1);
  EXPECT_EQ(services.popups, std::vector<int>{23}) << "shown";

  t.levelDivisor = 4;  // 3 + 20 / 4
  f.ApplyTrap(g_Game, t);
  EXPECT_EQ(f.GetHp(), 100 - 23 - 8);

  // Nothing at or below 0, and nothing with the rule off.
  services.popups.clear();
  t.baseDamage = -20;
  f.ApplyTrap(g_Game, t);
  g_BattleSetup.GroundDamage = 0;
  t.baseDamage = 50;
  t.levelDivisor = 0;
  f.ApplyTrap(g_Game, t);
  EXPECT_EQ(f.GetHp(), 100 - 23 - 8);
  EXPECT_TRUE(services.popups.empty());
  EXPECT_EQ(t.levelDivisor, 0) << "only the damage rule stores the divisor";
}

TEST_F(Traps, TheSoundPlaysAndABreakingTrapBreaksTheFightersCell) {
  TrapRecord t;
  t.soundBank = 1;
  t.soundIndex = 7;
  f.ApplyTrap(g_Game, t);
  EXPECT_EQ(services.sounds, std::vector<int>{1007});
  EXPECT_TRUE(services.broken.empty());

  for (uint8_t flags : {TRAP_RUN_START, TRAP_RUN_CONTINUE}) {
    services.broken.clear();
    t.flags = static_cast<uint8_t>(flags | TRAP_FLOOR);
    f.ApplyTrap(g_Game, t);
    EXPECT_EQ(services.broken, std::vector<int>{20 * 100 + 3}) << int(flags);
  }
  // A fighter left of the map has no cell to break.
  services.broken.clear();
  f.SetX(-50);
  f.ApplyTrap(g_Game, t);
  EXPECT_TRUE(services.broken.empty());
}

TEST_F(Traps, AForcedReactionDropsTheWeaponAndBreaksTheLink) {
  // Each side lets go by its own rule, seen in the partner's next action
  // (its next action before is the one matching the fighter's).
  struct Case {
    int32_t action;
    int32_t carrying;
    int32_t partnerBefore, partnerAfter;
  };
  const Case cases[] = {
      {ACT_STAND, 1, ACT_STAND, ACT_FALL},  // the rider falls off
      {ACT_HOLD, 0, ACT_HELD, ACT_DAZED},
      {ACT_HOLD_B, 0, ACT_HELD, ACT_DAZED},
      {ACT_WALK_HOLDING, 0, ACT_HELD, ACT_DAZED},
      {ACT_HELD, 0, ACT_HOLD, ACT_IDLE_A},
      {ACT_HELD_BEHIND, 0, ACT_HOLD, ACT_IDLE_A},
      {ACT_STAND, 0, ACT_FRONT_THROW, ACT_IDLE_A},  // a throw's grip ends
  };
  for (const Case& c : cases) {
    services.calls.clear();
    f.SetAction(c.action);
    f.SetCarrying(c.carrying);
    f.SetPartner(&partner);
    f.SetPartnerLock(1, 4, 0, 0, 1, -8);
    partner.SetRiding(c.carrying);
    partner.SetNextAction(c.partnerBefore);
    partner.SetPartner(&f);
    TrapRecord t;
    t.reactionKind = 3;
    f.ApplyTrap(g_Game, t);
    EXPECT_EQ(services.calls, "") << "no weapon to drop";
    EXPECT_EQ(f.GetPartner(), nullptr);
    EXPECT_FALSE(f.HasPartnerLock());
    EXPECT_EQ(f.IsCarrying(), 0);
    EXPECT_EQ(partner.GetPartner(), nullptr) << c.action << " " << c.carrying;
    EXPECT_EQ(partner.GetNextAction(), c.partnerAfter) << c.action << " " << c.carrying;
    EXPECT_EQ(partner.IsRiding(), 0);
  }
  partner.SetNextAction(ACT_STAND);

  // The weapon goes first; without a partner no link is touched.
  services.calls.clear();
  f.SetAction(ACT_STAND);
  f.SetCarrying(0);
  Weapon weapon;
  f.SetHeldWeapon(&weapon);
  TrapRecord t;
  t.reactionKind = 1;
  f.ApplyTrap(g_Game, t);
  EXPECT_EQ(services.calls, "DropWeapon:1");

  // A trap without a reaction leaves links and weapon alone.
  services.calls.clear();
  f.SetPartner(&partner);
  f.SetHeldWeapon(&weapon);
  f.SetPartnerLock(1, 4, 0, 0, 0, 0);
  t.reactionKind = 0;
  f.ApplyTrap(g_Game, t);
  EXPECT_EQ(services.calls, "");
  EXPECT_EQ(f.GetPartner(), &partner);
  EXPECT_TRUE(f.HasPartnerLock());
  f.SetHeldWeapon(nullptr);
}

TEST_F(Traps, ExtremeValuesSaturateInsteadOfWrapping) {
  TrapRecord t;
  t.axisModes[TRAP_VX] = 13;
  t.axisValues[TRAP_VX] = 2000000000;
  f.SetVx(2000000000);
  f.ApplyTrap(g_Game, t);
  EXPECT_EQ(f.GetVx(), 2147483647);
  t.axisModes[TRAP_VX] = 12;
  f.SetVx(-2000000000);
  t.axisValues[TRAP_VX] = -2000000000;
  f.ApplyTrap(g_Game, t);
  EXPECT_EQ(f.GetVx(), -2147483647 - 1);
}

}  // namespace
