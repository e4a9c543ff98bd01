// The special-action step: one frame of an action from 84 to 206, and the
// pieces its moves are built from. Each move is a small state machine on the
// fighter's frame counter; the only state it keeps between frames is in the
// fighter record itself.
#pragma once

#include <cstddef>
#include <cstdint>

#include "fighter/Fighter.h"

// One pose window: from frame `from` on (up to the next window's start) the
// move shows `pose`, of the fighter's own set unless `common`.
struct PoseWindow {
  int16_t from;
  uint16_t pose;
  uint8_t common = 0;
};
constexpr size_t MAX_POSE_WINDOWS = 9;

// The pose of frame `frame` in `windows` (sorted by `from`, the first from 1).
const PoseWindow& PoseAt(const PoseWindow* windows, size_t count, int32_t frame);

// Ids whose moves are not built yet, and how they end meanwhile.
struct PendingMove {
  int16_t first, last;
};
// Frames after which a pending move stands or falls.
constexpr int32_t PENDING_MOVE_FRAMES = 20;
bool IsPendingMove(int32_t id);
// Ids that do nothing in the step: no pose, no motion, no end.
bool IsIdleSpecialId(int32_t id);

constexpr int32_t ACT_UNKNOWN_THROW_VICTIM = 207;  // what a throw nobody knows leaves its victim in
constexpr int32_t SKILL_AIR_JUMP = 134;

// Reaches the fighter record's own fields; the moves are written as its
// developer would write member code.
struct SpecialMoves {
  static void Tick(Fighter& f);

  // ---- the shared steps ------------------------------------------------------------
  // Clears the hit lists, sets power and reaction, threat phase 1, hit sound
  // left to the victim.
  static void StartAttack(Fighter& f, int32_t power, uint8_t reactionKind);
  static void ClearHitLists(Fighter& f);
  // Frame 1 on the ground only.
  static void TurnByStick(Fighter& f);
  // Opens on frame 1 (ground, or air with jumps left and the air-jump
  // skill), shuts on frame 5.
  static void JumpWindow(Fighter& f);
  static bool MayAirJump(Fighter& f);
  static void GrabWindow(Fighter& f);
  static void ChainFrom(Fighter& f, int32_t frame);
  static void PhaseOverFrom(Fighter& f, int32_t frame);
  static void ShowPose(Fighter& f, const PoseWindow* windows, size_t count);
  static void ShowPose(Fighter& f, uint16_t pose, uint8_t common = 0);
  static void SoundAt(Fighter& f, int32_t frame, int entry);
  // On frame `frame`: 50 in the air, else `standId`.
  static void StandOrFallAt(Fighter& f, int32_t frame, int32_t standId);
  // On frame `frame`: `id`, whatever the fighter's state.
  static void EndAt(Fighter& f, int32_t frame, int32_t id);

  // ---- the basic attacks ------------------------------------------------------------
  static void TickPunch(Fighter& f);         // 124, 128
  static void TickKick(Fighter& f);          // 123, 127
  static void TickRunningAttack(Fighter& f); // 125, 126
  static void TickRunningJumpAttack(Fighter& f);  // 129, 130
  static void TickSlopeSlide(Fighter& f);    // 131
  static void TickDownedAttack(Fighter& f);  // 132, 133, 139
  static void TickRush(Fighter& f);          // 134

  // ---- the held weapon's moves (WeaponMoves.cpp) -----------------------------------
  static void TickWeaponSwing(Fighter& f);   // 142
  // 143 and the skill throws: one course, the weapon reads which throw it is.
  static void TickWeaponThrow(Fighter& f);
  static void TickBallThrow(Fighter& f, bool plain);  // weapon kind 12's own course

  // ---- ends of moves that come later, and of the throw nobody knows --------------
  static void TickPendingMove(Fighter& f);
  static void TickUnknownThrowVictim(Fighter& f);

  // Test access to what the moves read and write.
  static uint8_t GetHitAll(const Fighter& f) { return f.hitAll_; }
  static void SetReactionKind(Fighter& f, uint8_t v) { f.reactionKind_ = v; }
  static void SetPendingDamage(Fighter& f, uint16_t v) { f.pendingThrowDamage_ = v; }
  static uint8_t GetGrabKind(const Fighter& f) { return f.grabKind_; }
  static void SetGrabKind(Fighter& f, uint8_t v) { f.grabKind_ = v; }
  static void SetStickX(Fighter& f, int8_t v) { f.stickXRepeat_ = v; }
  static void MarkHit(Fighter& f, int slot) {
    if (slot >= 0 && slot < 8) f.fightersHit_[slot] = 255;
  }
};

// The plain weapon throw 143 and the skill throws that share its course.
bool IsWeaponThrowId(int32_t id);

// The step as the fighter engine calls it.
void TickSpecialAction(Fighter& fighter);
// Puts the step in place; the program entry does it once at start-up.
void InstallSpecialActions();
