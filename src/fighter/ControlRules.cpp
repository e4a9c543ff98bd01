// The control's counting rules and move tables.
#include "fighter/ControlRules.h"

#include "data/Skills.h"
#include "fighter/ActionIds.h"
#include "platform/IntOps.h"

namespace {

// Turns stick and button states into small saturating counters, one step at a time, and holds the
// tables that swap basic moves for skill moves. The step functions touch only the counter or
// struct passed in, so the caller keeps the state between steps. Both tap detectors share one
// code: 0 for nothing, 1 for a first push, 2 for its release, -1 for the second push.
constexpr int REPEAT_MAX = 5;
// Past these the detectors behave alike, so the counts stop there instead of
// wrapping round into a fresh tap.
constexpr int8_t RUN_LIMIT = 100;
constexpr int8_t IDLE_LIMIT = 100;
constexpr int SIDE_PUSH_MAX = 9;
constexpr int SIDE_IDLE_MAX = 10;
constexpr int DEPTH_PUSH_MAX = 9;
constexpr int DEPTH_IDLE_LIMIT = 20;

// The sum is made in int, so it cannot overflow int8_t before the clamp. The lower bound serves
// leftward runs, which count downwards.
int8_t AddCapped(int8_t v, int add, int8_t limit) {
  int r = v + add;
  if (r > limit) r = limit;
  if (r < -limit) r = -limit;
  return static_cast<int8_t>(r);
}

// One of the two depth states; `toward` is +1 for the state's own direction.
void StepDepthState(int8_t& state, DepthTap& tap, int toward) {
  if (toward == 0) {
    tap.pressRun = 0;
    tap.idleCount = AddCapped(tap.idleCount, 1, IDLE_LIMIT);
    // At rest both states step the shared count, down first. On the tenth resting step down sees
    // 19 and up sees 20, so up expires one step earlier.
    if (tap.idleCount >= DEPTH_IDLE_LIMIT)
      state = 0;
    else if (state == 1)
      state = 2;
  } else if (toward < 0) {
    state = 0;
  } else {
    tap.idleCount = 0;
    tap.pressRun = AddCapped(tap.pressRun, 1, RUN_LIMIT);
    if (tap.pressRun > DEPTH_PUSH_MAX)
      state = 0;
    else
      state = state == 2 ? -1 : 1;
  }
}

}  // namespace

// A change of direction starts from 0, so -5 becomes 1 on a press and 5 becomes 0 on release. A
// counter forced to 5 stays there until release, outside the fresh range.
int8_t StepHoldCounter(int8_t counter, bool down) {
  if (down) {
    if (counter < 0) counter = 0;
    return static_cast<int8_t>(counter < HOLD_COUNTER_MAX ? counter + 1 : HOLD_COUNTER_MAX);
  }
  if (counter > 0) return 0;
  return static_cast<int8_t>(counter > -HOLD_COUNTER_MAX ? counter - 1 : -HOLD_COUNTER_MAX);
}

int8_t StepStickRepeat(int8_t counter, int32_t stick) {
  if (Sign(counter) == Sign(stick)) {
    if (counter < REPEAT_MAX && counter > -REPEAT_MAX) counter = static_cast<int8_t>(counter + stick);
    return counter;
  }
  return static_cast<int8_t>(stick);
}

void StepSideTap(SideTap& tap, int32_t stickX) {
  if (stickX == 0) {
    // Keeping the sign remembers the side pushed: right, rest, right gives runs 1, 1, 2 and states
    // 1, 2, -1. A push to the other side starts over at state 1.
    tap.pressRun = static_cast<int8_t>(Sign(tap.pressRun));
    tap.idleCount = AddCapped(tap.idleCount, 1, IDLE_LIMIT);
    if (tap.idleCount > SIDE_IDLE_MAX)
      tap.state = 0;
    else if (tap.state == 1)
      tap.state = 2;
    return;
  }
  const int s = Sign(stickX);
  tap.idleCount = 0;
  if (Sign(tap.pressRun) == s) {
    tap.pressRun = AddCapped(tap.pressRun, s, RUN_LIMIT);
  } else {
    tap.state = 0;
    tap.pressRun = static_cast<int8_t>(s);
  }
  if (tap.pressRun > SIDE_PUSH_MAX || tap.pressRun < -SIDE_PUSH_MAX)
    tap.state = 0;
  else if (tap.state == 2)
    tap.state = -1;
  else
    tap.state = 1;
}

void StepDepthTap(DepthTap& tap, int32_t stickY) {
  const int s = Sign(stickY);
  StepDepthState(tap.downState, tap, s);
  StepDepthState(tap.upState, tap, -s);
}

const RunningWeaponThrow RUNNING_WEAPON_THROWS[RUNNING_WEAPON_THROW_COUNT] = {
    {SKILL_WARP_DROP_SHOT, 0, ACT_WARP_DROP_SHOT}, {SKILL_SHRIKE_DROP_SHOT, 1, ACT_SHRIKE_DROP_SHOT}, {SKILL_PIERCING_SHOT, 0, ACT_PIERCING_SHOT},
    {SKILL_BOOMERANG_SHOT, 0, ACT_BOOMERANG_SHOT}, {SKILL_JERK_SHOT, 0, ACT_JERK_SHOT}, {SKILL_COMPRESSED_SHOT, 1, ACT_COMPRESSED_SHOT},
    {SKILL_WOBBLE_SHOT, 0, ACT_WOBBLE_SHOT}, {SKILL_NUTS_SHOT, 1, ACT_NUTS_SHOT}, {SKILL_ACCELERATING_SHOT, 1, ACT_ACCELERATING_SHOT},
    {SKILL_UPPER_SHOT, 0, ACT_UPPER_SHOT}, {SKILL_LIGHTNING_SHOT, 1, ACT_LIGHTNING_SHOT}, {SKILL_SCREW_SHOT, 0, ACT_SCREW_SHOT},
    {SKILL_SPLIT_SHOT, 1, ACT_SPLIT_SHOT}, {SKILL_SNAKE_SHOT, 0, ACT_SNAKE_SHOT}, {SKILL_DREAMY_SHOT, 1, ACT_DREAMY_SHOT},
    {SKILL_RING_SHOT, 0, ACT_RING_SHOT}, {SKILL_SQUISHY_SHOT, 1, ACT_SQUISHY_SHOT}, {SKILL_HAPHAZARD_SHOT, 1, ACT_HAPHAZARD_SHOT},
};

const SkillMove RUN_PUNCHES[RUN_PUNCH_COUNT] = {{SKILL_DOUBLE_LARIAT, ACT_DOUBLE_LARIAT}, {SKILL_SLAP_FLURRY, ACT_SLAP_FLURRY}, {SKILL_RUNNING_CATCH, ACT_RUNNING_CATCH}};
const SkillMove PUNCH_UPGRADES[PUNCH_UPGRADE_COUNT] = {
    {SKILL_MACH_PUNCH, ACT_MACH_PUNCH}, {SKILL_MACH_PUNCH_2, ACT_MACH_PUNCH_2}, {SKILL_MACH_CHOP, ACT_MACH_CHOP},
};
// Order is priority in ControlStep::Upgrade, which stops at the first skill owned: with both
// skills the fighter gets ACT_MACH_KICK_2.
const SkillMove KICK_UPGRADES[KICK_UPGRADE_COUNT] = {{SKILL_MACH_KICK_2, ACT_MACH_KICK_2}, {SKILL_MACH_KICK, ACT_MACH_KICK}};
