// The computer player's preferences, target choice, danger test, modes and
// weapon search.
#include <gtest/gtest.h>

#include <set>

#include "fighter/CpuFixture.h"
#include "game/Game.h"
#include "platform/IntOps.h"

namespace cputest {
namespace {

// The fields down to the survival level are the set-up, the last four are the percentages expected
// after Reset. Kick and throw shares have no column, because the test takes them as the rest to
// 100.
struct PreferenceCase {
  const char* name;
  uint8_t kind, style;
  int punch, kick, weapon, weaponThrow;
  uint8_t skills[3];
  int survivalLevel;  // 0: not in survival
  int weaponChance, punchShare, itemChance, swingShare;
};

// Shares are percentages rounded down: a doubled punch is 40 of 60, so 66, and a doubled kick
// leaves 20 of 60, so 33. Where no special rule applies, the fetch chance fits 20 plus half the
// gap between both weapon powers and punch plus kick, with no gain above 20. The weak weapon user
// gets 20 + (40 - 60) / 2 = 10; the negative sum is 20 + (20 - 100) / 2 = -20. Either weapon skill
// adds 50.
const PreferenceCase PREFERENCE_CASES[] = {
    {"plain", 0, 0, 20, 20, 20, 20, {0, 0, 0}, 0, 20, 50, 50, 50},
    {"strong weapon user keeps the base", 0, 0, 20, 20, 50, 50, {0, 0, 0}, 0, 20, 50, 50, 50},
    {"weak weapon user fetches less", 0, 0, 30, 30, 20, 20, {0, 0, 0}, 0, 10, 50, 50, 50},
    {"a negative sum holds at 0", 0, 0, 60, 40, 10, 10, {0, 0, 0}, 0, 0, 60, 50, 50},
    {"swing skill", 0, 0, 20, 20, 20, 20, {28, 0, 0}, 0, 70, 50, 50, 75},
    {"running throw skill", 0, 0, 20, 20, 20, 20, {29, 0, 0}, 0, 70, 50, 50, 25},
    {"punch counts twice", 0, 0, 20, 20, 20, 20, {2, 0, 0}, 0, 20, 66, 50, 50},
    {"kick counts twice", 0, 0, 20, 20, 20, 20, {22, 0, 0}, 0, 20, 33, 50, 50},
    {"twofold items", 0, 0, 20, 20, 20, 20, {136, 0, 0}, 0, 20, 50, 100, 50},
    {"special character", 1, 0, 20, 40, 20, 20, {0, 0, 0}, 0, 0, 100, 50, 50},
    {"special team", 2, 0, 20, 20, 20, 20, {0, 0, 0}, 0, 0, 50, 50, 50},
    {"style 4 never fetches", 0, 4, 20, 20, 20, 20, {0, 0, 0}, 0, 0, 50, 50, 50},
    // The power getters give at least 1.
    {"no weapon power at all", 0, 0, 20, 20, 0, 0, {0, 0, 0}, 0, 1, 50, 50, 50},
    // In survival the computer's powers scale with the level, and so does the gap.
    {"survival level 100", 0, 0, 40, 40, 20, 20, {0, 0, 0}, 100, 0, 50, 50, 50},
    {"survival level 50", 0, 0, 40, 40, 20, 20, {0, 0, 0}, 50, 10, 50, 50, 50},
};

class CpuPreferences : public CpuTest, public ::testing::WithParamInterface<PreferenceCase> {};

TEST_P(CpuPreferences, ResetDerivesThemFromStatsSkillsKindAndStyle) {
  const PreferenceCase& c = GetParam();
  Fighter& f = Put(0, 0, 100, 80);
  f.SetKind(c.kind);
  f.SetStyle(c.style);
  f.SetStat(STAT_PUNCH, static_cast<uint16_t>(c.punch));
  f.SetStat(STAT_KICK, static_cast<uint16_t>(c.kick));
  f.SetStat(STAT_WEAPON, static_cast<uint16_t>(c.weapon));
  f.SetStat(STAT_WEAPON_THROW, static_cast<uint16_t>(c.weaponThrow));
  for (int k = 0; k < 3; ++k) f.SetSkill(k, c.skills[k]);
  // The level must be in place before Reset, which reads it through the powers. At level 50 the
  // powers 40, 40, 20, 20 count half, so the gap costs 10 points instead of the 20 it costs at
  // level 100.
  g_Game.playMode = c.survivalLevel ? PLAY_MODE_SURVIVAL : PLAY_MODE_BATTLE;
  g_Game.survival.level = c.survivalLevel;
  CpuBrain& b = Brain(0);
  // Stale values go in first. Without them the checks for attack mode, zero timer, zero punch and
  // navigating would also pass if Reset left these fields alone.
  b.mode_ = CPU_MODE_EVADE;
  b.timer_ = 77;
  b.punch_ = 5;
  b.navigating_ = 0;
  b.Reset();
  // g_Game is global and outlives this case, so the survival setting is taken back before the
  // checks.
  g_Game.playMode = PLAY_MODE_STORY;
  g_Game.survival.level = 0;
  EXPECT_EQ(b.weaponChance_, c.weaponChance);
  EXPECT_EQ(b.punchShare_, c.punchShare);
  // The sum catches rounding both shares down on their own: 66 and 33 would make 99, so the kick
  // share has to be 34.
  EXPECT_EQ(b.punchShare_ + b.kickShare_, 100);
  EXPECT_EQ(b.itemChance_, c.itemChance);
  EXPECT_EQ(b.swingShare_, c.swingShare);
  EXPECT_EQ(b.swingShare_ + b.throwShare_, 100);
  EXPECT_EQ(b.mode_, CPU_MODE_ATTACK);
  EXPECT_EQ(b.timer_, 0);
  EXPECT_EQ(b.punch_, 0);
  EXPECT_EQ(b.navigating_, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, CpuPreferences, ::testing::ValuesIn(PREFERENCE_CASES),
                         [](const ::testing::TestParamInfo<PreferenceCase>& param) {
                           // gtest accepts only letters, digits and underscores in a parameter
                           // name, and the names must differ within the suite. A new row therefore
                           // needs a name that stays unique once its spaces and punctuation have
                           // become underscores.
                           std::string n = param.param.name;
                           for (char& ch : n)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           // "survival level 100" runs as survival_level_100.
                           return n;
                         });

TEST_F(CpuTest, ResetSetsTheSkillFlags) {
  struct Case {
    uint8_t skill;
    // A pointer to member lets one table check different flags of the brain; the loop reads the
    // flag through b.*c.flag.
    uint8_t CpuBrain::*flag;
    uint8_t value;
  };
  // Skills that share a flag but differ in value, such as the three throw skills with 1, 2 and 3,
  // must stay distinguishable. The last row is the counter-example: a kick skill that must leave
  // the landing kick at 0.
  const Case cases[] = {
      {SKILL_STAFF_WHIRL, &CpuBrain::stickWeaponSkill_, 1}, {SKILL_HURRICANE_CRUSH, &CpuBrain::stickWeaponSkill_, 1},
      {SKILL_WARP_DROP_SHOT, &CpuBrain::throwSkills_, 1},      {SKILL_SHRIKE_DROP_SHOT, &CpuBrain::throwSkills_, 2},
      {SKILL_HAPHAZARD_SHOT, &CpuBrain::throwSkills_, 3},      {SKILL_AURA_PUNCH, &CpuBrain::chargePunch_, 1},
      {SKILL_STOCK_PUNCH, &CpuBrain::chargePunch_, 2},      {SKILL_PISTOL_ART, &CpuBrain::upUpSkill_, 1},
      {SKILL_SPIN_ATTACK, &CpuBrain::landingPunch_, 1},      {SKILL_BOMB_PUNCH, &CpuBrain::landingPunch_, 1},
      {SKILL_BURST_KICK, &CpuBrain::landingKick_, 1},       {SKILL_LEAPING_DRAGON_KICK, &CpuBrain::landingKick_, 1},
      {SKILL_TELEPORT, &CpuBrain::teleportSkill_, 1},    {SKILL_MACH_KICK, &CpuBrain::landingKick_, 0},
  };
  for (const Case& c : cases) {
    Fighter& f = Put(0, 0, 100, 80);
    f.SetSkill(0, c.skill);
    CpuBrain& b = Brain(0);
    b.Reset();
    EXPECT_EQ(b.*c.flag, c.value) << "skill " << int(c.skill);
  }
  Fighter& f = Put(0, 0, 100, 80);
  // The stock punch takes the first slot on purpose: if the first slot decided, the result would
  // be 2.
  f.SetSkill(0, SKILL_STOCK_PUNCH);
  f.SetSkill(1, SKILL_AURA_PUNCH);
  Brain(0).Reset();
  EXPECT_EQ(Brain(0).chargePunch_, 1) << "skill 20 wins over 21";
}

// Outside the story the level reaches the preferences only through the water
// skill: in water every power the brain weighs gains level + 15, which pulls
// the shares toward even the higher the level.
TEST_F(CpuTest, ResetWeighsTheLevelThroughTheWaterSkill) {
  struct Case {
    uint16_t level;
    bool inWater;
    uint8_t punchShare, swingShare;
  };
  // The gain is added to both sides before the division. At level 1 it is 16, and 56 of 92 gives
  // 60; at level 60 it is 75, and 115 of 210 gives 54. The shares are rounded down.
  const Case cases[] = {
      {1, false, 66, 66},   // 40 against 20
      {1, true, 60, 60},    // 56 against 36
      {60, true, 54, 54},   // 115 against 95
      {60, false, 66, 66},  // dry ground: the level does not count
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + (c.inWater ? " in water" : " on land"));
    Fighter& f = Put(0, 0, 100, 80);
    f.SetStat(STAT_PUNCH, 40);
    f.SetStat(STAT_WEAPON, 40);
    f.SetSkill(0, SKILL_WATER);
    f.SetLevel(c.level);
    // Terrain 11 is the water here and 0 the dry ground. The skill is set in every row, so the
    // terrain alone switches the gain on.
    f.SetTerrain(c.inWater ? 11 : 0);
    CpuBrain& b = Brain(0);
    b.Reset();
    EXPECT_EQ(b.punchShare_, c.punchShare);
    EXPECT_EQ(b.swingShare_, c.swingShare);
    // Punch plus kick and the two weapon powers are 60 each, so the gap is 0 before and after the
    // gain and the base of 20 stays.
    EXPECT_EQ(b.weaponChance_, 20) << "both pairs gain alike";
  }
}

// ---- target choice ------------------------------------------------------------------------

TEST_F(CpuTest, PickTargetFindsNobodyWithOneTeamLeft) {
  // Slot 1 is a teammate and the only opponent is out of play, so the draw must end with null
  // instead of searching on.
  Put(0, 0, 100, 80);
  Put(1, 0, 140, 80);
  Put(2, 1, 180, 80).SetAction(ACT_OUT);
  EXPECT_EQ(Brain(0).PickTarget(), nullptr);
}

TEST_F(CpuTest, PickTargetReachesEveryStandingOpponentAndNoOther) {
  Put(0, 0, 100, 80);
  Put(1, 0, 120, 80);
  Put(2, 1, 140, 80);
  Put(3, 1, 160, 80).SetAction(ACT_OUT);  // out of play: never picked
  Put(4, 2, 180, 80);
  Put(5, 2, 200, 80);
  std::set<Fighter*> seen;
  // The draw is random, so the test collects many. With the team drawn first, fighters 4 and 5
  // each come up about one time in four, and 300 draws leave practically no chance of missing one.
  // Comparing whole sets also shows that nobody else was picked.
  for (int i = 0; i < 300; ++i) {
    Fighter* t = Brain(0).PickTarget();
    ASSERT_NE(t, nullptr);
    seen.insert(t);
  }
  EXPECT_EQ(seen, (std::set<Fighter*>{&g_Fighters[2], &g_Fighters[4], &g_Fighters[5]}));
}

TEST_F(CpuTest, PickTargetDrawsTeamThenMember) {
  // Teams 1 and 2 against team 0: r picks the team, s its member.
  Put(0, 0, 100, 80);
  Put(1, 1, 140, 80);
  Put(2, 2, 180, 80);
  Put(3, 2, 220, 80);
  // The test makes the same draws as PickTarget from the same seed, so the order matters: first
  // the team, then the member. An added or swapped Random call in PickTarget can break this test
  // although the choice is still fair.
  SeedRandom(99);
  const int32_t r = Random() % 2;
  // Team 1 has a single member, so its index is 0 whatever a second draw would give.
  const int32_t s = r == 1 ? Random() % 2 : 0;
  Fighter* expected = r == 0 ? &g_Fighters[1] : &g_Fighters[2 + s];
  // Seeding again rewinds the generator, so that PickTarget sees the numbers used above.
  SeedRandom(99);
  EXPECT_EQ(Brain(0).PickTarget(), expected);
}

// ---- danger ------------------------------------------------------------------------------------

struct DangerCase {
  const char* name;
  int32_t action, frame, phase;
  // The brain's fighter stands at x 100 and depth 80. An attacker at 80 with facing 1 looks toward
  // it, one at 120 with facing 1 looks away. Positions are in pixels.
  int32_t attackerX, facing, depthGap;
  bool sameTeam;
  bool danger;
};

TEST_F(CpuTest, IsInDangerByAttackerActionReachAndFacing) {
  // Most punch rows change one thing against the first, which is dangerous at 20 pixels: 40 pixels
  // is too far, a depth gap of 12 exceeds the reach of 10, and phase 2 means the blow is spent.
  // The aura rows ignore distance and facing, and count from a given frame on.
  const DangerCase cases[] = {
      {"punch in front", 124, 0, 0, 80, 1, 0, false, true},
      {"punch behind", 124, 0, 0, 120, 1, 0, false, false},
      {"punch facing the other way", 124, 0, 0, 80, 0, 0, false, false},
      {"punch out of reach", 124, 0, 0, 60, 1, 0, false, false},
      {"punch too deep", 124, 0, 0, 80, 1, 12, false, false},
      {"punch spent", 124, 0, 2, 80, 1, 0, false, false},
      {"a walk is harmless", ACT_WALK, 0, 0, 80, 1, 0, false, false},
      {"a teammate's punch", 124, 0, 0, 80, 1, 0, true, false},
      {"aura before frame 37", 91, 36, 0, 300, 0, 0, false, false},
      {"aura from frame 37 anywhere and any facing", 91, 37, 0, 300, 0, 0, false, true},
      {"aura past frame 100 even deep", 91, 101, 0, 300, 0, 30, false, true},
      {"charged aura", 162, 0, 0, 300, 0, 0, false, true},
  };
  for (const DangerCase& c : cases) {
    Put(0, 0, 100, 80);
    Fighter& a = Put(1, c.sameTeam ? 0 : 1, c.attackerX, 80 + c.depthGap);
    a.SetAction(c.action);
    a.SetFrameCounter(c.frame);
    a.SetFacing(c.facing);
    // Phase and depth reach are written directly, so each row tests one moment of an attack
    // without playing it through.
    ControlTestAccess::SetAttackPhase(a, static_cast<uint8_t>(c.phase));
    ControlTestAccess::SetDepthReach(a, 10);
    EXPECT_EQ(Brain(0).IsInDanger(), c.danger) << c.name;
  }
}

TEST_F(CpuTest, IsInDangerFromFlyingWeaponsButNotItsOwn) {
  Fighter& me = Put(0, 0, 100, 80);
  Put(1, 1, 300, 80);
  CpuWeaponView w;
  w.active = true;
  w.state = 2;
  w.dangerous = true;
  // Weapon positions are in hundredths of a pixel, while Put takes pixels: 12000 is 120, 20 pixels
  // from the fighter.
  w.x = 12000;
  w.y = 8000;
  w.depthThickness = 4;
  w.owner = &g_Fighters[1];
  world.weapons = {w};
  EXPECT_TRUE(Brain(0).IsInDanger());
  world.weapons[0].owner = &me;
  EXPECT_FALSE(Brain(0).IsInDanger());
  // Each check spoils one condition and the next puts it right again, so every refusal has a
  // single cause.
  world.weapons[0].owner = &g_Fighters[1];
  // 133 against 100 is 33 pixels, just past the limit. Below, a y of 8500 is 5 pixels deeper
  // against a thickness of 4.
  world.weapons[0].x = 13300;
  EXPECT_FALSE(Brain(0).IsInDanger()) << "beyond 32 pixels";
  world.weapons[0].x = 12000;
  world.weapons[0].y = 8500;
  EXPECT_FALSE(Brain(0).IsInDanger()) << "beyond its thickness";
  world.weapons[0].y = 8000;
  world.weapons[0].dangerous = false;
  EXPECT_FALSE(Brain(0).IsInDanger());
}

// ---- requests ---------------------------------------------------------------------------------

TEST_F(CpuTest, AHitInEvadeAlwaysTurnsTheBrainAndInAttackAboutOneInTen) {
  Put(0, 0, 100, 80);
  Fighter& attacker = Put(1, 1, 140, 80);
  Fighter& mate = Put(2, 0, 60, 80);
  CpuBrain& b = Brain(0);
  b.mode_ = CPU_MODE_EVADE;
  b.ConsiderAttacker(mate);
  EXPECT_EQ(b.mode_, CPU_MODE_EVADE) << "a teammate's hit is ignored";
  b.ConsiderAttacker(attacker);
  EXPECT_EQ(b.mode_, CPU_MODE_ATTACK);
  EXPECT_EQ(b.target_, &attacker);
  EXPECT_EQ(b.timer_, 600);

  int turned = 0;
  for (int i = 0; i < 2000; ++i) {
    // Target and timer are cleared each time, so a set target can only come from this call.
    b.target_ = nullptr;
    b.timer_ = 0;
    b.ConsiderAttacker(attacker);
    if (b.target_) ++turned;
  }
  // One in ten of 2000 is 200, with a standard deviation of about 13. The bounds lie more than
  // four deviations away, wide enough for chance and narrow enough to notice a changed rate.
  EXPECT_GT(turned, 140);
  EXPECT_LT(turned, 270);
  b.mode_ = CPU_MODE_FETCH_WEAPON;
  b.target_ = nullptr;
  // A single call would prove little: at one in ten, 100 calls without a turn would be a matter of
  // a few in 100000.
  for (int i = 0; i < 100; ++i) b.ConsiderAttacker(attacker);
  EXPECT_EQ(b.target_, nullptr) << "a fetching brain is not distracted";
}

TEST_F(CpuTest, SetTargetAnswersCallsAndSetGoalStoresThem) {
  Put(0, 0, 100, 80);
  Fighter& caller = Put(1, 0, 140, 80);
  CpuBrain& b = Brain(0);
  // An arbitrary non-null address: the test only checks that SetTarget clears the pointer and
  // reads nothing through it.
  b.targetWeapon_ = reinterpret_cast<Weapon*>(&b);
  b.SetTarget(caller, 1);
  EXPECT_EQ(b.mode_, CPU_MODE_ASSIST);
  EXPECT_EQ(b.target_, &caller);
  EXPECT_EQ(b.timer_, 600);
  EXPECT_EQ(b.targetWeapon_, nullptr);
  b.SetTarget(caller, 2);
  EXPECT_EQ(b.mode_, CPU_MODE_TEAM_UP);
  // Call 3 releases the brain: with no target and a timer of 0 it is free to decide anew.
  b.SetTarget(caller, 3);
  EXPECT_EQ(b.target_, nullptr);
  EXPECT_EQ(b.timer_, 0);
  b.SetGoal(CPU_MODE_CARRY, 600, &caller);
  EXPECT_EQ(b.mode_, CPU_MODE_CARRY);
  EXPECT_EQ(b.target_, &caller);
}

// ---- the mode decisions ---------------------------------------------------------------------

struct ModeCase {
  const char* name;
  int32_t modeBefore;
  int32_t timerBefore;
  bool targetGone;         // the old target left play
  bool targetInvulnerable;
  bool ownerInvulnerable;
  int32_t targetAction;
  bool targetEvadingCpu;   // the target is a computer fighter evading
  int32_t modeAfter;
};

TEST_F(CpuTest, ModeTransitions) {
  // Every decision here with no new choice: the timer runs.
  const ModeCase cases[] = {
      {"attack stays", CPU_MODE_ATTACK, 50, false, false, false, ACT_STAND, false, CPU_MODE_ATTACK},
      {"invulnerable target: evade", CPU_MODE_ATTACK, 50, false, true, false, ACT_STAND, false, CPU_MODE_EVADE},
      {"evade stays", CPU_MODE_EVADE, 50, false, false, false, ACT_STAND, false, CPU_MODE_EVADE},
      {"evade ends when invulnerable", CPU_MODE_EVADE, 50, false, false, true, ACT_STAND, false, CPU_MODE_ATTACK},
      {"evade ends at an aura", CPU_MODE_EVADE, 50, false, false, false, 91, false, CPU_MODE_ATTACK},
      {"evade ends at a charge move", CPU_MODE_EVADE, 50, false, false, false, 92, false, CPU_MODE_ATTACK},
      {"evade ends at the up-up move", CPU_MODE_EVADE, 50, false, false, false, 94, false, CPU_MODE_ATTACK},
      {"evade ends at a joint stance", CPU_MODE_EVADE, 50, false, false, false, 82, false, CPU_MODE_ATTACK},
      {"two evaders both attack", CPU_MODE_EVADE, 50, false, false, false, ACT_STAND, true, CPU_MODE_ATTACK},
  };
  for (const ModeCase& c : cases) {
    Put(0, 0, 100, 80);
    Fighter& t = Put(1, 1, 200, 80, c.targetEvadingCpu);
    t.SetAction(c.targetAction);
    t.SetInvulnerable(c.targetInvulnerable);
    g_Fighters[0].SetInvulnerable(c.ownerInvulnerable);
    // Reset clears what an earlier row left in the other brain. It has to come before the evade
    // mode is set, since it puts the mode back to attack.
    Brain(1).Reset();
    if (c.targetEvadingCpu) {
      Brain(1).mode_ = CPU_MODE_EVADE;
      Brain(1).target_ = &g_Fighters[0];
    }
    CpuBrain& b = Brain(0);
    b.Reset();
    // These go in after Reset, which would overwrite mode and timer.
    b.mode_ = c.modeBefore;
    b.timer_ = c.timerBefore;
    b.target_ = &t;
    b.Think();
    EXPECT_EQ(b.mode_, c.modeAfter) << c.name;
    EXPECT_EQ(b.target_, &t) << c.name;
    // A timer going from 50 to 49 with the target kept shows that the mode changed within the
    // running goal and not through a new decision.
    EXPECT_EQ(b.timer_, c.timerBefore - 1) << c.name;
  }
}

// Survival's view follows the human alone, and an evader steers only along
// a path, which it follows only in view: beyond it the evader would stand.
TEST_F(CpuTest, AnEvaderBeyondTheViewComesBackAtItsTarget) {
  struct Case {
    const char* name;
    int32_t scroll, x;  // pixels
    int32_t mode;       // after the first step
  };
  // In the second row the fighter is 20 pixels left of the view and its target at 280, so coming
  // back means stick right. In the third it stands at 620 with the target at 160, so it means
  // stick left.
  const Case cases[] = {
      {"in view it evades", 0, 100, CPU_MODE_EVADE},
      {"beyond the left edge", 120, 100, CPU_MODE_ATTACK},
      {"beyond the right edge", 0, 300 + 320, CPU_MODE_ATTACK},
  };
  for (const Case& c : cases) {
    fightertest::FakeGround map(100, 22, 0);
    world.columns = 100;
    world.playMode = PLAY_MODE_SURVIVAL;
    map.SetScrollX(c.scroll);
    Put(0, 0, c.x, 80);
    Fighter& t = Put(1, 1, c.scroll + 160, 80, false);
    CpuBrain& b = Planner(0);
    b.mode_ = CPU_MODE_EVADE;
    b.target_ = &t;
    // 300 outlasts the eleven steps below, so no new decision can explain a change of mode.
    b.timer_ = 300;
    Step(b);
    EXPECT_EQ(b.mode_, c.mode) << c.name;
    bool toward = false;
    for (int i = 0; i < 10; ++i) {
      Step(b);
      // One step toward the target is enough, as the stick need not point there on every step.
      toward = toward || b.stickX_ == Sign(t.GetX() - g_Fighters[0].GetX());
    }
    if (c.mode == CPU_MODE_ATTACK) {
      EXPECT_TRUE(toward) << c.name;
    }
  }
}

TEST_F(CpuTest, ATargetLeavingPlayIsDroppedAndAnotherChosenInTheSameFrame) {
  Put(0, 0, 100, 80);
  Fighter& gone = Put(1, 1, 200, 80);
  Fighter& other = Put(2, 1, 240, 80);
  gone.SetAction(ACT_OUT);
  CpuBrain& b = Brain(0);
  b.Reset();
  b.target_ = &gone;
  b.timer_ = 300;
  b.Think();
  EXPECT_EQ(b.target_, &other);
  // Think takes one off in the same call, so 149 to 448 corresponds to a fresh timer of 150 to
  // 449.
  EXPECT_GE(b.timer_, 149);
  EXPECT_LE(b.timer_, 448);
}

TEST_F(CpuTest, NewDecisionsSplitBetweenAttackAndEvadeAboutOneInFive) {
  Put(0, 0, 100, 80);
  Put(1, 1, 200, 80);
  int evade = 0;
  for (int i = 0; i < 1000; ++i) {
    CpuBrain& b = Brain(0);
    b.Reset();
    // Reset has just worked out a fetch chance, so the 0 must follow it. It keeps weapon fetching
    // out of the split being counted.
    b.weaponChance_ = 0;
    b.Think();
    ASSERT_EQ(b.target_, &g_Fighters[1]);
    ASSERT_TRUE(b.mode_ == CPU_MODE_ATTACK || b.mode_ == CPU_MODE_EVADE);
    if (b.mode_ == CPU_MODE_EVADE) ++evade;
  }
  // One in five of 1000 is 200, with a deviation of about 13, so both bounds are over four
  // deviations off.
  EXPECT_GT(evade, 140);
  EXPECT_LT(evade, 260);
}

// The time for a goal is up: the new decision evades one time in five, and
// always while the target cannot be hurt, whatever the brain did before.
TEST_F(CpuTest, ADecisionAfterAnEvadeChoosesAsAnyOther) {
  struct Case {
    const char* name;
    int32_t modeBefore;
    bool targetInvulnerable;
    // Equal bounds of 1000 turn the count into "always".
    int lowest, highest;  // evades in 1000 decisions
  };
  const Case cases[] = {
      {"after an evade", CPU_MODE_EVADE, false, 140, 260},
      {"after an evade, the target invulnerable", CPU_MODE_EVADE, true, 1000, 1000},
      {"after an attack, the target invulnerable", CPU_MODE_ATTACK, true, 1000, 1000},
  };
  for (const Case& c : cases) {
    Put(0, 0, 100, 80);
    Fighter& t = Put(1, 1, 200, 80, false);
    t.SetInvulnerable(c.targetInvulnerable);
    int evade = 0;
    for (int i = 0; i < 1000; ++i) {
      CpuBrain& b = Brain(0);
      b.Reset();
      b.weaponChance_ = 0;
      b.mode_ = c.modeBefore;
      b.target_ = &t;
      // A timer of 0 is what forces the decision; with time left the brain would carry on with its
      // goal.
      b.timer_ = 0;
      b.Think();
      ASSERT_EQ(b.target_, &t) << c.name;
      ASSERT_GE(b.timer_, 149) << c.name << ": a new decision is made";
      if (b.mode_ == CPU_MODE_EVADE) ++evade;
    }
    EXPECT_GE(evade, c.lowest) << c.name;
    EXPECT_LE(evade, c.highest) << c.name;
  }
}

TEST_F(CpuTest, FetchModesAndTheirEnds) {
  Put(0, 0, 100, 80);
  Put(1, 1, 200, 80);
  CpuWeaponView w;
  w.active = true;
  w.x = 15000;
  w.y = 8000;
  world.weapons = {w};
  CpuBrain& b = Planner(0);
  b.weaponChance_ = 100;
  b.Think();
  EXPECT_EQ(b.mode_, CPU_MODE_FETCH_WEAPON);
  EXPECT_EQ(b.targetWeapon_, world.WeaponAt(0));
  EXPECT_EQ(b.goalX_, 15000) << "the goal is the weapon";

  // Picked up by someone else: the brain chooses again.
  world.weapons[0].state = 5;
  // With a chance of 0 the new decision cannot go back to a weapon, so leaving the fetch mode
  // shows that the old goal was dropped.
  b.weaponChance_ = 0;
  b.Think();
  EXPECT_EQ(b.targetWeapon_, nullptr);
  EXPECT_NE(b.mode_, CPU_MODE_FETCH_WEAPON);

  // Off the screen outside survival: given up.
  world.weapons[0].state = 0;
  b.Reset();
  b.weaponChance_ = 100;
  b.Think();
  ASSERT_EQ(b.mode_, CPU_MODE_FETCH_WEAPON);
  world.weapons[0].x = 31500;
  b.weaponChance_ = 0;
  b.Think();
  EXPECT_NE(b.mode_, CPU_MODE_FETCH_WEAPON);

  // An item seen: mode 4 without a timer, until the item is gone.
  ItemWorld items(world);
  // Items are placed in whole pixels, unlike weapons: 250 here becomes the goal 25000.
  world.items = {CpuItemView{true, 250, 80}};
  b.Reset();
  b.itemChance_ = 100;
  b.Think();
  EXPECT_EQ(b.mode_, CPU_MODE_FETCH_ITEM);
  // -1 means no time limit. It must not be counted down or taken for time run out, as the 50
  // further steps check.
  EXPECT_EQ(b.timer_, -1);
  EXPECT_EQ(b.goalX_, 25000);
  for (int i = 0; i < 50; ++i) b.Think();
  EXPECT_EQ(b.mode_, CPU_MODE_FETCH_ITEM) << "no timer ends it";
  world.items[0].inUse = false;
  b.Think();
  EXPECT_NE(b.mode_, CPU_MODE_FETCH_ITEM);
  // Within reach an item is taken with punch at once.
  world.items = {CpuItemView{true, 105, 80}};
  b.Think();
  EXPECT_EQ(b.punch_, 1);
}

TEST_F(CpuTest, DownedFightersMashTheStickAndRidersJumpOff) {
  Fighter& f = Put(0, 0, 100, 80);
  Put(1, 1, 200, 80);
  f.SetAction(ACT_LYING_FACE_UP);
  CpuBrain& b = Brain(0);
  b.Reset();
  std::set<int> sticks;
  for (int i = 0; i < 60; ++i) {
    b.Think();
    // Both axes run from -1 to 1, so x * 3 + y gives each of the nine stick positions its own
    // number from -4 to 4.
    sticks.insert(b.stickX_ * 3 + b.stickY_);
    EXPECT_EQ(b.target_, nullptr) << "no decision while down";
  }
  EXPECT_EQ(sticks.size(), 9u);

  f.SetAction(ACT_STAND);
  ControlTestAccess::SetRiding(f, 1);
  f.SetPartner(&g_Fighters[1]);
  b.Think();
  // A long jump is asked for by punch and kick together, hence all three checks.
  EXPECT_EQ(b.jumpKind_, CPU_JUMP_LONG);
  EXPECT_EQ(b.punch_, 1);
  EXPECT_EQ(b.kick_, 1);
  // The fighters are global, so riding and partner are undone here and do not reach a later test.
  ControlTestAccess::SetRiding(f, 0);
  f.SetPartner(nullptr);
}

TEST_F(CpuTest, ButtonCountersCountDownOncePerThink) {
  Put(0, 0, 100, 80);
  CpuBrain& b = Brain(0);
  b.Reset();
  // Think lowers the counter before the reading is filled: after 19 calls 1 is left and the button
  // is still down, the 20th makes it 0. No opponent is placed, so the brain has no target to punch
  // on its own account.
  b.punch_ = 20;
  ControlReading r;
  for (int i = 0; i < 19; ++i) {
    b.Think();
    b.FillReading(r);
    ASSERT_NE(r.down[INPUT_A], 0) << "held on step " << i;
  }
  b.Think();
  b.FillReading(r);
  EXPECT_EQ(r.down[INPUT_A], 0);
}

// ---- weapons -------------------------------------------------------------------------------------

TEST_F(CpuTest, FindNearestWeaponPassesAndFilters) {
  Fighter& f = Put(0, 0, 100, 80);
  CpuBrain& b = Brain(0);
  // The state keeps its default, which counts as lying on the ground.
  const auto lying = [](int32_t x, int32_t y, uint8_t kind, bool stick) {
    CpuWeaponView w;
    w.active = true;
    w.kind = kind;
    w.x = x;
    w.y = y;
    w.stickLike = stick;
    return w;
  };
  // The distances are 100, 60, 20 and 10 pixels. The weapon nearest of all is made to fly below,
  // and each preferred kind lies farther off than the one it must beat, so distance alone cannot
  // give the expected answers.
  world.weapons = {lying(20000, 8000, 1, true), lying(16000, 8000, 12, false), lying(12000, 8000, 2, false),
                   lying(11000, 8000, 3, false)};
  world.weapons[3].state = 2;  // flying: not a candidate
  b.Reset();
  EXPECT_EQ(b.FindNearestWeapon(), world.WeaponAt(2)) << "the nearest lying weapon";
  f.SetSkill(0, SKILL_DODGEBALL_TECH);
  // The search goes by flags that Reset derives from the skills, so each change of skill needs a
  // Reset before it shows.
  b.Reset();
  EXPECT_EQ(b.FindNearestWeapon(), world.WeaponAt(1)) << "the ball first";
  f.SetSkill(1, SKILL_STAFF_WHIRL);
  b.Reset();
  EXPECT_EQ(b.FindNearestWeapon(), world.WeaponAt(0)) << "a stick weapon before the ball";
  EXPECT_EQ(b.CountFreeWeapons(), 3);

  // Inside a wall, below the floor or off the screen: never fetched.
  f.SetSkill(0, SKILL_NONE);
  f.SetSkill(1, SKILL_NONE);
  b.Reset();
  world.weapons = {lying(12000, 8000, 2, false), lying(13000, 8000, 2, false), lying(34000, 8000, 2, false),
                   lying(30000, 4000, 2, false)};
  // Ground cells are 8 pixels wide: 120 / 8 = 15 and 80 / 8 = 10. Likewise 300 / 8 rounds down to
  // 37 and 40 / 8 is 5. Moving a weapon means moving its cell too.
  ground.SetHeight(15, 10, 1020);    // 12000, 8000
  world.weapons[1].z = 100;          // below the floor
  ground.Block(37, 5);               // 30000, 4000
  EXPECT_EQ(b.FindNearestWeapon(), nullptr);
  // The other three weapons stay ruled out, so from here on the answer depends on this one: at 20
  // pixels it lies left of a view that starts at 40.
  world.weapons[2].x = 2000;
  ground.SetScrollX(40);
  EXPECT_EQ(b.FindNearestWeapon(), nullptr) << "left of the screen";
  world.playMode = PLAY_MODE_SURVIVAL;
  EXPECT_EQ(b.FindNearestWeapon(), world.WeaponAt(2)) << "in survival any x counts";
  // Survival lifts the limits of the screen, but a negative x is still refused.
  world.weapons[2].x = -100;
  EXPECT_EQ(b.FindNearestWeapon(), nullptr);
}

TEST_F(CpuTest, TheSourceFeedsTheControlLikeAPad) {
  Fighter& f = Put(0, 0, 100, 80);
  Put(1, 1, 200, 80);
  Brain(0).Reset();
  // Read thinks before it fills the reading, which uses up one step. A counter of 3 is still above
  // 0 afterwards, so the button shows as held.
  Brain(0).punch_ = 3;
  Brain(0).call_ = 2;
  ControlReading r;
  g_CpuBrains.Read(f, r);
  EXPECT_EQ(Brain(0).target_, &g_Fighters[1]) << "Read thinks";
  EXPECT_NE(r.down[INPUT_A], 0);
  EXPECT_NE(r.down[INPUT_SELECT], 0);
  EXPECT_EQ(g_CpuBrains.GetTarget(f), &g_Fighters[1]);
  // The source passes the call on to the fighter's own brain, where call 2 means teaming up.
  g_CpuBrains.SetTarget(f, g_Fighters[1], 2);
  EXPECT_EQ(g_CpuBrains.GetMode(f), CPU_MODE_TEAM_UP);
}

}  // namespace
}  // namespace cputest
