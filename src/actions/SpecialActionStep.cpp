// The dispatch of the special range and the steps its moves share.

#include "actions/SpecialMoves.h"
#include "data/SystemResources.h"
#include "fighter/FighterServices.h"
#include "fighter/FighterWorld.h"
#include "platform/IntOps.h"

namespace {

// Moves that come with their own work later (throws and their victims,
// skill moves, partner and warp moves, the special characters' moves). Until then each stands or falls after
// PENDING_MOVE_FRAMES, so that no fighter is left frozen in one of them.
constexpr PendingMove PENDING_MOVES[] = {
    {84, 108},  {110, 122}, {135, 135}, {140, 141}, {144, 152}, {154, 170},
    {174, 179}, {181, 182}, {187, 188}, {200, 201}, {204, 206},
};

// Nothing requests these; they keep the fighter as it is.
constexpr int32_t IDLE_IDS[] = {109, 153, 199, 202, 203};
// A slammed or tossed rider is a flying body: its landings end it.
constexpr int32_t LANDING_BODY_IDS[] = {ACT_RIDER_SLAMMED_FACE_UP, ACT_RIDER_SLAMMED_FACE_DOWN, ACT_RIDER_TOSSED};
constexpr int32_t LAST_SPECIAL_ID = 206;
constexpr int32_t JUMP_WINDOW_SHUT = 5;
constexpr int32_t GRAB_WINDOW_SHUT = 5;

}  // namespace

bool IsPendingMove(int32_t id) {
  for (const PendingMove& m : PENDING_MOVES)
    if (id >= m.first && id <= m.last) return true;
  return false;
}

bool IsIdleSpecialId(int32_t id) {
  if (id > LAST_SPECIAL_ID) return id != ACT_UNKNOWN_THROW_VICTIM;
  for (int32_t i : IDLE_IDS)
    if (i == id) return true;
  for (int32_t i : LANDING_BODY_IDS)
    if (i == id) return true;
  return false;
}

const PoseWindow& PoseAt(const PoseWindow* windows, size_t count, int32_t frame) {
  size_t i = 0;
  while (i + 1 < count && frame >= windows[i + 1].from) ++i;
  return windows[i];
}

void SpecialMoves::Tick(Fighter& f) {
  switch (f.action_) {
    case 123:
    case 127: TickKick(f); return;
    case 124:
    case 128: TickPunch(f); return;
    case ACT_RUNNING_KICK:
    case ACT_RUNNING_PUNCH: TickRunningAttack(f); return;
    case 129:
    case 130: TickRunningJumpAttack(f); return;
    case 131: TickSlopeSlide(f); return;
    case ACT_STOMP:
    case ACT_DOWN_PUNCH:
    case ACT_MOUNT_KICK: TickDownedAttack(f); return;
    case 134: TickRush(f); return;
    case ACT_UNKNOWN_THROW_VICTIM: TickUnknownThrowVictim(f); return;
    case 142: TickWeaponSwing(f); return;
    default: break;
  }
  if (IsWeaponThrowId(f.action_)) {
    TickWeaponThrow(f);
    return;
  }
  if (IsPendingMove(f.action_)) TickPendingMove(f);
  // Every other id is idle: no pose, no motion, no end.
}

void SpecialMoves::ClearHitLists(Fighter& f) { f.ClearHitLists(); }

void SpecialMoves::StartAttack(Fighter& f, int32_t power, uint8_t reactionKind) {
  f.ClearHitLists();
  f.SetAttackPower(power);
  f.reactionKind_ = reactionKind;
  f.attackPhase_ = 1;
  f.hitSound_ = 255;
}

void SpecialMoves::TurnByStick(Fighter& f) {
  if (f.frameCounter_ != 1 || f.airborne_) return;
  const int sx = Sign(f.stickXRepeat_);
  if (sx < 0 && f.facing_ == 1) f.facing_ = 0;
  if (sx > 0 && f.facing_ == 0) f.facing_ = 1;
}

bool SpecialMoves::MayAirJump(Fighter& f) { return f.jumpsMade_ < 2 && f.HasSkill(SKILL_AIR_JUMP); }

void SpecialMoves::JumpWindow(Fighter& f) {
  if (f.frameCounter_ == 1 && (!f.airborne_ || MayAirJump(f))) f.canJump_ = 1;
  if (f.frameCounter_ == JUMP_WINDOW_SHUT) f.canJump_ = 0;
}

void SpecialMoves::GrabWindow(Fighter& f) {
  if (f.frameCounter_ == 1 && !f.airborne_) f.canGrab_ = 1;
  if (f.frameCounter_ == GRAB_WINDOW_SHUT) f.canGrab_ = 0;
}

void SpecialMoves::ChainFrom(Fighter& f, int32_t frame) {
  if (frame > 0 && f.frameCounter_ == frame) f.canAttack_ = 1;
}

void SpecialMoves::PhaseOverFrom(Fighter& f, int32_t frame) {
  if (frame > 0 && f.frameCounter_ >= frame) f.attackPhase_ = 2;
}

void SpecialMoves::ShowPose(Fighter& f, const PoseWindow* windows, size_t count) {
  const PoseWindow& w = PoseAt(windows, count, f.frameCounter_);
  f.SetPose(w.common ? 0 : 1, w.pose);
}

void SpecialMoves::ShowPose(Fighter& f, uint16_t pose, uint8_t common) { f.SetPose(common ? 0 : 1, pose); }

void SpecialMoves::SoundAt(Fighter& f, int32_t frame, int entry) {
  if (frame > 0 && f.frameCounter_ == frame) GetFighterServices().PlaySound(entry);
}

void SpecialMoves::StandOrFallAt(Fighter& f, int32_t frame, int32_t standId) {
  if (f.frameCounter_ == frame) f.nextAction_ = f.airborne_ ? ACT_FALL : standId;
}

void SpecialMoves::EndAt(Fighter& f, int32_t frame, int32_t id) {
  if (f.frameCounter_ == frame) f.nextAction_ = id;
}

void SpecialMoves::TickPendingMove(Fighter& f) {
  if (f.frameCounter_ != PENDING_MOVE_FRAMES) return;
  // It ends holding nobody: a lock left from a throw would keep the
  // fighter's next jump from ever landing.
  f.BreakLinks(nullptr);
  StandOrFallAt(f, PENDING_MOVE_FRAMES, ACT_STAND);
}

// A victim whose thrower's move no throw knows would keep its pose with no
// end and, for a player, no control. It is let go on its first frame
// instead and stands, or falls when it is in the air.
void SpecialMoves::TickUnknownThrowVictim(Fighter& f) {
  if (f.frameCounter_ != 1) return;
  f.ReleaseHeld();
  if (f.nextAction_ == f.action_) f.nextAction_ = f.airborne_ ? ACT_FALL : ACT_STAND;
}

void TickSpecialAction(Fighter& fighter) { SpecialMoves::Tick(fighter); }

void InstallSpecialActions() { SetSpecialActionStep(TickSpecialAction); }
