// The small counting rules of the control: hold counters, the stick repeat
// and the three second-tap detectors, and the tables of the moves that
// skills replace. Kept apart from UpdateControl so that each rule can be
// checked on its own.
#pragma once

#include <cstdint>

// Held: 1, 2, 3, 4, 5, 5, ...; released: 0, -1, ..., -5, -5, ...
constexpr int8_t HOLD_COUNTER_MAX = 5;  // also what marks a press as spent
int8_t StepHoldCounter(int8_t counter, bool down);
// A press is fresh for its first four steps.
inline bool IsFresh(int8_t counter) { return counter >= 1 && counter <= 4; }

// Per axis: +-1 on the first step of a push, growing to +-5 while held.
int8_t StepStickRepeat(int8_t counter, int32_t stick);

// A second tap reads -1 in the step it lands in.
struct SideTap {
  int8_t state = 0;
  int8_t pressRun = 0;
  int8_t idleCount = 0;
};
void StepSideTap(SideTap& tap, int32_t stickX);

// Down and up share one press run and one idle count; up is stepped after
// down, so at rest the idle count rises by 2 per step.
struct DepthTap {
  int8_t downState = 0;
  int8_t upState = 0;
  int8_t pressRun = 0;
  int8_t idleCount = 0;
};
void StepDepthTap(DepthTap& tap, int32_t stickY);

// ---- move tables ----------------------------------------------------------------------------
struct SkillMove {
  uint8_t skill;
  int16_t action;
};

// The weapon throws that skills give a running fighter, in the order they
// are tried; each belongs to the ground (a running throw) or to the air (a
// throw from a running jump). Skill 70 draws one of
// them with one random number, in this order too.
struct RunningWeaponThrow {
  uint8_t skill;
  uint8_t inAir;
  int16_t action;
};
constexpr int RUNNING_WEAPON_THROW_COUNT = 18;
extern const RunningWeaponThrow RUNNING_WEAPON_THROWS[RUNNING_WEAPON_THROW_COUNT];

// A punch while running.
constexpr int RUN_PUNCH_COUNT = 3;
extern const SkillMove RUN_PUNCHES[RUN_PUNCH_COUNT];
// What a plain punch (124) or air punch (128) becomes.
constexpr int PUNCH_UPGRADE_COUNT = 3;
extern const SkillMove PUNCH_UPGRADES[PUNCH_UPGRADE_COUNT];
// What a plain kick (123) or air kick (127) becomes.
constexpr int KICK_UPGRADE_COUNT = 2;
extern const SkillMove KICK_UPGRADES[KICK_UPGRADE_COUNT];
