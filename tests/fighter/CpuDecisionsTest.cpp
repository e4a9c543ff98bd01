// The computer player's action decisions in small scenarios on a flat floor:
// what an armed fighter does, the skills it uses in the air, the tap down a
// slope and the requests of the special team's two kinds. Each scenario
// thinks for many steps from a fixed seed and counts what was pressed.
#include <gtest/gtest.h>

#include <set>

#include "fighter/CpuFixture.h"
#include "fighter/FighterServices.h"

namespace cputest {
namespace {

// Every held weapon is of one kind.
class HeldKind final : public FighterServices {
 public:
  explicit HeldKind(int32_t k) : kind(k) { SetFighterServices(this); }
  ~HeldKind() override { SetFighterServices(nullptr); }
  HeldKind(const HeldKind&) = delete;
  HeldKind& operator=(const HeldKind&) = delete;
  int32_t GetHeldWeaponKind(const Fighter& f) override { return f.HoldsWeapon() ? kind : -1; }
  int32_t kind;
};

// Every cell has one slope code.
class Slopes final : public ControlWorld {
 public:
  explicit Slopes(uint8_t c) : code(c) { SetControlWorld(this); }
  ~Slopes() override { SetControlWorld(nullptr); }
  Slopes(const Slopes&) = delete;
  Slopes& operator=(const Slopes&) = delete;
  uint8_t GetSlope(int32_t, int32_t) override { return code; }
  uint8_t code;
};

// The presses of one step: punch alone, kick alone or both together (a jump
// request on the ground).
struct Presses {
  int punch = 0, kick = 0, both = 0;
};

class CpuDecisions : public CpuTest {
 protected:
  static Presses Count(CpuBrain& b, int steps) {
    Presses p;
    for (int i = 0; i < steps; ++i) {
      Step(b);
      if (b.punch_ == 1 && b.kick_ == 1)
        ++p.both;
      else if (b.punch_ == 1)
        ++p.punch;
      else if (b.kick_ == 1)
        ++p.kick;
    }
    return p;
  }
  // A dummy weapon in the fighter's hand; the brain only asks whether there
  // is one and, through the services, its kind.
  void Arm(Fighter& f) {
    world.weapons = {CpuWeaponView{}};
    ControlTestAccess::SetHeldWeapon(f, world.WeaponAt(0));
  }
};

// Armed, the brain decides before anything else: a stick fighter (skills 32,
// 33) hits with a stick-like weapon (kinds 0 and 6) at once within 32
// pixels; without throw skills it throws now and then, (throw share + 1) in
// 1000, at an opponent within 128 pixels in front; a running-throw skill
// throws from a run and a jump-throw skill jumps from it, each half the
// time, and throws in the air. Each of these ends the decisions, so no
// attack by the swing share follows.
TEST_F(CpuDecisions, AnArmedFighterStrikesThrowsAndJumpsByItsSkills) {
  struct Case {
    const char* name;
    uint8_t skill;
    int32_t weaponKind, dx;
    uint8_t facing;
    bool running, airborne;
    int minPunch, maxPunch, minKick, maxKick, minBoth, maxBoth;
  };
  const int steps = 1000;
  const Case cases[] = {
      // Every step.
      {"a stick fighter with a stick, 20 pixels off", 32, 0, 20, 1, false, false, steps, steps, 0, 0, 0, 0},
      {"... with a pole (kind 6)", 33, 6, 20, 1, false, false, steps, steps, 0, 0, 0, 0},
      // Not a stick: the swing share (60 against 20: 75 %) picks the button
      // within the attack reach, and the throw rule is the stick fighter's too.
      {"a stick fighter with a knife", 32, 1, 20, 1, false, false, 650, 800, 200, 350, 0, 0},
      // Out of the attack reach: only the throws, 51 in 1000 with equal powers.
      {"no throw skill, 100 pixels in front", 0, 1, 100, 1, false, false, 0, 0, 25, 80, 0, 0},
      {"no throw skill, the opponent behind", 0, 1, 100, 0, false, false, 0, 0, 0, 0, 0, 0},
      {"a running thrower, running", 29, 1, 200, 1, true, false, 0, 0, 420, 580, 0, 0},
      {"a running thrower, standing", 29, 1, 200, 1, false, false, 0, 0, 0, 0, 0, 0},
      {"a jump thrower, running", 30, 1, 200, 1, true, false, 0, 0, 0, 0, 420, 580},
      {"a jump thrower in a running jump", 30, 1, 200, 1, true, true, 0, 0, steps, steps, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeldKind services(c.weaponKind);
    CpuBrain& b = Duel(c.dx);
    Fighter& f = g_Fighters[0];
    f.SetSkill(0, c.skill);
    b.Reset();
    b.target_ = &g_Fighters[1];
    b.timer_ = -1;
    Arm(f);
    f.SetFacing(c.facing);
    if (c.running) {
      f.SetAction(c.airborne ? ACT_RUNNING_JUMP : ACT_RUN);
      f.SetVx(500);
      ControlTestAccess::SetRunning(f, 1);
    }
    f.SetAirborne(c.airborne);
    const Presses p = Count(b, steps);
    EXPECT_GE(p.punch, c.minPunch);
    EXPECT_LE(p.punch, c.maxPunch);
    EXPECT_GE(p.kick, c.minKick);
    EXPECT_LE(p.kick, c.maxKick);
    EXPECT_GE(p.both, c.minBoth);
    EXPECT_LE(p.both, c.maxBoth);
    if (c.maxBoth > 0) {
      EXPECT_EQ(b.jumpKind_, CPU_JUMP_LONG);
    }
  }
}

// In the air, bare-handed, 10 pixels up: skill 7 in a running jump kicks
// down at an opponent in front, within 128 pixels while rising and 64
// falling; skill 37 dives with punch at one within 80 pixels in front, 5 %
// of the steps; skill 38 presses down, punch and kick every step, or 2 % of
// the steps while it has a delegate.
TEST_F(CpuDecisions, SkillsUsedInTheAir) {
  struct Case {
    const char* name;
    uint8_t skill;
    int32_t action, vz, dx;
    bool delegate;
    int minDown, maxDown;  // steps with the stick down
    int minPunch, maxPunch, minBoth, maxBoth;
  };
  const int steps = 1000;
  const Case cases[] = {
      {"skill 7 rising, 100 pixels in front", 7, ACT_RUNNING_JUMP, -200, 100, false, steps, steps, 0, 0, 0, 0},
      {"skill 7 rising, 127 pixels in front", 7, ACT_RUNNING_JUMP, -200, 127, false, steps, steps, 0, 0, 0, 0},
      {"skill 7 rising, 130 pixels in front", 7, ACT_RUNNING_JUMP, -200, 130, false, 0, 0, 0, 0, 0, 0},
      {"skill 7 falling, 100 pixels in front", 7, ACT_RUNNING_JUMP, 200, 100, false, 0, 0, 0, 0, 0, 0},
      {"skill 7 falling, 60 pixels in front", 7, ACT_RUNNING_JUMP, 200, 60, false, steps, steps, 0, 0, 0, 0},
      {"skill 7 rising, the opponent behind", 7, ACT_RUNNING_JUMP, -200, -100, false, 0, 0, 0, 0, 0, 0},
      {"skill 7 in a standing jump", 7, ACT_JUMP, -200, 100, false, 0, 0, 0, 0, 0, 0},
      {"no skill", 0, ACT_RUNNING_JUMP, -200, 60, false, 0, 0, 0, 0, 0, 0},
      {"skill 37, 60 pixels in front", 37, ACT_JUMP, 200, 60, false, 25, 80, 25, 80, 0, 0},
      {"skill 37, 90 pixels in front", 37, ACT_JUMP, 200, 90, false, 0, 0, 0, 0, 0, 0},
      {"skill 37, the opponent behind", 37, ACT_JUMP, 200, -60, false, 0, 0, 0, 0, 0, 0},
      {"skill 38", 38, ACT_JUMP, 200, 100, false, steps, steps, 0, 0, steps, steps},
      {"skill 38 with a delegate", 38, ACT_JUMP, 200, 100, true, 8, 35, 0, 0, 8, 35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CpuBrain& b = Duel(c.dx, 150);
    Fighter& f = g_Fighters[0];
    f.SetSkill(0, c.skill);
    b.Reset();
    b.target_ = &g_Fighters[1];
    b.timer_ = -1;
    f.SetAction(c.action);
    f.SetAirborne(1);
    f.SetZ(-1000);
    f.SetVz(c.vz);
    if (c.delegate) f.SetDelegate(&g_Fighters[2]);
    int down = 0;
    Presses p;
    for (int i = 0; i < steps; ++i) {
      Step(b);
      if (b.stickY_ == 1) ++down;
      if (b.punch_ == 1 && b.kick_ == 1)
        ++p.both;
      else if (b.punch_ == 1)
        ++p.punch;
      EXPECT_FALSE(b.kick_ == 1 && b.punch_ != 1) << "no kick alone, step " << i;
    }
    EXPECT_GE(down, c.minDown);
    EXPECT_LE(down, c.maxDown);
    EXPECT_GE(p.punch, c.minPunch);
    EXPECT_LE(p.punch, c.maxPunch);
    EXPECT_GE(p.both, c.minBoth);
    EXPECT_LE(p.both, c.maxBoth);
    f.SetDelegate(nullptr);
  }
}

// Facing down a slope toward an opponent within 48 pixels in front, at the
// same depth, a bare-handed fighter standing with no side tap under way
// asks for a second tap down (a slide) on 10 % of the steps. Odd slope
// codes rise toward +x, even ones toward -x.
TEST_F(CpuDecisions, TapsDownASlopeTowardAnOpponentInFront) {
  struct Case {
    const char* name;
    uint8_t slope;
    int32_t dx, dy;
    uint8_t facing;
    bool armed, airborne, tapping;
    bool slides;
  };
  const Case cases[] = {
      {"rising to the right, facing left", 1, -40, 0, 0, false, false, false, true},
      {"rising to the right, facing right", 1, 40, 0, 1, false, false, false, false},
      {"rising to the left, facing right", 2, 40, 0, 1, false, false, false, true},
      {"rising to the left, facing left", 2, -40, 0, 0, false, false, false, false},
      {"flat", 0, 40, 0, 1, false, false, false, false},
      {"the opponent behind", 2, -40, 0, 1, false, false, false, false},
      {"47 pixels off", 2, 47, 0, 1, false, false, false, true},
      {"48 pixels off", 2, 48, 0, 1, false, false, false, false},
      {"4 pixels deeper", 2, 40, 4, 1, false, false, false, true},
      {"5 pixels deeper", 2, 40, 5, 1, false, false, false, false},
      {"armed", 2, 40, 0, 1, true, false, false, false},
      {"in the air", 2, 40, 0, 1, false, true, false, false},
      {"a side tap under way", 2, 40, 0, 1, false, false, true, false},
  };
  const int steps = 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Slopes slopes(c.slope);
    CpuBrain& b = Duel(c.dx, 150, c.dy);
    b.timer_ = -1;  // attacking all along: an evading brain makes no decisions
    Fighter& f = g_Fighters[0];
    f.SetFacing(c.facing);
    f.SetAirborne(c.airborne);
    if (c.armed) Arm(f);
    if (c.tapping) ControlTestAccess::SetSideTapState(f, 1);
    int taps = 0;
    for (int i = 0; i < steps; ++i) {
      Step(b);
      if (b.tapRequest_ == 2) ++taps;
      b.tapRequest_ = 0;
    }
    if (c.slides) {
      EXPECT_GE(taps, 60);
      EXPECT_LE(taps, 140);
    } else {
      EXPECT_EQ(taps, 0);
    }
  }
}

// The special team's kinds ask for their moves on 10 % of the steps: kind 2
// standing within 64 pixels, kind 3 standing within 32 (request 2 one time
// in three, else 1), both in the air within 32 pixels and 8 in depth
// (request 3); standing, the depth must lie within 5 pixels.
TEST_F(CpuDecisions, TheSpecialTeamAsksForItsMovesWithinItsReach) {
  struct Case {
    const char* name;
    uint8_t kind;
    bool airborne;
    int32_t dx, dy;
    std::set<int32_t> requests;
  };
  const Case cases[] = {
      {"kind 2, 63 pixels off", KIND_SPECIAL_TEAM_A, false, 63, 0, {1, 2}},
      {"kind 2, 64 pixels off", KIND_SPECIAL_TEAM_A, false, 64, 0, {}},
      {"kind 2, 40 pixels off, 4 deeper", KIND_SPECIAL_TEAM_A, false, -40, 4, {1, 2}},
      {"kind 2, 40 pixels off, 5 deeper", KIND_SPECIAL_TEAM_A, false, 40, 5, {}},
      {"kind 3, 31 pixels off", KIND_SPECIAL_TEAM_B, false, 31, 0, {1, 2}},
      {"kind 3, 32 pixels off", KIND_SPECIAL_TEAM_B, false, 32, 0, {}},
      {"kind 2 in the air, 31 pixels off, 7 deeper", KIND_SPECIAL_TEAM_A, true, 31, 7, {3}},
      {"kind 2 in the air, 32 pixels off", KIND_SPECIAL_TEAM_A, true, 32, 0, {}},
      {"kind 2 in the air, 8 deeper", KIND_SPECIAL_TEAM_A, true, 20, 8, {}},
      {"kind 3 in the air, 31 pixels off", KIND_SPECIAL_TEAM_B, true, 31, 0, {3}},
      {"an ordinary fighter", KIND_NORMAL, false, 20, 0, {}},
      {"the special character", KIND_SPECIAL_CHARACTER, false, 20, 0, {}},
  };
  const int steps = 1500;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CpuBrain& b = Duel(c.dx, 150, c.dy);
    b.timer_ = -1;
    Fighter& f = g_Fighters[0];
    f.SetKind(c.kind);
    f.SetAirborne(c.airborne);
    int counts[4] = {};
    for (int i = 0; i < steps; ++i) {
      Step(b);
      ASSERT_GE(b.specialRequest_, 0);
      ASSERT_LE(b.specialRequest_, 3);
      ++counts[b.specialRequest_];
    }
    std::set<int32_t> seen;
    for (int32_t r = 1; r <= 3; ++r)
      if (counts[r] > 0) seen.insert(r);
    EXPECT_EQ(seen, c.requests);
    if (c.requests.empty()) continue;
    const int asked = steps - counts[0];
    EXPECT_GT(asked, steps / 10 - 50);
    EXPECT_LT(asked, steps / 10 + 50);
    if (c.requests.count(2)) {
      EXPECT_GT(counts[2], asked / 3 - 20);
      EXPECT_LT(counts[2], asked / 3 + 20);
    }
  }
}

}  // namespace
}  // namespace cputest
