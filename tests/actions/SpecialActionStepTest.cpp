// The step of the special range: the first-frame reset and what it leaves
// stale, ids that do nothing, the ends of moves still to come, the victim of
// a throw nobody knows, and the hit-stop that freezes a move.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "actions/ActionTable.h"
#include "actions/Moves.h"
#include "actions/SpecialMoves.h"
#include "actions/TraceHarness.h"
#include "fighter/ControlFixture.h"
#include "fighter/ControlRules.h"
#include "fighter/FighterWorld.h"
#include "game/Game.h"

namespace {

using actionstest::PoseName;
using actionstest::RecordingServices;
using actionstest::TraceMove;

class SpecialActionStep : public ::testing::Test {
 protected:
  SpecialActionStep() {
    InstallSpecialActions();
    f.ResetState();
    f.SetStat(STAT_PUNCH, 33);
  }
  ~SpecialActionStep() override { SetSpecialActionStep(nullptr); }

  RecordingServices services;
  Fighter f;
  Fighter other;
};

// Each id of the range steps its own move: a basic attack, a weapon move, a
// flying body, a skill move, or idle. (That every id has exactly one entry,
// and that the look-up finds it, the build itself checks.)
TEST_F(SpecialActionStep, EveryIdOfTheRangeStepsItsOwnMove) {
  for (int32_t id : {83, 207, 208, 1000}) EXPECT_EQ(SpecialActionEntry(id), nullptr) << id;

  const std::map<int32_t, const Move*> described = {
      {ACT_BASIC_KICK, &KICK},         {ACT_BASIC_PUNCH, &PUNCH},        {ACT_RUNNING_KICK, &RUNNING_KICK},      {ACT_RUNNING_PUNCH, &RUNNING_PUNCH},
      {ACT_JUMP_KICK, &KICK},         {ACT_JUMP_PUNCH, &PUNCH},        {ACT_RUNNING_JUMP_KICK, &RUNNING_JUMP_KICK}, {ACT_RUNNING_JUMP_PUNCH, &RUNNING_JUMP_PUNCH},
      {ACT_SLOPE_SLIDE, &SLOPE_SLIDE},  {ACT_STOMP, &STOMP},        {ACT_DOWN_PUNCH, &DOWN_PUNCH},        {ACT_DIZZY_RUSH, &DIZZY_RUSH},
      {ACT_MOUNT_KICK, &STOMP},        {ACT_WEAPON_SWING, &WEAPON_SWING}, {ACT_WEAPON_THROW, &WEAPON_THROW},
      {ACT_SCREW_THROW, &SCREW_THROW},   {ACT_SCREW_THROWN, &SCREW_THROWN},   {ACT_FIREBALL_SPIKE, &SPIKE_THROW},        {ACT_FIREBALL_SPIKE_THROWN, &SPIKE_THROWN},
      {ACT_OVERHEAD_KICK, &OVERHEAD_THROW}, {ACT_OVERHEAD_KICK_THROWN, &OVERHEAD_THROWN}, {ACT_THROWN_FLIGHT, &THROWN_FLIGHT},
      {ACT_TRIPLE_PUNCH, &TRIPLE_PUNCH},   {ACT_TRIPLE_PUNCH_THROWN, &TRIPLE_PUNCHED},
      {ACT_RUNNING_CATCH_THROW, &CATCH_THROW},     {ACT_RUNNING_CATCH_THROWN, &CAUGHT},         {ACT_TEAM_THROW, &VAULT_THROW},        {ACT_TEAM_THROWN_A, &VAULTED},
      {ACT_TEAM_THROWN_B, &VAULTED_OFF},    {ACT_MASSAGE, &LIFT_BEAT},      {ACT_MASSAGED, &LIFTED},            {ACT_SONIC_THROW, &SWING_THROW},
      {ACT_SONIC_THROWN, &SWUNG},          {ACT_DOUBLE_SCREW, &GIANT_SWING},    {ACT_DOUBLE_SCREW_THROWN, &GIANT_SWUNG},       {ACT_GORGEOUS_PUNCH, &LAUNCH_THROW},
      {ACT_GORGEOUS_PUNCH_THROWN, &LAUNCHED},       {ACT_ROLLING_SLAM, &ROLLING_CHARGE}, {ACT_ROLLING_SLAM_THROWN, &ROLLED},            {ACT_SUPER_FIST, &RIDE_THROW},
      {ACT_SUPER_FIST_THROWN, &RIDDEN},
      // The second table of skill moves.
      {ACT_MACH_BEAT, &WEAPON_FLURRY},  {ACT_STAFF_WHIRL, &STAFF_WHIRL},  {ACT_HURRICANE_CRUSH, &HURRICANE_MOVE}, {ACT_WEAPON_LIFT, &WEAPON_LIFT},
      {ACT_WEAPON_HURL, &WEAPON_HURL},    {ACT_HUMAN_DRILL, &BODY_DRILL},   {ACT_SELF_TORPEDO, &SELF_TORPEDO},   {ACT_RUNNING_CATCH, &CATCH},
      {ACT_MOUNT_FLURRY, &MOUNT_FLURRY},   {ACT_MACH_KICK_2, &FINISHING_KICK_FLURRY}, {ACT_MACH_PUNCH_2, &FINISHING_PUNCH_FLURRY}, {ACT_SELF_SHURIKEN, &SELF_SHURIKEN},
      {ACT_SCREW_DASH, &SPINNING_DASH},  {ACT_TELEPORT, &TELEPORT_MOVE},
      // The special characters' moves.
      {ACT_TRANSFORM, &TRANSFORM},       {ACT_DIZZY_BURST, &DIZZY_BURST},   {ACT_UPPERCUT_FOLLOW_UP, &UPPERCUT_FOLLOW_UP}, {ACT_TRIPLE_HOP_KICK, &TRIPLE_HOP_KICK},
      {ACT_SPINNING_RISE, &SPINNING_RISE},  {ACT_UPPERCUT_RUSH, &UPPERCUT_RUSH},
      // The first table of skill moves.
      {ACT_MACH_KICK, &KICK_FLURRY},    {ACT_MACH_PUNCH, &PUNCH_FLURRY},    {ACT_BURST_KICK, &DROP_KICK_MOVE},    {ACT_SPIN_ATTACK, &SPIN_ATTACK},
      {ACT_MACH_STOMP, &STAMP_FLURRY},   {ACT_TORNADO_ATTACK, &TORNADO_ATTACK},  {ACT_HIGH_SPIN_KICK, &HIGH_SPIN_KICK},    {ACT_JUMP_GUILLOTINE, &JUMP_GUILLOTINE},
      {ACT_JUMP_ELBOW, &JUMP_ELBOW},     {ACT_DRAGON_STORM_KICK, &KICK_STORM},      {ACT_LEAPING_DRAGON_KICK, &DRAGON_KICK},       {ACT_RISING_DRAGON_FIST, &DRAGON_PUNCH},
      {ACT_WHIRLWIND_KICK, &WHIRLWIND_KICK}, {ACT_BOMB_PUNCH, &BOMB_PUNCH},      {ACT_DOUBLE_CHOP, &DOUBLE_CHOP},       {ACT_MACH_CHOP, &CHOP_FLURRY},
      {ACT_CROWN_CHOP, &CROWN_CHOP},     {ACT_AURA_PUNCH, &AURA_PUNCH},       {ACT_AURA_PUNCH_RELEASE, &AURA_PUNCH_RELEASE}, {ACT_STOCK_PUNCH, &STOCK_PUNCH},
      {ACT_STOCK_PUNCH_RELEASE, &STOCK_PUNCH_RELEASE}, {ACT_HEADBUTT, &HEADBUTT_SPECIAL}, {ACT_DOUBLE_LARIAT, &DOUBLE_LARIAT}, {ACT_SLAP_FLURRY, &SLAP_SPECIAL},
      {ACT_NITRO_ATTACK, &NITRO_ATTACK},   {ACT_HYPER_GUARD, &HYPER_GUARD},
      {ACT_RIDER_SLAMMED_FACE_UP, &SLAMMED_RIDER_FACE_UP}, {ACT_RIDER_SLAMMED_FACE_DOWN, &SLAMMED_RIDER_FACE_DOWN}, {ACT_RIDER_TOSSED, &TOSSED_RIDER}, {ACT_RIDER_TORPEDO, &RIDER_TORPEDO},
      {ACT_WARP_SHOT_A, &WARP_ARC_SHOT}, {ACT_WARP_SHOT_B, &WARP_STRAIGHT_SHOT},
      // The partner and joint moves and the special character's throw.
      {ACT_TOSSED_HOMING, &TOSSED_HOMING},   {ACT_JOINT_MOVE, &JOINT_MOVE},   {ACT_KIND1_THROW, &KIND1_THROW},   {ACT_KIND1_HELD, &KIND1_HELD},
      {ACT_KIND1_THROWN_BODY, &KIND1_THROWN_BODY}, {ACT_SENT_STAGGERING, &SENT_STAGGERING}, {ACT_SENT_SPINNING, &SENT_SPINNING},
  };
  // Every skill throw the control gives, and only those, shares one course.
  std::set<int32_t> shots;
  for (const RunningWeaponThrow& t : RUNNING_WEAPON_THROWS) shots.insert(t.action);
  EXPECT_EQ(shots.size(), 18u);
  const std::set<int32_t> idle = {109, 153, 199, 202, 203};
  for (int32_t id = ACT_SPECIAL_FIRST; id <= ACT_SPECIAL_LAST; ++id) {
    SCOPED_TRACE(id);
    const ActionEntry& e = *SpecialActionEntry(id);
    if (described.count(id)) {
      EXPECT_EQ(e.course, Course::Described);
      EXPECT_EQ(e.move, described.at(id));
    } else if (shots.count(id)) {
      EXPECT_EQ(e.course, Course::Described);
      EXPECT_EQ(e.move, &SKILL_SHOT);
    } else if (idle.count(id)) {
      EXPECT_EQ(e.course, Course::Idle);
    } else {
      ADD_FAILURE() << "neither a move, a skill throw nor idle";
    }
  }
}

// The first frame resets the attack description but keeps power, reaction,
// pending damage and grab kind from the move before.
TEST_F(SpecialActionStep, TheFirstFrameResetsTheDescriptionAndLeavesThePowerStale) {
  TraceMove(f, services, 131, 3);  // the slide: power trunc(33*1.5), reaction 1
  ASSERT_EQ(f.GetAttackPower(), 49);
  f.SetPendingThrowDamage(21);
  f.SetGrabKind(2);
  for (int32_t id : {109, 153, 207}) {
    SCOPED_TRACE(id);
    TraceMove(f, services, id, 1);
    EXPECT_EQ(f.GetAttackPower(), 49);
    EXPECT_EQ(f.GetReactionKind(), 1);
    EXPECT_EQ(f.GetPendingThrowDamage(), 21);
    EXPECT_EQ(ControlTestAccess::GetGrabKind(f), 2);
    EXPECT_EQ(f.GetStun(), 0);
    EXPECT_EQ(f.IsHitAll(), 0);
    EXPECT_EQ(f.GetDepthReach(), 5);
    EXPECT_EQ(f.IsAttackLive(), 1);
    EXPECT_EQ(f.IsHittable(), 1);
    EXPECT_EQ(f.GetFriendlyFireMode(), 0);
    EXPECT_EQ(f.GetDamageMode(), 0);
    EXPECT_EQ(f.IsGuardable(), 1);
    EXPECT_EQ(f.GetHitStop(), 6);
    EXPECT_EQ(f.GetAttackPhase(), 0);
    EXPECT_EQ(f.GetHitLevel(), 0);
    EXPECT_EQ(f.GetDirectionMode(), 0);
    EXPECT_EQ(f.GetReactionAction(), ACT_BY_RULES);
    EXPECT_EQ(f.GetHitSound(), 255);
    EXPECT_EQ(f.GetHitExtra(), 255);
  }
}

TEST_F(SpecialActionStep, IdleIdsKeepThePoseWithNoEndWhileThePhysicsMoves) {
  for (int32_t id : {109, 153, 199, 202, 203, 208, 250}) {
    SCOPED_TRACE(id);
    f.ResetState();
    f.SetPose(1, 17);
    f.SetVx(250);
    const auto trace = TraceMove(f, services, id, 300);
    EXPECT_EQ(trace.size(), 300u);
    EXPECT_EQ(PoseName(f), "s17");
    EXPECT_EQ(f.GetVx(), 250);
    EXPECT_EQ(f.GetNextAction(), id);
  }
}

TEST_F(SpecialActionStep, AVictimOfAThrowNobodyKnowsIsLetGoAtOnce) {
  for (int airborne : {0, 1}) {
    SCOPED_TRACE(airborne);
    f.ResetState();
    f.SetPartner(&other);
    f.SetAction(ACT_UNKNOWN_THROW_VICTIM);
    f.SetAirborne(airborne);
    f.SetNextAction(ACT_UNKNOWN_THROW_VICTIM);
    f.SetFrameCounter(1);
    f.SetVx(300);
    f.SetPartnerLock(1, -16, 1, 0, 0, 0);
    f.TickAction(g_Game);
    EXPECT_EQ(f.GetPartner(), nullptr);
    EXPECT_EQ(f.GetVx(), 0) << "let go, it stops";
    EXPECT_FALSE(f.HasPartnerLock());
    EXPECT_EQ(f.GetNextAction(), airborne ? ACT_FALL : ACT_STAND);
  }
}

// Through the engine's own stepping: a frozen fighter's move does not count
// its frames, and the stand-in of the step no longer ends anything.
TEST_F(SpecialActionStep, HitStopFreezesTheMoveAndItsFrameCounter) {
  f.SetStyle(2);
  f.SetAction(ACT_STAND);
  f.SetNextAction(ACT_BASIC_PUNCH);
  f.StepAction(g_Game, 0);  // frame 1 of the punch
  for (int i = 0; i < 5; ++i) f.StepAction(g_Game, 0);
  ASSERT_EQ(f.GetFrameCounter(), 6);
  ASSERT_EQ(PoseName(f), "s1");
  f.SetFrozenFrames(4);
  f.SetPose(1, 39);  // a pose the punch never shows: a step would overwrite it
  for (int i = 0; i < 10; ++i) f.StepAction(g_Game, 0);
  EXPECT_EQ(f.GetFrameCounter(), 6);
  EXPECT_EQ(PoseName(f), "s39");
  f.SetFrozenFrames(0);
  f.StepAction(g_Game, 0);
  EXPECT_EQ(f.GetFrameCounter(), 7);
  EXPECT_EQ(PoseName(f), "s1");
  // On to the end: frame 20 stands the fighter idle (4) through the engine.
  for (int i = 0; i < 13; ++i) f.StepAction(g_Game, 0);
  EXPECT_EQ(f.GetAction(), ACT_IDLE_A);
}

// A move written only to drive the runner: each event on its own frame, so
// that the frame it takes effect on and the frames it leaves alone show.
constexpr FrameEvent DRILL_EVENTS[] = {
    {2, Set(Field::Vx), 300},          {2, Set(Field::Vy), -40},           {3, Set(Field::Vz), -500},
    {3, Set(Field::Gravity), 12},      {4, Set(Field::Ax), 7},             {4, Set(Field::Ay), -3},
    {5, Set(Field::DragX), -10},       {5, Set(Field::DragY), 4},          {6, Scale(Field::DragX), 30},
    {6, Scale(Field::DragY), 30},      {7, Set(Field::Airborne), 1},       {8, Add(Field::Gauge), 9},
    {9, Set(Field::Live), 0},          {10, Set(Field::CanAttack), 1},     {11, Set(Field::Phase), 2},
    {12, Do::Sound, 17},
};
constexpr PoseWindow DRILL_POSES[] = {{1, 40}, Cycle(5, 60, 2, 3, 1, COMMON)};
constexpr Variant DRILL = {DRILL_POSES, DRILL_EVENTS, {14, EndBy::Fixed, ACT_GUARD}};
constexpr Move DRILL_MOVE = {.attack = {.stat = Stat::Kick, .factor = 1.5, .reaction = 4},
                             .variants = {.styles = {&DRILL, &DRILL, &DRILL, &DRILL, &DRILL}}};

struct DrillFrame {
  int32_t vx, vy, vz, gravity, ax, ay, dax, day, airborne, gauge, live, mayAttack, phase;
  const char* pose;
};
// Before each frame's events the fields are 0 (the gauge starts at 50).
const DrillFrame DRILL_COURSE[] = {
    /* 1 */ {0, 0, 0, 0, 0, 0, 0, 0, 0, 50, 1, 0, 1, "s40"},
    /* 2 */ {300, -40, 0, 0, 0, 0, 0, 0, 0, 50, 1, 0, 1, "s40"},
    /* 3 */ {300, -40, -500, 12, 0, 0, 0, 0, 0, 50, 1, 0, 1, "s40"},
    /* 4 */ {300, -40, -500, 12, 7, -3, 0, 0, 0, 50, 1, 0, 1, "s40"},
    /* 5 */ {300, -40, -500, 12, 7, -3, -10, 4, 0, 50, 1, 0, 1, "c62"},  // (5 - 1) / 2 mod 3 = 2
    /* 6 */ {300, -40, -500, 12, 7, -3, -30, 12, 0, 50, 1, 0, 1, "c62"},
    /* 7 */ {300, -40, -500, 12, 7, -3, -30, 12, 1, 50, 1, 0, 1, "c60"},
    /* 8 */ {300, -40, -500, 12, 7, -3, -30, 12, 1, 59, 1, 0, 1, "c60"},
    /* 9 */ {300, -40, -500, 12, 7, -3, -30, 12, 1, 59, 0, 0, 1, "c61"},
    /* 10 */ {300, -40, -500, 12, 7, -3, -30, 12, 1, 59, 0, 1, 1, "c61"},
    /* 11 */ {300, -40, -500, 12, 7, -3, -30, 12, 1, 59, 0, 1, 2, "c62"},
};

TEST_F(SpecialActionStep, TheRunnerAppliesEachEventOnItsFrameAndEndsTheMoveOnItsOwn) {
  f.ResetState();
  f.SetKind(KIND_SPECIAL_TEAM_A);  // the kinds that keep a gauge
  f.SetStyle(2);
  f.SetStat(STAT_KICK, 55);
  f.AddSpecialGauge(50);
  f.SetAction(ACT_BASIC_KICK);
  f.SetNextAction(ACT_BASIC_KICK);
  for (int32_t n = 1; n <= 14; ++n) {
    SCOPED_TRACE(n);
    services.frame = n;
    f.SetFrameCounter(n);
    if (n == 1) ControlTestAccess::ResetAttackDescription(f);
    RunMove(g_Game, DRILL_MOVE, f);
    if (n > 11) continue;
    const DrillFrame& e = DRILL_COURSE[n - 1];
    EXPECT_EQ(f.GetVx(), e.vx);
    EXPECT_EQ(f.GetVy(), e.vy);
    EXPECT_EQ(f.GetVz(), e.vz);
    EXPECT_EQ(f.GetGravity(), e.gravity);
    EXPECT_EQ(f.GetAx(), e.ax);
    EXPECT_EQ(f.GetAy(), e.ay);
    EXPECT_EQ(f.GetDax(), e.dax);
    EXPECT_EQ(f.GetDay(), e.day);
    EXPECT_EQ(f.IsAirborne(), e.airborne);
    EXPECT_EQ(f.GetSpecialGauge(), e.gauge);
    EXPECT_EQ(f.IsAttackLive(), e.live);
    EXPECT_EQ(f.CanAttack(), e.mayAttack);
    EXPECT_EQ(f.GetAttackPhase(), e.phase);
    EXPECT_EQ(PoseName(f), e.pose);
    EXPECT_EQ(f.GetAttackPower(), 82) << "trunc(55 x 1.5), set on frame 1";
    EXPECT_EQ(f.GetReactionKind(), 4);
    EXPECT_EQ(f.GetNextAction(), ACT_BASIC_KICK);
  }
  EXPECT_EQ(services.sounds, (std::vector<std::pair<int32_t, int>>{{12, 17}}));
  EXPECT_EQ(f.GetNextAction(), ACT_GUARD) << "the fixed end, in the air as on the ground";
}

}  // namespace

