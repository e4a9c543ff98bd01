// The frame windows of the holds and throws as data: the poses a thrower or
// its victim shows from a frame on, the partner locks a thrower puts on its
// victim on given frames, the victims' sounds and damage frames, and the
// choice of the throw from the request and the skills.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "data/Skills.h"
#include "fighter/ActionIds.h"
#include "fighter/PoseWindow.h"


// Axis flags of a lock step.
constexpr uint8_t LOCK_X = 1, LOCK_Y = 2, LOCK_Z = 4;
constexpr uint8_t LOCK_XYZ = LOCK_X | LOCK_Y | LOCK_Z;
constexpr uint8_t LOCK_XY = LOCK_X | LOCK_Y;

// On `frame` the victim is locked at these pixel offsets (0 flags: lock off).
struct ThrowLockStep {
  int16_t frame;
  uint8_t axes;
  int8_t x, y, z;
};

// On `frame` a victim hears `sound` (-1 none) and takes `numerator /
// denominator` of its pending damage (at least 1) from its thrower; a
// numerator of 0 takes nothing.
struct ThrowVictimEvent {
  int16_t frame;
  int16_t sound;
  uint8_t numerator, denominator;
};

// One variant of a throw or of its victim.
struct ThrowScript {
  std::span<const PoseWindow> poses;
  std::span<const ThrowLockStep> locks;
  std::span<const ThrowVictimEvent> events;
  // The thrower's own end: from this frame the next action is `endNext`
  // (0: the throw ends on landing, or never).
  int16_t endFrom;
  int16_t endNext;
  uint8_t endZeroesFrame;
};

constexpr int THROW_STYLES = 5;  // style 4 throws nothing and never ends

// By style (index 0..4); the special character's front throw has its own.
const ThrowScript& FrontThrowScript(int style);
const ThrowScript& BackThrowScript(int style);
const ThrowScript& FrontThrownScript(int style);
const ThrowScript& BackThrownScript(int style);
const ThrowScript& Kind1FrontThrowScript();

// The lock step of `frame`, or null.
const ThrowLockStep* ThrowLockAt(const ThrowScript& script, int32_t frame);
const ThrowVictimEvent* ThrowEventAt(const ThrowScript& script, int32_t frame);

// What a throw's damage is reckoned from, in the order it is reckoned: the
// thrower's stat times the style's share over `per`, then `added`, then the
// grip's factor (a running grab 1: x 12 / 10; a grab on the move 2: x
// `runTimes` / `runPer`), then at least 1. The victim stores it through its
// diminishing returns.
enum class ThrowStat : uint8_t { Throw, Punch, Kick };
struct ThrowDamageRow {
  int16_t thrower;  // the thrower's action
  ThrowStat stat;
  std::array<int16_t, THROW_STYLES> times;  // -1: the style's throw does no damage of its own
  int16_t per;
  int16_t added;
  int16_t runTimes, runPer;  // 0 and 0: the grip changes nothing
  bool ownField;             // kept in the thrower's own pending damage, not the victim's
};
// The row of `thrower`; the triple punch has a second row for its last blow
// (`blow` 1). Null for an action without a row.
const ThrowDamageRow* ThrowDamageOf(int32_t thrower, int blow = 0);
// The damage of `row` for a thrower of `style` with the stat `stat` and the grip `grabKind`.
int32_t ThrowDamage(const ThrowDamageRow& row, int32_t stat, int style, int grabKind);

// The throw a holder's request turns into: the holder's and the victim's
// actions. `hasSkill` answers for the holder's skills.
struct ThrowChoice {
  int32_t holder;
  int32_t victim;
};
template <class HasSkill>
ThrowChoice ChooseThrow(uint8_t kind, int32_t request, HasSkill hasSkill);

// The throw skills that change a hold's throw, in the order they are tried,
// with the holder's and the victim's actions.
struct HoldThrowSkill {
  uint8_t skill;
  int16_t holder, victim;
};
constexpr HoldThrowSkill HOLD_THROW_SKILLS[] = {
    {SKILL_SCREW_PILE_DRIVER, ACT_SCREW_THROW, ACT_SCREW_THROWN}, {SKILL_FIREBALL_SPIKE, ACT_FIREBALL_SPIKE, ACT_FIREBALL_SPIKE_THROWN},
    {SKILL_TRIPLE_PUNCH, ACT_TRIPLE_PUNCH, ACT_TRIPLE_PUNCH_THROWN}, {SKILL_SONIC_THROW, ACT_SONIC_THROW, ACT_SONIC_THROWN},
    {SKILL_DOUBLE_SCREW, ACT_DOUBLE_SCREW, ACT_DOUBLE_SCREW_THROWN}, {SKILL_GORGEOUS_PUNCH, ACT_GORGEOUS_PUNCH, ACT_GORGEOUS_PUNCH_THROWN},
    {SKILL_ROLLING_SLAM, ACT_ROLLING_SLAM, ACT_ROLLING_SLAM_THROWN}, {SKILL_SUPER_FIST, ACT_SUPER_FIST, ACT_SUPER_FIST_THROWN},
    {SKILL_OVERHEAD_KICK, ACT_OVERHEAD_KICK, ACT_OVERHEAD_KICK_THROWN},
};
template <class HasSkill>
ThrowChoice ChooseThrow(uint8_t kind, int32_t request, HasSkill hasSkill) {
  if ((kind == 2 || kind == 3) && (request == ACT_FRONT_THROW || request == ACT_BACK_THROW))
    return {ACT_TEAM_THROW, ACT_TEAM_THROWN_A};
  // The counter throw of skill 41 and the downed throw of skill 48 keep
  // their own victims whatever throw skill the holder has.
  if (request == ACT_TEAM_THROW) return {ACT_TEAM_THROW, ACT_TEAM_THROWN_A};
  if (request == ACT_MASSAGE) return {ACT_MASSAGE, ACT_MASSAGED};
  for (const HoldThrowSkill& s : HOLD_THROW_SKILLS)
    if (hasSkill(s.skill)) return {s.holder, s.victim};
  switch (request) {
    case ACT_KIND1_THROW: return {ACT_KIND1_THROW, ACT_KIND1_HELD};
    case ACT_FRONT_THROW: return {ACT_FRONT_THROW, ACT_FRONT_THROWN};
    case ACT_BACK_THROW: return {ACT_BACK_THROW, ACT_BACK_THROWN};
    default: return {request, ACT_UNKNOWN_THROW_VICTIM};
  }
}
