// The control's counting rules and move tables.
#include "fighter/ControlRules.h"

#include "fighter/ActionIds.h"
#include "platform/IntOps.h"

namespace {

constexpr int REPEAT_MAX = 5;
// Past these the detectors behave alike, so the counts stop there instead of
// wrapping round into a fresh tap.
constexpr int8_t RUN_LIMIT = 100;
constexpr int8_t IDLE_LIMIT = 100;
constexpr int SIDE_PUSH_MAX = 9;
constexpr int SIDE_IDLE_MAX = 10;
constexpr int DEPTH_PUSH_MAX = 9;
constexpr int DEPTH_IDLE_LIMIT = 20;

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

const SkillThrow SKILL_THROWS[SKILL_THROW_COUNT] = {
    {29, 0, ACT_SKILL29_SHOT}, {30, 1, ACT_SKILL30_SHOT}, {31, 0, ACT_SKILL31_SHOT},
    {44, 0, ACT_SKILL44_SHOT}, {49, 0, ACT_SKILL49_SHOT}, {50, 1, ACT_SKILL50_SHOT},
    {51, 0, ACT_SKILL51_SHOT}, {52, 1, ACT_SKILL52_SHOT}, {60, 1, ACT_SKILL60_SHOT},
    {61, 0, ACT_SKILL61_SHOT}, {62, 1, ACT_SKILL62_SHOT}, {63, 0, ACT_SKILL63_SHOT},
    {64, 1, ACT_SKILL64_SHOT}, {65, 0, ACT_SKILL65_SHOT}, {66, 1, ACT_SKILL66_SHOT},
    {67, 0, ACT_SKILL67_SHOT}, {68, 1, ACT_SKILL68_SHOT}, {69, 1, ACT_SKILL69_SHOT},
};

const SkillMove RUN_PUNCHES[RUN_PUNCH_COUNT] = {{23, ACT_SKILL23_MOVE}, {24, ACT_SKILL24_MOVE}, {40, ACT_SKILL40_CATCH}};
const SkillMove PUNCH_UPGRADES[PUNCH_UPGRADE_COUNT] = {
    {2, ACT_SKILL2_MOVE}, {47, ACT_SKILL47_MOVE}, {18, ACT_SKILL18_MOVE},
};
const SkillMove KICK_UPGRADES[KICK_UPGRADE_COUNT] = {{46, ACT_SKILL46_MOVE}, {1, ACT_SKILL1_MOVE}};