namespace {

// The throws' events: a lock on all three axes and its release, the motion
// stopped, the parameter, the untouchable flag, the turn, and the damage
// given to the partner or kept, by the fighter's own throw row.
constexpr int32_t ALL_AXES = 1 | 2 | 4;  // the lock's x, y and z flags
constexpr FrameEvent GRIP_EVENTS[] = {
    {1, Set(Field::Vx), 300}, {1, Set(Field::Ax), 5}, {1, Set(Field::DragY), 2}, {1, Set(Field::Vz), -90},
    {1, Set(Field::Gravity), 30}, {2, Do::Still}, {2, Set(Field::Param), 7}, {2, Set(Field::Invulnerable), 1},
    {3, Do::Lock, ALL_AXES, -12, 3, -20},        {3, Do::TurnAround},   {3, Do::ThrowDamage, 0},
    {4, Do::Lock, 0},     {4, Set(Field::Invulnerable), 0},
};
constexpr Variant GRIP{.events = GRIP_EVENTS};
constexpr Move GRIP_MOVE = {.attack = {.starts = false}, .variants = {.styles = {&GRIP, &GRIP, &GRIP, &GRIP, &GRIP}}};

TEST_F(SpecialActionStep, TheThrowEventsLockStopAndGiveTheDamageOnTheirFrames) {
  for (int32_t action : {ACT_SCREW_THROW, ACT_MASSAGE}) {
    SCOPED_TRACE(action);
    f.ResetState();
    other.ResetState();
    f.SetStyle(0);
    f.SetStat(STAT_THROW, 40);
    f.SetStat(STAT_KICK, 55);
    f.SetFacing(1);
    f.SetPartner(&other);
    f.SetAction(action);
    f.SetNextAction(action);
    ControlTestAccess::SetReactionKind(f, 6);
    f.SetHitSlot(3, 255);
    // The pending damage outlives a reset: the last throw's would show through.
    f.SetPendingThrowDamage(0);
    other.SetPendingThrowDamage(0);
    for (int32_t n = 1; n <= 4; ++n) {
      SCOPED_TRACE(n);
      f.SetFrameCounter(n);
      RunMove(g_Game, GRIP_MOVE, f);
      if (n == 1) {
        EXPECT_EQ(f.GetReactionKind(), 6) << "a throw starts no attack";
        EXPECT_TRUE(f.HasHitFighter(3)) << "and keeps the hit lists";
      }
      if (n == 2) {
        EXPECT_EQ(f.GetVx(), 0);
        EXPECT_EQ(f.GetAx(), 0);
        EXPECT_EQ(f.GetDay(), 0);
        EXPECT_EQ(f.GetVz(), 0);
        EXPECT_EQ(f.GetGravity(), 30) << "gravity is kept";
        EXPECT_EQ(f.GetActionParam(), 7);
        EXPECT_TRUE(f.IsInvulnerable());
        EXPECT_FALSE(f.HasPartnerLock());
      }
      if (n == 3) {
        const PartnerLock lock = f.GetPartnerLock();
        EXPECT_EQ(lock.xFlag, 1);
        EXPECT_EQ(lock.xOffset, -12);
        EXPECT_EQ(lock.yFlag, 1);
        EXPECT_EQ(lock.yOffset, 3);
        EXPECT_EQ(lock.zFlag, 1);
        EXPECT_EQ(lock.zOffset, -20);
        EXPECT_EQ(f.GetFacing(), 0);
        // The spin gives 40 x 45 / 100 + 10 to the partner; the lift keeps 55 / 25 itself.
        EXPECT_EQ(other.GetPendingThrowDamage(), action == ACT_SCREW_THROW ? 28 : 0);
        EXPECT_EQ(f.GetPendingThrowDamage(), action == ACT_SCREW_THROW ? 0 : 2);
      }
    }
    EXPECT_FALSE(f.HasPartnerLock());
    EXPECT_FALSE(f.IsInvulnerable());
  }
}

}  // namespace

