// The frame windows of the holds and throws as data: the poses a thrower or
// its victim shows from a frame on, the partner locks a thrower puts on its
// victim on given frames, the victims' sounds and damage frames, and the
// choice of the throw from the request and the skills.
#pragma once

#include <cstdint>
#include <span>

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

// The damage percentage of a front (0) or back (1) throw by the style.
int32_t ThrowDamagePercent(int back, int style);

// The throw a holder's request turns into: the holder's and the victim's
// actions. `hasSkill` answers for the holder's skills.
struct ThrowChoice {
  int32_t holder;
  int32_t victim;
};
template <class HasSkill>
ThrowChoice ChooseThrow(uint8_t kind, int32_t request, HasSkill hasSkill);

// The throw skills in the order they are tried, with their actions.
struct SkillThrow {
  uint8_t skill;
  int16_t holder, victim;
};
constexpr SkillThrow SKILL_THROWS[] = {
    {16, 90, 110}, {27, 93, 111}, {45, 101, 115}, {55, 103, 117}, {56, 104, 118},
    {57, 105, 119}, {58, 106, 120}, {59, 107, 121}, {71, 108, 122},
};
// The victim state of a throw no row knows; its victim is let go on its
// first frame and stands or falls.
constexpr int32_t UNKNOWN_THROW_VICTIM = 207;

template <class HasSkill>
ThrowChoice ChooseThrow(uint8_t kind, int32_t request, HasSkill hasSkill) {
  if ((kind == 2 || kind == 3) && (request == 57 || request == 58)) return {99, 113};
  // The counter throw of skill 41 and the downed throw of skill 48 keep
  // their own victims whatever throw skill the holder has.
  if (request == 99) return {99, 113};
  if (request == 102) return {102, 116};
  for (const SkillThrow& s : SKILL_THROWS)
    if (hasSkill(s.skill)) return {s.holder, s.victim};
  switch (request) {
    case 86: return {86, 87};
    case 57: return {57, 59};
    case 58: return {58, 60};
    default: return {request, UNKNOWN_THROW_VICTIM};
  }
}