namespace {

// Which moves drive the fighter on by themselves, read off their rows: a
// speed of its own set on every frame to the move's end. A speed set once
// (the dive), a drive that stops before the end (the rolling charge's run,
// the giant swing) or speeds held at 0 (the held victim) do not count; the
// rolling charge's victim drives itself only once flung.
TEST_F(SpecialActionStep, AMoveDrivesItselfOnWhenItsRowsSetItsSpeedOnEveryFrameToTheEnd) {
  struct Case {
    int32_t action;
    int32_t param;
    bool drives;
  };
  const Case cases[] = {
      {ACT_SELF_TORPEDO, 0, true},          {ACT_RIDER_TORPEDO, 0, true},     {ACT_SENT_SPINNING, 0, true},
      {ACT_SENT_STAGGERING, 0, true},       {ACT_ROLLING_SLAM_THROWN, 1, true}, {ACT_ROLLING_SLAM_THROWN, 0, false},
      {ACT_HIGH_SPIN_KICK, 0, false},       {ACT_ROLLING_SLAM, 0, false},     {ACT_DOUBLE_SCREW, 0, false},
      {ACT_KIND1_HELD, 0, false},           {ACT_KIND1_THROWN_BODY, 0, false}, {ACT_TOSSED_HOMING, 0, false},
      {ACT_JUMP, 0, false},                 {ACT_RUN, 0, false},
  };
  for (const Case& c : cases) {
    f.SetAction(c.action);
    f.SetFrameCounter(5);
    f.SetActionParam(c.param);
    EXPECT_EQ(SpecialMoves::DrivesItselfOn(f), c.drives) << c.action << " with parameter " << c.param;
  }
}

}  // namespace
